#pragma once
// InputSystem: the engine service that turns pointer events into this frame's pointer state.
// Events come from the window (queued between frames) and from an optional script played by
// real time; both are applied together at the start of the next frame, script first. Both pass
// one press gate on the way in, so that whatever lies over the game (an ad drawn by the window)
// takes a scripted press exactly as it takes the mouse's.
// Physics steps do not run every frame (at 60 frames a second with 50 steps, one frame in six
// has none; at 144 most have none), so an edge that lasted one frame would be missed by the
// physics step. Inside the physics phase the edges are latched instead: the first step that
// runs after a press or a release sees it, whatever frame it came in.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputScript.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Engine;

class InputSystem : public EngineSystem {
public:
    // The interface's reference size, so that a headless run lays the interface out 1:1.
    static constexpr glm::ivec2 kDefaultScreenSize{1080, 1920};

    explicit InputSystem(Engine& engine) : _engine(&engine) {}

    // The current engine's input, added as a service on first use.
    static InputSystem& Of(Engine& engine);

    // Window side, main thread only. Positions are screen pixels with the origin at the
    // bottom-left and y up: a window reporting top-down y passes ScreenSize().y - y. The event
    // meets the press gate at the start of the next frame, after the script's.
    void QueuePointerEvent(PointerEventType type, glm::vec2 position);
    void SetScreenSize(glm::ivec2 size);

    // Something over the game that may take presses. TakesPress is asked once per press, at
    // the start of the frame that applies it; a taken press, with its
    // moves and its release, never reaches the game.
    class PressGate {
    public:
        virtual bool TakesPress(glm::vec2 position) = 0;

    protected:
        ~PressGate() = default;
    };
    // One gate at a time; the owner removes it before it goes (removing another's does nothing).
    void SetPressGate(PressGate* gate) { _gate = gate; }
    void RemovePressGate(const PressGate* gate) {
        if (_gate == gate) _gate = nullptr;
    }
    glm::ivec2 ScreenSize() const { return _screenSize; }

    // Plays a script from the next frame on; its screen size, if given, replaces the current.
    void PlayScript(InputScript script);
    bool LoadScript(const std::filesystem::path& path, std::string& error);
    bool HasScript() const { return _script.has_value(); }
    bool ScriptFinished() const { return !_script || _script->Finished(); }
    // The frame times a recorded script gives, one per call; none once they are used up or
    // when the script has none.
    std::optional<float> TakeScriptFrameTime() { return _script ? _script->TakeFrameTime() : std::nullopt; }
    bool ScriptHasFrameTimes() const { return ScriptFrameTimeCount() > 0; }
    uint64_t ScriptFrameTimeCount() const { return _script ? _script->FrameTimeCount() : 0; }

    // Every event offered to the game, from the window and the script, in the order they are
    // applied and before the press gate sees them: what a replay needs to play the run again.
    // Called at the start of the frame that applies them.
    class EventTap {
    public:
        virtual void Offered(const PointerEvent& event) = 0;

    protected:
        ~EventTap() = default;
    };
    void SetEventTap(EventTap* tap) { _tap = tap; }

    // This frame's state. Several events in one frame all count: a press and a release in the
    // same frame report both PointerDown and PointerUp (and PointerHeld false). Inside the
    // physics phase PointerDown and PointerUp answer the step's latched edges.
    bool PointerDown() const { return InPhysicsPhase() ? StepPointerDown() : _down; }
    bool PointerHeld() const { return _held; }
    bool PointerUp() const { return InPhysicsPhase() ? StepPointerUp() : _up; }
    // Went down (up) since the previous physics step: true during the first step after the edge
    // only, in every frame until that step runs.
    bool StepPointerDown() const { return _downEdge.SeenBy(CompletedSteps()); }
    bool StepPointerUp() const { return _upEdge.SeenBy(CompletedSteps()); }
    glm::vec2 PointerPosition() const { return _position; }
    // The events applied this frame, in order, for consumers that need each one (UI routing).
    const std::vector<PointerEvent>& FrameEvents() const { return _frameEvents; }

    // An interface control took the press that FrameEvents()[frameEventIndex] belongs to. The
    // press is still reported (held, down, up); PressClaimed tells world input, such as steering,
    // that it is not theirs. The claim ends with that press: the next press is free again.
    void ClaimPress(size_t frameEventIndex);
    // The latest press (held now, or gone down this frame or since the last physics step) was
    // claimed.
    bool PressClaimed() const { return _latestPress != 0 && _claimedPress == _latestPress; }

    void OnFrameStart() override;

private:
    // An edge remembers how many physics steps had run when it happened; the step that makes
    // the count one more is the first to run after it.
    struct LatchedEdge {
        bool happened = false;
        uint64_t stepsBefore = 0;
        void Mark(uint64_t completedSteps) {
            happened = true;
            stepsBefore = completedSteps;
        }
        bool SeenBy(uint64_t currentStep) const { return happened && currentStep == stepsBefore + 1; }
    };

    // Appends the event to the frame's unless the gate takes its press.
    void Admit(const PointerEvent& event, std::vector<PointerEvent>& into);
    bool InPhysicsPhase() const;
    // Inside a step, the count includes that step.
    uint64_t CompletedSteps() const;

    Engine* _engine = nullptr;
    glm::ivec2 _screenSize = kDefaultScreenSize;
    std::optional<InputScript> _script;
    std::vector<PointerEvent> _queued;
    std::vector<PointerEvent> _scripted;  // reused: the script's events before the gate
    PressGate* _gate = nullptr;           // not owned; its owner removes it
    EventTap* _tap = nullptr;             // not owned
    bool _admittedHeld = false;           // a press has come in and its release has not
    bool _gateHasPress = false;           // ... and the gate took it
    std::vector<PointerEvent> _frameEvents;
    // Per frame event, the press it belongs to (0: none); presses are numbered from 1.
    std::vector<uint64_t> _framePresses;
    uint64_t _latestPress = 0;
    uint64_t _claimedPress = 0;
    glm::vec2 _position{0};
    bool _down = false;
    bool _held = false;
    bool _up = false;
    LatchedEdge _downEdge;
    LatchedEdge _upEdge;
};

}  // namespace engine
