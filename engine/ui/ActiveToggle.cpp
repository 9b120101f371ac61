/*
 * Each operation acts through the owner's SetActive; Toggle passes the opposite of the current
 * ActiveSelf.
 */
#include "engine/ui/ActiveToggle.h"

#include "engine/core/SceneObject.h"

namespace engine {

void ActiveToggle::Activate() { Owner().SetActive(true); }
void ActiveToggle::Deactivate() { Owner().SetActive(false); }
void ActiveToggle::Toggle() { Owner().SetActive(!Owner().ActiveSelf()); }

}  // namespace engine
