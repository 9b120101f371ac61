/*
 * Turns the frame's pointer events into calls on one pressed control: Press picks it by raycast,
 * Drag feeds it, and Release ends it with an up or a cancel. _held follows the pointer while
 * _pressed follows the control, so a press that no control took is still tracked to its release
 * and cannot start another one midway.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

// A graphic with raycastTarget off does not settle the matter: the loop goes on, so a control on
// the same object still catches the press.
bool CatchesPresses(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsEnabled()) continue;
        if (auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
            if (graphic->raycastTarget) return true;
        } else if (dynamic_cast<const PointerTarget*>(component.get())) {
            return true;
        }
    }
    return false;
}

// Tests only whether the control is enabled, not whether it is interactable. A control switched
// off by a group is therefore still found and absorbs the press, instead of letting one further up
// take it.
PointerTarget* ControlAtOrAbove(SceneObject& element) {
    for (SceneNode* node = &element.Node(); node; node = node->Parent())
        for (const auto& component : node->Owner().Components())
            if (auto* target = dynamic_cast<PointerTarget*>(component.get()); target && target->IsEnabled())
                return target;
    return nullptr;
}

}  // namespace

UiEventSystem::UiEventSystem(Engine& engine) : _engine(engine), _input(InputSystem::Of(engine)) {
    // Click handlers often start the world's first tween; making the tween system now keeps the
    // order of the frame hooks the same whether or not a tween ran before.
    TweenSystem::Of(engine);
}

UiEventSystem& UiEventSystem::Of(Engine& engine) {
    if (auto* system = engine.FindService<UiEventSystem>()) return *system;
    return engine.EmplaceService<UiEventSystem>(engine);
}

UiEventSystem::Hit UiEventSystem::Raycast(glm::vec2 position) {
    UiTree::CollectCanvases(_engine, _canvases);
    Hit hit;
    // The canvases are in ascending sortOrder, so counting down from the end tries the highest
    // first. The decrement inside the condition keeps the unsigned index valid, also for an empty
    // list.
    for (size_t i = _canvases.size(); i-- > 0 && !hit.element;) {
        UiTree::ForEachTopmostFirst(*_canvases[i], [&](SceneObject& object, const UiElementState& state) {
            if (!state.blocksInput || !state.frame.rect.Contains(position) || !CatchesPresses(object)) return false;
            hit.element = &object;
            return true;
        });
    }
    if (hit.element) hit.target = ControlAtOrAbove(*hit.element);
    return hit;
}

bool UiEventSystem::IsPointerOverUi() { return Raycast(_input.PointerPosition()).element != nullptr; }

void UiEventSystem::OnFrameStart() {
    // Mirrors the input system's rules, so a repeated press or release is only a move.
    const std::vector<PointerEvent>& events = _input.FrameEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        const PointerEvent& event = events[i];
        if (event.type == PointerEventType::Down && !_held) {
            _held = true;
            Press(event.position, i);
        } else if (event.type == PointerEventType::Up && _held) {
            _held = false;
            Release(event.position);
        } else if (_held) {
            Drag(event.position);
        }
    }
}

void UiEventSystem::Press(glm::vec2 position, size_t frameEvent) {
    // Cleared before the early return, so a press that no control takes leaves no earlier target
    // to receive its drags.
    _pressed = nullptr;
    PointerTarget* target = Raycast(position).target;
    if (!target || !target->IsInteractable()) return;
    // Set before the handler runs, so PressedTarget already names this control inside
    // OnPointerDown.
    _pressed = target;
    _input.ClaimPress(frameEvent);
    target->OnPointerDown(position);
}

void UiEventSystem::Drag(glm::vec2 position) {
    // An inactive control misses the drag but stays pressed; Release decides whether it gets a
    // cancel.
    if (PointerTarget* target = _pressed.Get(); target && target->IsActiveAndEnabled()) target->OnPointerDrag(position);
}

void UiEventSystem::Release(glm::vec2 position) {
    PointerTarget* target = _pressed.Get();
    // Forgotten before the callbacks below, so a handler that asks for PressedTarget finds none.
    _pressed = nullptr;
    if (!target) return;
    if (!target->IsActiveAndEnabled()) {
        target->OnPointerCancel();
        return;
    }
    // Compares controls, not elements: pressing a button's label and releasing on its image still
    // counts as over, because both lead to the same button.
    const bool over = Raycast(position).target == target && target->IsInteractable();
    target->OnPointerUp(position, over);
}

UiEventSystem& EventSystem::Current() { return UiEventSystem::Of(Engine::Current()); }
bool EventSystem::IsPointerOverUi() { return Current().IsPointerOverUi(); }
void EventSystem::SetSelectedObject(SceneObject* object) { Current().SetSelectedObject(object); }
SceneObject* EventSystem::SelectedObject() { return Current().SelectedObject(); }

}  // namespace engine
