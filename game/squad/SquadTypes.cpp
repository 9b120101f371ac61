/*
 * Registers the squad's components and assets with the type registry, so that content can name
 * them. Each type is passed as a template argument, with its full definition coming from the
 * headers included here.
 */
#include "game/squad/SquadTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/squad/GenericGunFactory.h"
#include "game/squad/MilitaryUnitCommander.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/MilitaryUpgradeManagement.h"
#include "game/squad/PlayerController.h"
#include "game/squad/PlayerEquipment.h"
#include "game/squad/PlayerHUD.h"
#include "game/squad/ShootingConfigSo.h"
#include "game/squad/SoldierAgent.h"
#include "game/squad/SoldierAnimatorComponent.h"
#include "game/squad/StayOnTrack.h"
#include "game/squad/SwipeController.h"

namespace game {

// GunFactory and WeaponFactory are abstract: content names GenericGunFactory.
void RegisterSquadTypes(engine::TypeRegistry& types) {
    // The order of these lines does not arrange start-up: Starts follow the order of components on
    // the object, which the leader template sets.
    types.RegisterComponent<PlayerController>();
    types.RegisterComponent<PlayerEquipment>();
    types.RegisterComponent<PlayerHUD>();
    types.RegisterComponent<StayOnTrack>();
    types.RegisterComponent<SwipeController>();
    types.RegisterComponent<MilitaryUnitManager>();
    types.RegisterComponent<MilitaryUnitCommander>();
    types.RegisterComponent<MilitaryUpgradeManagement>();
    types.RegisterComponent<SoldierAgent>();
    types.RegisterComponent<SoldierAnimatorComponent>();
    // Assets have their own call: a ShootingConfigSo is data shared by a factory's guns, not a
    // behaviour attached to an object.
    types.RegisterAsset<GenericGunFactory>();
    types.RegisterAsset<ShootingConfigSo>();
}

}  // namespace game
