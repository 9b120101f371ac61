#pragma once
// PlayerController: the squad leader's brain, on the object tagged "Player". While the game is
// Playing it drives the leader down the track (+z) at verticleSpeed, turns the swipe into
// sideways speed, fires the whole squad on the equipment's rhythm whenever something on
// sensorMask is inside the sensor sphere, and applies the gates the detector reports to the army.
// GameManager hands control over and takes it back through the operations below.
//
// Start-up order on the leader matters: this component's Start builds the army from the stats
// before PlayerEquipment's Start arms it, so the leader template lists this one first.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/CountdownTimer.h"
#include "game/stats/StatType.h"
#include "game/track/GateDetector.h"
#include "engine/view/WorldText.h"

namespace game {

class Gate;
class GunFactory;
class HealthComponent;
class MilitaryUnitCommander;
class MilitaryUnitManager;
class MilitaryUpgradeManagement;
class PlayerEquipment;
class PlayerHUD;
class PlayerStat;

class PlayerController : public engine::Behaviour {
public:
    float verticleSpeed = 8;
    float horizontalSpeed = 30;
    float radius = 14;
    engine::LayerMask sensorMask;
    glm::vec3 offset{0, 0, 8};  // added in world axes
    engine::Ref<GateDetector> gateDetector;
    engine::Ref<engine::AudioClip> shootClip;
    engine::Ref<engine::SceneObject> textTileTemplate;

    static void Reflect(engine::TypeBuilder<PlayerController>& t);

    // Steering on, HUD shown, soldiers marching and searching, facing down the track.
    void EnableControl();
    // Steering off, motion stopped, HUD hidden, soldiers idle, facing the world point (0, 0, -1).
    void DisableControl();
    // Steering off and the squad lined up in rows before `position` for the final battle; the
    // number that came (if above the stat) becomes the maximum the battle bar is a share of.
    void StartBattle(const glm::vec3& position);
    // The soldiers stop searching and dance; the leader's own motion is left alone.
    void Victory();
    // Motion stopped, HUD refreshed and hidden, the leader at `position` facing (0, 0, -1),
    // and the army rebuilt from the army-size stat.
    void Refresh(const glm::vec3& position);
    // The volley rhythm follows the new weapon's fire rate at once.
    void SwitchWeapon(GunFactory* gunFactory);

    glm::vec3 GetPosition() const;
    bool IsControlEnabled() const { return enableControl; }
    bool IsInAttackRange() const { return isInAttackRange; }
    // Null when the equipment's factory makes no volleys.
    const CountdownTimer* AttackTimer() const { return attackTimer.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetUpAttackTimer();
    void OnAttack();
    void OnAttackTimerStopped();
    void MoveWithSmoothNavigation();
    void CheckSensor();
    void OnGatePassed(Gate& gate);
    void OnStatUpgraded(StatType statType);
    void OnLevelUp(int level);
    void EquipArmy();
    void StopMotion();

    engine::Ref<PlayerStat> playerStat;
    engine::Ref<PlayerEquipment> playerEquipment;
    engine::Ref<MilitaryUnitManager> militaryUnitManager;
    engine::Ref<MilitaryUnitCommander> militaryUnitCommander;
    engine::Ref<MilitaryUpgradeManagement> militaryUpgradeManagement;
    engine::Ref<HealthComponent> health;
    engine::Ref<PlayerHUD> playerHUD;
    engine::Ref<engine::PhysicsBody> rigidControl;

    bool isInAttackRange = false;
    std::unique_ptr<CountdownTimer> attackTimer;
    bool enableControl = false;
    bool subscribed = false;
};

}  // namespace game
