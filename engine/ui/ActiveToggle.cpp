#include "engine/ui/ActiveToggle.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

void ActiveToggle::Activate() { Owner().SetActive(true); }
void ActiveToggle::Deactivate() { Owner().SetActive(false); }
void ActiveToggle::Toggle() { Owner().SetActive(!Owner().ActiveSelf()); }

void ActiveToggle::Reflect(TypeBuilder<ActiveToggle>& t) {
    t.Operation("Activate", &ActiveToggle::Activate)
        .Operation("Deactivate", &ActiveToggle::Deactivate)
        .Operation("Toggle", &ActiveToggle::Toggle);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::ActiveToggle>;
