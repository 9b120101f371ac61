/*
 * Forwards each call to the clock of whichever engine is current at that moment, keeping no state
 * here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::DeltaTime() { return Engine::Current().Clock().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Engine::Current().Clock().UnscaledDeltaTime(); }
float Time::TimeScale() { return Engine::Current().Clock().TimeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().Clock().SetTimeScale(scale); }
// Narrowed from double: past 131072 seconds, neighbouring float values are 1/64 s apart, too
// coarse for fine differences.
float Time::GameTime() { return float(Engine::Current().Clock().GameTime()); }
float Time::RealTime() { return float(Engine::Current().Clock().RealTime()); }
uint64_t Time::FrameCount() { return Engine::Current().Clock().FrameCount(); }
const FrameClock& Time::Clock() { return Engine::Current().Clock(); }

}  // namespace engine
