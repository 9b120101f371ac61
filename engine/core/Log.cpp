/*
 * Forwards each line to the log of whichever engine is current at the moment of the call.
 */
#include "engine/core/Log.h"

#include "engine/core/Engine.h"

namespace engine {

void Log::Info(std::string_view text) { Engine::Current().Log().Info(text); }
void Log::Warning(std::string_view text) { Engine::Current().Log().Warning(text); }
void Log::Error(std::string_view text) { Engine::Current().Log().Error(text); }

}  // namespace engine
