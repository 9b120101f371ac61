/*
 * The presence of a PlayerEquipment component, rather than a tag, decides whether the toucher gets
 * the gun.
 */
#include "game/squad/WeaponSwitchCall.h"

#include "engine/core/SceneObject.h"
#include "game/squad/PlayerEquipment.h"

namespace game {

bool SwitchSquadWeapon(engine::SceneObject& toucher, GunFactory& factory) {
    PlayerEquipment* equipment = toucher.GetComponent<PlayerEquipment>();
    if (!equipment) return false;
    equipment->SetWeaponFactory(&factory);
    return true;
}

}  // namespace game
