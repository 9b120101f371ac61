/*
 * Joins the control's own active state with the opacity groups' interactable flags.
 */
#include "engine/ui/PointerTarget.h"

#include "engine/ui/OpacityGroup.h"

namespace engine {

bool PointerTarget::IsInteractable() const { return IsActiveAndEnabled() && OpacityGroup::InteractableAt(Owner()); }

}  // namespace engine
