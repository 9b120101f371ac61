/*
 * Registers the interface component types with the given registry; a new one needs its own line
 * here before content can name it.
 */
#include "engine/ui/UiModule.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& types) {
    types.RegisterComponent<Canvas>();
    types.RegisterComponent<RectLayout>();
    types.RegisterComponent<OpacityGroup>();
    types.RegisterComponent<Image>();
    types.RegisterComponent<TextLabel>();
    types.RegisterComponent<Button>();
    types.RegisterComponent<Joystick>();
    types.RegisterComponent<ActiveToggle>();
}

}  // namespace engine
