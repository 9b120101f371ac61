/*
 * Turns a release over the button into onClick through Click, which tests interactability at that
 * moment, so a button switched off during the press stays silent.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && PointerTarget::IsInteractable(); }

bool Button::IsPressed() const {
    const auto* system = Engine::Current().FindService<UiEventSystem>();
    return system && system->PressedTarget() == this;
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerUp(glm::vec2, bool over) {
    if (over) Click();
}

}  // namespace engine
