/*
 * Drives the boss from the components it finds in Awake and the level values it reads in Start.
 * Update first advances the state machine, whose transitions compare the distance to the leader
 * with two ranges and whose Attack entry strikes, then ticks the attack timer, then tests the
 * ground and applies gravity. The health component's death event leads to HandleDeath, which
 * forces the Death state, schedules the removal and ends the run as won. Machine and timer exist
 * only from Start on, so their users check for null.
 */
#include "game/enemies/BossController.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/CurrentWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "game/core/EventDispatcher.h"
#include "game/enemies/BossStates.h"
#include "game/enemies/ChaseStep.h"
#include "game/flow/BossLevelQuery.h"
#include "game/flow/CameraShakeCall.h"
#include "game/flow/WinRunCall.h"

namespace game {

void BossController::Awake() {
    engine::SceneObject& owner = Owner();
    health = engine::Ref<HealthComponent>(owner.GetComponent<HealthComponent>());
    ownNode = engine::Ref<engine::SceneObject>(&owner);
    // The leader is looked up only here. Without one, both references stay empty, DistanceToPlayer
    // gives infinity, and the boss goes to Chase but stands still, because MoveTowardsTarget
    // returns early.
    engine::SceneObject* leader = engine::FindWithTag("Player");
    player = engine::Ref<engine::SceneObject>(leader);
    healthPlayer = engine::Ref<HealthComponent>(leader ? leader->GetComponent<HealthComponent>() : nullptr);
}

// The refresh listener lasts from enable to disable, the death subscription from Start to
// OnDestroy: a disabled boss ignores a refresh but still handles its death.
void BossController::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::RefreshEvent, &BossController::OnRefresh);
}

void BossController::OnDisable() { StopListening(); }

void BossController::StopListening() {
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance().RemoveListener(EventID::RefreshEvent, this, &BossController::OnRefresh);
}

void BossController::Start() {
    const BossLevelValues level = CurrentBossLevelValues();
    if (HealthComponent* own = health.Get()) {
        own->SetMaxHealth(level.health);
        own->Refresh();
        own->OnDeath().Subscribe(this, &BossController::HandleDeath);
        // Lets OnDestroy skip the unsubscribe for a boss destroyed before Start ran.
        _subscribed = true;
    }
    atk = level.damage;
    BuildStateMachine();
    attackTimer = std::make_unique<CountdownTimer>(timeBetweenAttacks);
}

void BossController::OnDestroy() {
    if (HealthComponent* own = health.Get(); own && _subscribed)
        own->OnDeath().Unsubscribe(this, &BossController::HandleDeath);
}

void BossController::BuildStateMachine() {
    stateMachine = std::make_unique<Machine>("Boss \"" + Owner().Name() + "\"");
    Machine& machine = *stateMachine;
    machine.AddState(BossState::Idle, std::make_unique<BossIdleState>(false, *this, 0.1f));
    machine.AddState(BossState::Chase, std::make_unique<BossChaseState>(false, *this, 0.1f));
    // The only state here that needs exit time: unless a change is forced, it is left no sooner
    // than 1 s after entry. The strike is its entry action, so another hit requires leaving and
    // entering again.
    machine.AddState(BossState::Attack,
                     std::make_unique<BossAttackState>(true, *this, 1.0f, [this](auto&) { Attack(); }));
    machine.AddState(BossState::Death, std::make_unique<BossDeathState>(false, *this, 0.1f));

    machine.AddTransition(BossState::Idle, BossState::Chase, [this] { return IsNotWithinIdleRange(); });
    machine.AddTransition(BossState::Chase, BossState::Attack, [this] { return ShouldAttack(); });
    machine.AddTransition(BossState::Idle, BossState::Attack, [this] { return ShouldAttack(); });
    // These two conditions are opposites, so one of them asks to leave Attack. With
    // stoppingDistance 0 and attackRange 5, a leader 3 units away sends the boss to Chase after
    // the exit time, and from there back into Attack.
    machine.AddTransition(BossState::Attack, BossState::Chase, [this] { return IsNotWithinIdleRange(); });
    machine.AddTransition(BossState::Attack, BossState::Idle, [this] { return IsWithinIdleRange(); });
    machine.Init();
}

BossState BossController::ActiveState() const {
    return stateMachine && stateMachine->HasStarted() ? *stateMachine->ActiveStateName() : BossState::Idle;
}

void BossController::RequestStateChange() {
    if (stateMachine) stateMachine->RequestStateChange(BossState::Idle, true);
}

void BossController::Update() {
    const float deltaTime = engine::Time::DeltaTime();
    if (stateMachine) stateMachine->OnLogic();
    if (attackTimer) attackTimer->Tick(deltaTime);
    GroundCheck();
    ApplyGravity(deltaTime);
}

void BossController::GroundCheck() {
    const glm::vec3 position = Node().Position();
    // A negative offset raises the centre: with -0.14 and radius 0.28, a boss at height 0 tests
    // from 0.42 down to -0.14.
    const glm::vec3 centre(position.x, position.y - groundedOffset, position.z);
    // On the frame of touching down verticalVelocity still holds the fall speed, since
    // ApplyGravity resets it only afterwards.
    const bool wasGrounded = isGrounded;
    isGrounded = engine::Physics::CheckSphere(centre, groundedRadius, groundLayers, engine::QueryTriggers::Ignore);
    // The boss arrives from above: its landing is felt, a step down while walking is not.
    if (isGrounded && !wasGrounded && verticalVelocity < -kLandingSpeed)
        ShakeGameplayCamera(landingShakeDuration, landingShakeStrength);
}

// Height changes only in the air. On the ground the velocity restarts at -2 each frame and gravity
// is added after, so at 0.02 s per frame it ends at -2.3, well short of the landing speed when the
// boss steps off a ledge.
void BossController::ApplyGravity(float deltaTime) {
    if (isGrounded && verticalVelocity < 0) verticalVelocity = kGroundedVerticalVelocity;
    if (!isGrounded) {
        engine::SceneNode& node = Node();
        glm::vec3 position = node.Position();
        position.y += verticalVelocity * deltaTime;
        node.SetPosition(position);
    }
    if (verticalVelocity < _terminalVelocity) verticalVelocity += gravity * deltaTime;
}

void BossController::MoveTowardsTarget() {
    const engine::SceneObject* leader = player.Get();
    if (!leader) return;
    const glm::vec3 to = leader->Node().Position();
    const glm::vec3 position = Node().Position();
    const float deltaTime = engine::Time::DeltaTime();
    // Turns towards the leader's real position but walks only in z: from (1, 0, 30) with the
    // leader at (-2, 0, 10), the walk aims at (1, 0, 10).
    ChaseStep(Node(), to, glm::vec3(position.x, position.y, to.z), rotationSmoothTime * deltaTime, speed * deltaTime);
}

// A visit to Attack while the cadence still runs strikes nothing.
void BossController::Attack() {
    if (!attackTimer || attackTimer->IsRunning()) return;
    // Started before the leader and army are checked, so a visit that finds neither still uses up
    // the wait.
    attackTimer->Start();
    const engine::SceneObject* leader = player.Get();
    if (leader) Node().LookAt(leader->Node().Position());
    if (HealthComponent* army = healthPlayer.Get()) army->TakeDamage({atk, false});
}

// Measured in all three axes, so a sideways gap counts: a leader 6 units to the side stays out of
// an attackRange of 5 however far the boss walks.
float BossController::DistanceToPlayer() const {
    const engine::SceneObject* leader = player.Get();
    return leader ? glm::distance(Node().Position(), leader->Node().Position())
                  : std::numeric_limits<float>::infinity();
}

void BossController::HandleDeath() {
    _isAlive = false;
    // Forced, so that Attack's exit time cannot delay it. No transition leaves Death, so the
    // machine stays there by itself until the object is destroyed.
    if (stateMachine) stateMachine->RequestStateChange(BossState::Death, true);
    engine::Destroy(Owner(), kDestroyDelay);
    EndRunAsWon();
}

void BossController::OnRefresh(EventParam) { engine::Destroy(Owner()); }

void BossController::Reflect(engine::TypeBuilder<BossController>& t) {
    t.Field("speed", &BossController::speed).Range(0, 1e4)
        .Field("rotationSmoothTime", &BossController::rotationSmoothTime).Range(0, 600)
        .Field("stoppingDistance", &BossController::stoppingDistance).Range(0, 1e5)
        .Field("timeBetweenAttacks", &BossController::timeBetweenAttacks).Range(0, 3600)
        .Field("attackRange", &BossController::attackRange).Range(0, 1e5)
        .Field("groundedOffset", &BossController::groundedOffset).Range(-1e3, 1e3)
        .Field("groundedRadius", &BossController::groundedRadius).Range(0, 1e3)
        .Field("groundLayers", &BossController::groundLayers)
        .Field("gravity", &BossController::gravity).Range(-1e5, 1e5)
        .Field("landingShakeDuration", &BossController::landingShakeDuration).Range(0, 600)
        .Field("landingShakeStrength", &BossController::landingShakeStrength).Range(0, 1000)
        .Field("IsBattle", &BossController::IsBattle)
        .Operation("RequestStateChange", &BossController::RequestStateChange);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::BossController>;
