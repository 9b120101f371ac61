/*
 * Once per frame, OnFrameStart passes the script's due events and then the queued window events
 * through Admit, and folds what gets through into the position, the held state and the down and up
 * edges. Holding is tracked twice: _admittedHeld follows the events before the gate drops any,
 * _held only those the game receives. Presses are numbered as they are applied, which lets
 * ClaimPress tie an event to its press.
 */
#include "engine/input/InputSystem.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

bool InputSystem::InPhysicsPhase() const { return _engine->Clock().InFixedStep(); }

uint64_t InputSystem::CompletedSteps() const { return _engine->Clock().FixedStepCount(); }

InputSystem& InputSystem::Of(Engine& engine) {
    if (auto* system = engine.FindService<InputSystem>()) return *system;
    return engine.EmplaceService<InputSystem>(engine);
}

void InputSystem::QueuePointerEvent(PointerEventType type, glm::vec2 position) { _queued.push_back({type, position}); }

void InputSystem::Admit(const PointerEvent& event, std::vector<PointerEvent>& into) {
    if (_tap) _tap->Offered(event);
    // The same rules as the frame's state: a repeated press or release is only a move.
    if (event.type == PointerEventType::Down && !_admittedHeld) {
        _admittedHeld = true;
        _gateHasPress = _gate && _gate->TakesPress(event.position);
    }
    // Read before the release below clears the flag, so the release of a taken press is dropped
    // along with it.
    const bool taken = _gateHasPress;
    if (event.type == PointerEventType::Up && _admittedHeld) {
        _admittedHeld = false;
        _gateHasPress = false;
    }
    if (!taken) into.push_back(event);
}

void InputSystem::SetScreenSize(glm::ivec2 size) {
    assert(size.x > 0 && size.y > 0 && "SetScreenSize: the screen needs a positive width and height");
    // Where assert is compiled out, a bad size is ignored and the previous one stays.
    if (size.x > 0 && size.y > 0) _screenSize = size;
}

void InputSystem::PlayScript(InputScript script) {
    if (script.HasScreenSize()) _screenSize = script.ScreenSize();
    _script = std::move(script);
}

bool InputSystem::LoadScript(const std::filesystem::path& path, std::string& error) {
    // Loaded into a local, so a failed load leaves the current script playing.
    InputScript script;
    if (!script.Load(path, error)) return false;
    PlayScript(std::move(script));
    return true;
}

void InputSystem::ClaimPress(size_t frameEventIndex) {
    assert(frameEventIndex < _framePresses.size() && "ClaimPress: pass the index of one of this frame's FrameEvents()");
    // 0 marks an event outside any press, such as a hover move; claiming it changes nothing.
    if (frameEventIndex < _framePresses.size() && _framePresses[frameEventIndex] != 0)
        _claimedPress = _framePresses[frameEventIndex];
}

void InputSystem::OnFrameStart() {
    _frameEvents.clear();
    if (_script) {
        _scripted.clear();
        _script->Poll(_engine->Clock().RealTime(), _scripted);
        for (const PointerEvent& event : _scripted) Admit(event, _frameEvents);
    }
    for (const PointerEvent& event : _queued) Admit(event, _frameEvents);
    _queued.clear();

    _down = false;
    _up = false;
    _framePresses.clear();
    for (const PointerEvent& event : _frameEvents) {
        _position = event.position;
        const bool wasHeld = _held;
        // A window may repeat a press or a release (focus changes, two devices): those only move.
        if (event.type == PointerEventType::Down && !_held) {
            _held = true;
            _down = true;
            ++_latestPress;
        } else if (event.type == PointerEventType::Up && _held) {
            _held = false;
            _up = true;
        }
        // wasHeld keeps a release with the press it ends, since _held is already false by then.
        // After press 4, the events down, up, move give 5, 5, 0.
        _framePresses.push_back(_held || wasHeld ? _latestPress : 0);
    }
    // Frame start is outside the physics phase: the count is of the steps already run.
    if (_down) _downEdge.Mark(CompletedSteps());
    // An edge marked at 12 completed steps is seen while the count is 13.
    if (_up) _upEdge.Mark(CompletedSteps());
}

}  // namespace engine
