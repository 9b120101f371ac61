#pragma once
// PlayerEquipment: the squad's current weapon, on the leader. Before its first frame it arms the
// army the leader has just built; the leader template lists PlayerController before this
// component, and Starts run in component order, so that army exists by then. A new factory
// (a weapon pickup) re-arms every soldier and moves the volley rhythm to its fire rate.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/squad/GunFactory.h"

namespace game {

class MilitaryUnitCommander;
class PlayerController;
class PlayerStat;

class PlayerEquipment : public engine::Behaviour {
public:
    engine::Ref<PlayerController> playerController;            // found on the same object
    engine::Ref<PlayerStat> playerStat;                        // found on the same object
    engine::Ref<MilitaryUnitCommander> militaryUnitCommander;  // found on the same object
    engine::Ref<GunFactory> gunFactory;                        // designer-set starting weapon

    static void Reflect(engine::TypeBuilder<PlayerEquipment>& t);

    GunFactory* GetWeaponFactory() const { return gunFactory.Get(); }
    void SetWeaponFactory(GunFactory* factory);

protected:
    void Awake() override;
    void Start() override;

private:
    void ArmMilitary(GunFactory& factory);
};

}  // namespace game
