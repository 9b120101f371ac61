/*
 * Runs the squad leader and passes events from the track, the stats and the game flow on to the
 * army. Physics steps set the velocity and test the sensor sphere; the test writes isInAttackRange
 * and starts attackTimer, which Update ticks. The timer's start event fires a volley and its stop
 * event starts it again while the range flag holds, so the shooting keeps itself going. When a
 * gate, a stat upgrade or a level-up adds or swaps soldiers, arming them comes afterwards.
 * Component references are found in Awake and may be null, so they are tested before use.
 */
#include "game/squad/PlayerController.h"

#include <algorithm>

#include "engine/core/SaturatingCast.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/HealthComponent.h"
#include "game/core/VectorExtensions.h"
#include "game/flow/RunPlayingQuery.h"
#include "game/squad/GenericGunFactory.h"
#include "game/squad/MilitaryUnitCommander.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/MilitaryUpgradeManagement.h"
#include "game/squad/PlayerEquipment.h"
#include "game/squad/PlayerHUD.h"
#include "game/squad/SoldierState.h"
#include "game/squad/SwipeController.h"
#include "game/stats/PlayerStat.h"
#include "game/track/Gate.h"
#include "game/track/GateDetector.h"
#include "game/track/OperatorGate.h"
#include "game/ui/EffectSoundCall.h"
#include "game/ui/FlyingTextCall.h"

namespace game {

namespace {

constexpr glm::vec3 kFacingTrack{0, 0, 1};
constexpr glm::vec3 kFacingCamera{0, 0, -1};
constexpr glm::vec3 kWorldUp{0, 1, 0};
constexpr float kFloatingTextHeight = 2;

}  // namespace

void PlayerController::Awake() {
    const engine::SceneObject& leader = Owner();
    playerStat = engine::Ref<PlayerStat>(leader.GetComponent<PlayerStat>());
    playerEquipment = engine::Ref<PlayerEquipment>(leader.GetComponent<PlayerEquipment>());
    militaryUnitManager = engine::Ref<MilitaryUnitManager>(leader.GetComponent<MilitaryUnitManager>());
    militaryUnitCommander = engine::Ref<MilitaryUnitCommander>(leader.GetComponent<MilitaryUnitCommander>());
    militaryUpgradeManagement = engine::Ref<MilitaryUpgradeManagement>(leader.GetComponent<MilitaryUpgradeManagement>());
    health = engine::Ref<HealthComponent>(leader.GetComponent<HealthComponent>());
    playerHUD = engine::Ref<PlayerHUD>(leader.GetComponent<PlayerHUD>());
    rigidControl = engine::Ref<engine::PhysicsBody>(leader.GetComponent<engine::PhysicsBody>());
}

void PlayerController::Start() {
    if (PlayerStat* stats = playerStat.Get()) {
        stats->OnStatUpgradeEvent.Subscribe(this, &PlayerController::OnStatUpgraded);
        stats->OnLevelUpEvent.Subscribe(this, &PlayerController::OnLevelUp);
    }
    if (GateDetector* detector = gateDetector.Get()) detector->OnGateDetection.Subscribe(this, &PlayerController::OnGatePassed);
    subscribed = true;

    if (MilitaryUnitManager* army = militaryUnitManager.Get(); army && playerStat)
        army->RefreshMilitary(playerStat->StatSystem);
    SetUpAttackTimer();
    if (PlayerHUD* hud = playerHUD.Get()) hud->Refresh();
}

void PlayerController::OnDestroy() {
    if (!subscribed) return;
    if (PlayerStat* stats = playerStat.Get()) {
        stats->OnStatUpgradeEvent.Unsubscribe(this, &PlayerController::OnStatUpgraded);
        stats->OnLevelUpEvent.Unsubscribe(this, &PlayerController::OnLevelUp);
    }
    if (GateDetector* detector = gateDetector.Get())
        detector->OnGateDetection.Unsubscribe(this, &PlayerController::OnGatePassed);
}

void PlayerController::SetUpAttackTimer() {
    const PlayerEquipment* equipment = playerEquipment.Get();
    const auto* factory = equipment ? dynamic_cast<const GenericGunFactory*>(equipment->GetWeaponFactory()) : nullptr;
    // Only a GenericGunFactory with a shootingConfig yields a fire rate here. Otherwise
    // attackTimer stays null, and Update and CheckSensor then leave the shooting alone.
    if (!factory || !factory->shootingConfig) return;
    attackTimer = std::make_unique<CountdownTimer>(factory->shootingConfig->fireRate);
    attackTimer->OnTimerStart.Subscribe(this, &PlayerController::OnAttack);
    attackTimer->OnTimerStop.Subscribe(this, &PlayerController::OnAttackTimerStopped);
}

// Runs on the timer's stop event and reads the flag from the latest physics step; once the sphere
// has emptied, the next start has to come from CheckSensor.
void PlayerController::OnAttackTimerStopped() {
    // Re-arming fires the next volley at once; out of range the timer simply stays stopped.
    if (isInAttackRange)
        attackTimer->Start();
    else
        attackTimer->Stop();
}

// Runs on the timer's start event, so a volley comes at the beginning of each interval and the
// first one does not wait for the timer to run down.
void PlayerController::OnAttack() {
    if (shootClip) PlayEffectSound(shootClip.Get());
    if (MilitaryUnitCommander* commander = militaryUnitCommander.Get()) commander->ExecuteAttackForMilitary();
}

void PlayerController::Update() {
    if (!IsRunBeingPlayed() || !attackTimer) return;
    attackTimer->Tick(engine::Time::DeltaTime());
}

void PlayerController::FixedUpdate() {
    if (!IsRunBeingPlayed()) return;
    if (enableControl) MoveWithSmoothNavigation();
    // The sensor is tested even when enableControl is off, which lets the squad go on shooting
    // after StartBattle has taken the steering away.
    CheckSensor();
}

void PlayerController::MoveWithSmoothNavigation() {
    engine::PhysicsBody* body = rigidControl.Get();
    SwipeController* swipe = SwipeController::Instance();
    if (!body) return;
    const float sideways = swipe ? swipe->CalculateDirection().x : 0.0f;
    // The whole velocity is replaced on each step, so vertical speed does not build up and an old
    // swipe does not linger. With the default speeds a direction x of 0.5 gives (15, 0, 8);
    // without a SwipeController the leader runs straight.
    body->velocity = {sideways * horizontalSpeed, 0, verticleSpeed};
}

void PlayerController::CheckSensor() {
    isInAttackRange = engine::Physics::CheckSphere(GetPosition() + offset, radius, sensorMask);
    // A running timer is left alone, as starting it again on each physics step would break the
    // firing rhythm.
    if (isInAttackRange && attackTimer && !attackTimer->IsRunning()) attackTimer->Start();
}

void PlayerController::OnGatePassed(Gate& gate) {
    // Gates with another strategy change nothing here and show no text.
    if (!dynamic_cast<OperatorGate*>(gate.GateStrategy.get())) return;
    MilitaryUnitManager* army = militaryUnitManager.Get();
    HealthComponent* number = health.Get();
    if (!army || !number) return;

    if (const engine::SceneObject* textTemplate = textTileTemplate.Get()) {
        const glm::vec3 at = VectorExtensions::With(GetPosition(), std::nullopt, kFloatingTextHeight);
        ShowFlyingText(*textTemplate, at, gate.OperatorInTextMesh(), &Owner());
    }
    // The count is read before anything changes, so the comparison below uses the squad as it
    // reached the gate. The health number goes through the gate separately, and troopLimit holds
    // back only the soldiers.
    const int soldiers = army->TroopCount();
    const float result = gate.GateStrategy->Interact(float(soldiers));
    number->SetHealth(gate.GateStrategy->Interact(number->Health()));
    const int wanted = engine::SaturatingCast<int>(result);  // truncation toward zero
    // With 10 soldiers, a result of 15.9 asks for 5 more, while 0.4 becomes 0 and is raised to 1,
    // so 9 leave. At 10.5 the count stays 10, and the else branch adds nobody but still equips the
    // army.
    if (soldiers > wanted) {
        army->RemoveMultipleSoldiersFromMilitary(std::max(wanted, 1));  // a gate never empties the squad
    } else {
        army->AddMultipleSoldiersToMilitary(wanted - soldiers, false);
        // The army arms new soldiers itself only when loading, so those added with isLoading false
        // get their weapons here.
        EquipArmy();
    }
}

void PlayerController::OnStatUpgraded(StatType statType) {
    if (MilitaryUpgradeManagement* upgrades = militaryUpgradeManagement.Get()) upgrades->UpgradeForMilitary(statType);
    // This runs for any stat, even when no soldier was added, and hands the stat system to the
    // squad again.
    EquipArmy();
}

void PlayerController::OnLevelUp(int level) {
    // The order matters: the swap makes new soldiers at the leader's position, the formation then
    // places them, and the weapons come last because they must reach the new soldiers, not the
    // ones sent back to the pool.
    if (MilitaryUpgradeManagement* upgrades = militaryUpgradeManagement.Get()) upgrades->MilitaryLevelingUp(level);
    if (MilitaryUnitCommander* commander = militaryUnitCommander.Get()) commander->Formations();
    EquipArmy();
}

void PlayerController::EquipArmy() {
    MilitaryUnitCommander* commander = militaryUnitCommander.Get();
    const PlayerEquipment* equipment = playerEquipment.Get();
    GunFactory* factory = equipment ? equipment->GetWeaponFactory() : nullptr;
    if (commander && factory && playerStat) commander->PerformEquipFromMilitary(*factory, playerStat->StatSystem);
}

void PlayerController::EnableControl() {
    enableControl = true;
    if (PlayerHUD* hud = playerHUD.Get()) {
        hud->EnableHUD();
        hud->Refresh();
    }
    MilitaryUnitCommander* commander = militaryUnitCommander.Get();
    if (commander) commander->RequestStateChangeForMilitary(SoldierState::Move);
    Node().LookAt(kFacingTrack, kWorldUp);
    if (commander) {
        commander->Formations();
        commander->ReadyForBattle(GetPosition(), false);
    }
}

void PlayerController::DisableControl() {
    enableControl = false;
    // Turning control off only ends the writing of new velocities; the body would otherwise keep
    // the last one.
    StopMotion();
    if (PlayerHUD* hud = playerHUD.Get()) hud->DisableHUD();
    if (MilitaryUnitCommander* commander = militaryUnitCommander.Get()) {
        commander->StoppingForBattle();
        commander->RequestStateChangeForMilitary(SoldierState::Idle);
    }
    Node().LookAt(kFacingCamera, kWorldUp);
}

void PlayerController::StartBattle(const glm::vec3& position) {
    enableControl = false;
    StopMotion();
    // The battle bar shows health over maxHealth: an army that gates grew past the army-size stat
    // must be the bar's whole, or the bar stays full until the army shrinks below the stat. The
    // next Refresh puts the stat back.
    if (HealthComponent* number = health.Get()) number->SetMaxHealth(std::max(number->MaxHealth(), number->Health()));
    Node().SetPosition({0, 0, GetPosition().z});
    if (MilitaryUnitCommander* commander = militaryUnitCommander.Get()) commander->ReadyForBattle(position, true);
}

void PlayerController::Victory() {
    if (MilitaryUnitCommander* commander = militaryUnitCommander.Get()) {
        commander->StoppingForBattle();
        commander->RequestStateChangeForMilitary(SoldierState::Dance);
    }
}

void PlayerController::Refresh(const glm::vec3& position) {
    StopMotion();
    if (PlayerHUD* hud = playerHUD.Get()) {
        hud->Refresh();
        hud->DisableHUD();
    }
    Node().SetPosition(position);
    Node().LookAt(kFacingCamera, kWorldUp);
    // The rebuild comes after the move because the army makes its soldiers at the leader's current
    // position.
    if (MilitaryUnitManager* army = militaryUnitManager.Get(); army && playerStat)
        army->RefreshMilitary(playerStat->StatSystem);
}

void PlayerController::SwitchWeapon(GunFactory* gunFactory) {
    const auto* factory = dynamic_cast<const GenericGunFactory*>(gunFactory);
    // A null factory or one of another kind fails the cast, and the timer keeps its old rate.
    if (!factory || !factory->shootingConfig) return;
    if (!attackTimer) {
        // SetUpAttackTimer reads the factory from PlayerEquipment, which stores the new one before
        // it calls here.
        SetUpAttackTimer();
        return;
    }
    attackTimer->Reset(factory->shootingConfig->fireRate);
}

glm::vec3 PlayerController::GetPosition() const { return Node().Position(); }

void PlayerController::StopMotion() {
    if (engine::PhysicsBody* body = rigidControl.Get()) {
        body->velocity = glm::vec3(0);
        body->angularVelocity = glm::vec3(0);
    }
}

// The references that Awake finds on the leader are not listed. If gateDetector is left unset,
// Start skips that subscription and gates do not reach OnGatePassed.
void PlayerController::Reflect(engine::TypeBuilder<PlayerController>& t) {
    t.Field("verticleSpeed", &PlayerController::verticleSpeed).Range(0, 1e4)
        .Field("horizontalSpeed", &PlayerController::horizontalSpeed).Range(0, 1e4)
        .Field("radius", &PlayerController::radius).Range(0, 1e4)
        .Field("sensorMask", &PlayerController::sensorMask)
        .Field("offset", &PlayerController::offset).Range(-1e5, 1e5)
        .Field("gateDetector", &PlayerController::gateDetector)
        .Field("shootClip", &PlayerController::shootClip)
        .Field("textTileTemplate", &PlayerController::textTileTemplate).Carrying<engine::WorldText>();
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::PlayerController>;
