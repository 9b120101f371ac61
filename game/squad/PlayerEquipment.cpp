/*
 * Keeps the squad's gun factory and arms the soldiers through the commander, once in Start and
 * again whenever SetWeaponFactory is given a factory. The stat system goes along with it, or null
 * when the leader has no PlayerStat.
 */
#include "game/squad/PlayerEquipment.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/squad/MilitaryUnitCommander.h"
#include "game/squad/PlayerController.h"
#include "game/stats/PlayerStat.h"

namespace game {

void PlayerEquipment::Awake() {
    engine::SceneObject& owner = Owner();
    playerController = engine::Ref<PlayerController>(owner.GetComponent<PlayerController>());
    playerStat = engine::Ref<PlayerStat>(owner.GetComponent<PlayerStat>());
    militaryUnitCommander = engine::Ref<MilitaryUnitCommander>(owner.GetComponent<MilitaryUnitCommander>());
}

void PlayerEquipment::Start() {
    // This arms whoever is in the army at this moment; soldiers added later need another round of
    // equipping.
    if (GunFactory* factory = gunFactory.Get())
        ArmMilitary(*factory);
    else
        engine::Log::Error("PlayerEquipment on \"" + Owner().Name() +
                           "\": gunFactory is not set; the squad is unarmed");
}

void PlayerEquipment::SetWeaponFactory(GunFactory* factory) {
    // The factory is stored first because SwitchWeapon may read it back from here to build its
    // timer. A null one is stored too, but then the soldiers are not equipped again and the timer
    // keeps its rate.
    gunFactory = engine::Ref<GunFactory>(factory);
    if (factory) ArmMilitary(*factory);
    if (PlayerController* controller = playerController.Get()) controller->SwitchWeapon(factory);
}

void PlayerEquipment::ArmMilitary(GunFactory& factory) {
    MilitaryUnitCommander* commander = militaryUnitCommander.Get();
    const PlayerStat* stats = playerStat.Get();
    if (!commander) return;
    commander->PerformEquipFromMilitary(factory, stats ? stats->StatSystem : nullptr);
}

void PlayerEquipment::Reflect(engine::TypeBuilder<PlayerEquipment>& t) {
    t.Field("gunFactory", &PlayerEquipment::gunFactory);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::PlayerEquipment>;
