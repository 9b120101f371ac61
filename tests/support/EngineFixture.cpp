/*
 * Runs a headless engine for each test and drives it by frames, by time or by scripted pointer
 * input. Pointer calls only queue events, so Swipe and Tap run a frame after each one to have it
 * applied before the next. Recording components pick up the fixture's recorder through a static
 * pointer that is set for the fixture's lifetime.
 */
#include "tests/support/EngineFixture.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"

namespace enginetest {

EngineFixture::EngineFixture() {
    engine::EngineOptions options;
    options.echoLog = false;
    _engine = std::make_unique<engine::Engine>(options);
    Recording::s_defaultRecorder = &rec;
}

EngineFixture::~EngineFixture() {
    // The engine goes first, while the recorder is still in place, so callbacks during teardown
    // are recorded.
    _engine.reset();
    Recording::s_defaultRecorder = nullptr;
}

void EngineFixture::Frames(int count) { _engine->RunFrames(count); }

engine::Logger& EngineFixture::Log() { return _engine->Log(); }

void EngineFixture::Step(float seconds) {
    // The small margin absorbs rounding: half a second takes 30 frames, not a 31st.
    const double until = _engine->Clock().RealTime() + double(seconds) - 1e-6;
    while (_engine->Clock().RealTime() < until) _engine->RunFrame();
}

void EngineFixture::PointerDown(glm::vec2 position) {
    engine::InputSystem::Of(*_engine).QueuePointerEvent(engine::PointerEventType::Down, position);
}

void EngineFixture::PointerMove(glm::vec2 position) {
    engine::InputSystem::Of(*_engine).QueuePointerEvent(engine::PointerEventType::Move, position);
}

void EngineFixture::PointerUp(glm::vec2 position) {
    engine::InputSystem::Of(*_engine).QueuePointerEvent(engine::PointerEventType::Up, position);
}

void EngineFixture::Swipe(glm::vec2 from, glm::vec2 to, float seconds) {
    PointerDown(from);
    Frames(1);
    // Rounds to the nearest whole frame, at least one: 0.1 s at 1/60 s gives 6 moves, the last
    // exactly at the end point.
    const int steps = std::max(1, int(seconds / engine::FrameClock::kHeadlessFrameTime + 0.5f));
    for (int i = 1; i <= steps; ++i) {
        PointerMove(from + (to - from) * (float(i) / float(steps)));
        Frames(1);
    }
    PointerUp(to);
    Frames(1);
}

void EngineFixture::Tap(glm::vec2 position) {
    PointerDown(position);
    Frames(1);
    PointerUp(position);
    Frames(1);
}

engine::SceneObject* EngineFixture::Make(const std::string& name, engine::SceneObject* parent) {
    engine::SceneObject* object = _engine->CreateObject(name);
    if (parent) object->Node().SetParent(&parent->Node(), false);
    return object;
}

void Recording::Reflect(engine::TypeBuilder<Recording>&) {}

}  // namespace enginetest

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<enginetest::Recording>;
