#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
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

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick).Operation("Click", &Button::Click);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::Button>;
