#pragma once
// UiEventSystem: pointer routing for the interface, and its input focus (the selected object).
// It runs at the start of each frame, right after the input system, over the pointer events of
// that frame in order:
//   press    hits the topmost element under the pointer that catches presses: an active
//            image or label with raycastTarget, a button or a joystick, not below an opacity
//            group with blocksInput off. The nearest control at or above that element
//            (Button, Joystick) gets the press if it is interactable; otherwise the press is
//            caught and goes nowhere. A press on nothing of the interface goes nowhere.
//   drag     the pressed control follows the pointer.
//   release  ends the press; a button is clicked when the release hits that same button and
//            it is still interactable.
// Routing hides no input: game code reading Input sees every press, but a press that a control
// took is marked claimed on the input system (Input::PressClaimed), so that world input such as
// steering leaves it alone. A press caught by a plain image is not claimed. IsPointerOverUi
// tells whether the pointer is over an element that catches presses.
// Click handlers run inside the frame start, before the frame's physics and updates.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class Canvas;
class Engine;
class InputSystem;

class UiEventSystem : public EngineSystem {
public:
    // Adds the input system first when missing, so that input is applied before routing, and
    // the tween system, which click handlers use.
    explicit UiEventSystem(Engine& engine);
    // The engine's event system, added as a service on first use.
    static UiEventSystem& Of(Engine& engine);

    struct Hit {
        SceneObject* element = nullptr;  // what the press landed on
        PointerTarget* target = nullptr; // the control at or above it, interactable or not
    };
    // The topmost element that catches presses at `position` (screen pixels), if any. Each call
    // finds the canvases of the loaded scenes afresh: ask once a frame, not once per object.
    Hit Raycast(glm::vec2 position);
    bool IsPointerOverUi();

    PointerTarget* PressedTarget() const { return _pressed.Get(); }

    // Input focus: the item a page selects (first focus item), or none.
    void SetSelectedObject(SceneObject* object) { _selected = object; }
    SceneObject* SelectedObject() const { return _selected.Get(); }

    void OnFrameStart() override;

private:
    // `frameEvent` is the press's index in the input system's FrameEvents().
    void Press(glm::vec2 position, size_t frameEvent);
    void Drag(glm::vec2 position);
    void Release(glm::vec2 position);

    Engine& _engine;
    InputSystem& _input;
    Ref<PointerTarget> _pressed;
    Ref<SceneObject> _selected;
    bool _held = false;
    std::vector<Canvas*> _canvases;  // reused so that routing allocates nothing per press
};

// Static facade over the current engine's event system.
struct EventSystem {
    static UiEventSystem& Current();
    static bool IsPointerOverUi();
    static void SetSelectedObject(SceneObject* object);
    static SceneObject* SelectedObject();
};

}  // namespace engine
