#pragma once
// The track's way to hand the squad a new gun without seeing the leader's components: when
// `toucher` is the squad's leader (it carries the PlayerEquipment), the whole squad switches to
// `factory` (every soldier re-armed, the volley rhythm moved to its fire rate) and the answer
// is true; for anything else nothing happens and the answer is false.

#include "game/squad/GunFactory.h"

namespace engine {
class SceneObject;
}

namespace game {

bool SwitchSquadWeapon(engine::SceneObject& toucher, GunFactory& factory);

}  // namespace game
