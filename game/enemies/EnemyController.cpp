#include "game/enemies/EnemyController.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/CurrentWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/combat/IDamageable.h"
#include "game/core/SceneObjectExtensions.h"
#include "game/core/SelfDestruct.h"
#include "game/enemies/ChaseStep.h"
#include "game/enemies/EnemyStates.h"
#include "game/flow/MonsterLevelQuery.h"
#include "game/flow/RunPlayingQuery.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/SoldierAgent.h"

namespace game {

namespace {
constexpr float kRiseSeconds = 1;
}  // namespace

void EnemyController::Awake() {
    engine::SceneObject& owner = Owner();
    health = engine::Ref<HealthComponent>(owner.GetComponent<HealthComponent>());
    if (const HealthComponent* own = health.Get()) _templateMaxHealth = own->MaxHealth();
    if (!bodyCollider) bodyCollider = engine::Ref<engine::Collider>(owner.GetComponent<engine::Collider>());
    FindPlayer();
    if (HealthComponent* own = health.Get()) own->OnDeath().Subscribe(this, &EnemyController::HandleDeath);
}

// Without a tagged leader both references become null, and DistanceToPlayer then returns infinity,
// which keeps the monster out of Chase.
void EnemyController::FindPlayer() {
    engine::SceneObject* leader = engine::FindWithTag("Player");
    player = engine::Ref<engine::SceneObject>(leader);
    playerHealth = engine::Ref<HealthComponent>(leader ? leader->GetComponent<HealthComponent>() : nullptr);
}

void EnemyController::OnEnable() {
    _isAlive = true;
    if (engine::Collider* body = bodyCollider.Get()) body->SetEnabled(false);
    // Scaled from the template's value, not the last life's, so a reused monster never compounds.
    if (HealthComponent* own = health.Get()) {
        own->SetMaxHealth(_templateMaxHealth * CurrentMonsterLevelFactors().health);
        own->Refresh();
    }
}

void EnemyController::OnDisable() {
    // A resting monster holds the template's value, so copies of it (a pool's private
    // prototype is activated once before it is copied) start from that value too.
    if (HealthComponent* own = health.Get()) own->SetMaxHealth(_templateMaxHealth);
}

void EnemyController::Start() { BuildStateMachine(); }

void EnemyController::OnDestroy() {
    if (HealthComponent* own = health.Get()) own->OnDeath().Unsubscribe(this, &EnemyController::HandleDeath);
}

void EnemyController::BuildStateMachine() {
    stateMachine = std::make_unique<Machine>("Monster \"" + Owner().Name() + "\"");
    Machine& machine = *stateMachine;
    // Appear gets no transition to Idle here; the completion callback in Rise requests that
    // change.
    machine.AddState(EnemyState::Appear,
                     std::make_unique<EnemyAppearState>(true, *this, 0.5f, [this](auto&) { Rise(); }));
    machine.AddState(EnemyState::Idle,
                     std::make_unique<EnemyIdleState>(false, *this, 0.1f, [this](auto&) { EnableBody(); }));
    machine.AddState(EnemyState::Chase,
                     std::make_unique<EnemyChaseState>(false, *this, 0.1f, [this](auto&) { ChooseTarget(); }));
    machine.AddState(EnemyState::Attack,
                     std::make_unique<EnemyAttackState>(true, *this, 1.0f, [this](auto&) { Attack(); }));
    machine.AddState(EnemyState::Death, std::make_unique<EnemyDeathState>(false, *this, 0.1f));

    machine.AddTransition(EnemyState::Idle, EnemyState::Chase,
                          [this] { return DistanceToPlayer() <= detectionRange && _isAlive; });
    // Losing the target also leads back to Idle, so that the next Chase entry runs ChooseTarget
    // again and picks another soldier. With a range of 10, a leader at exactly 10 units keeps the
    // chase going and one at 10.1 ends it.
    machine.AddTransition(EnemyState::Chase, EnemyState::Idle,
                          [this] { return DistanceToPlayer() > detectionRange || (!TargetIsAlive() && _isAlive); });
    // Useful after a chase has been broken off: goal is still set then, so a living target within
    // reach is struck straight from Idle.
    machine.AddTransition(EnemyState::Idle, EnemyState::Attack, [this] { return ShouldAttack(); });
    machine.AddTransition(EnemyState::Chase, EnemyState::Attack, [this] { return ShouldAttack(); });
    machine.AddTwoWayTransition(EnemyState::Death, EnemyState::Appear, [this] { return _isAlive; });
    machine.Init();
}

EnemyState EnemyController::ActiveState() const {
    return stateMachine && stateMachine->HasStarted() ? *stateMachine->ActiveStateName() : EnemyState::Appear;
}

void EnemyController::Update() {
    if (!IsRunBeingPlayed()) return;
    if (!player) FindPlayer();  // a monster made before the squad looks again
    if (stateMachine) stateMachine->OnLogic();
    // Only z counts, and the leader runs towards +z. With the leader at z 50, a monster at 39.5
    // gives -10.5 and is killed, while one at exactly 40 is spared.
    if (const engine::SceneObject* leader = player.Get())
        if (Node().Position().z - leader->Node().Position().z < -kLeftBehindDistance) HitSelf(kKillDamage);
}

// Rising from a pit to the ground; the completion is forced through so that Appear's exit time
// does not hold it. A monster that died on the way has had its rise killed.
void EnemyController::Rise() {
    engine::SceneNode& node = Node();
    const glm::vec3 from = node.Position();
    engine::Tween::Move(node, glm::vec3(from.x, 0, from.z), kRiseSeconds)
        .OnComplete([self = engine::Ref<EnemyController>(this)] {
            // Resolved again because a second has passed since the rise began. A monster that has
            // died meanwhile must not be forced out of Death into Idle.
            EnemyController* monster = self.Get();
            if (monster && monster->_isAlive && monster->stateMachine)
                monster->stateMachine->RequestStateChange(EnemyState::Idle, true);
        });
}

void EnemyController::EnableBody() {
    if (engine::Collider* body = bodyCollider.Get()) body->SetEnabled(true);
}

// The first living soldier at the least distance; equal distances keep the army's order, as a
// stable sort by distance would, without sorting or allocating.
void EnemyController::ChooseTarget() {
    const engine::SceneObject* leader = player.Get();
    const MilitaryUnitManager* army = leader ? leader->GetComponent<MilitaryUnitManager>() : nullptr;
    // Leaving early, here or when no soldier lives, keeps the previous goal. If that soldier is
    // dead, TargetIsAlive fails and Chase falls back to Idle.
    if (!army) return;
    const glm::vec3 position = Node().Position();
    SoldierAgent* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<SoldierAgent>& entry : army->TroopsList) {
        SoldierAgent* soldier = entry.Get();
        if (!soldier || !soldier->IsAlive()) continue;
        const float distance = glm::distance(position, soldier->Node().Position());
        // The strict comparison keeps the earlier soldier on a tie: for distances 4, 3 and 3 the
        // second is chosen and the third does not replace it.
        if (!nearest || distance < best) {
            nearest = soldier;
            best = distance;
        }
    }
    if (!nearest) return;
    // Both references are set together from one soldier, so the range test and the health test
    // concern the same target.
    goal = engine::Ref<engine::SceneObject>(&nearest->Owner());
    goalHealth = nearest->health;
}

void EnemyController::MoveTowardsTarget() {
    const engine::SceneObject* target = goal.Get();
    if (!target) return;
    const glm::vec3 to = target->Node().Position();
    const float deltaTime = engine::Time::DeltaTime();
    // Turn and move amounts are scaled by frame time: at speed 2 and a 0.02 s frame the step is
    // 0.04 units.
    ChaseStep(Node(), to, glm::vec3(to.x, Node().Position().y, to.z), rotationSmoothTime * deltaTime,
              speed * deltaTime);
}

// In this order: the soldier (only from an army of 20 or fewer), the army count, then the
// monster itself, which dies before the attack state's entry returns.
void EnemyController::Attack() {
    HealthComponent* target = goalHealth.Get();
    if (!target || target->Health() <= 0) return;
    if (const engine::SceneObject* soldier = goal.Get()) Node().LookAt(soldier->Node().Position());
    HealthComponent* army = playerHealth.Get();
    // The count is read before this attack lowers it: at 20 the soldier is killed as well, at 21
    // only the count drops.
    if (army && army->Health() <= kSoldierKillArmyCount) target->TakeDamage({kKillDamage, false});
    if (HealthComponent* count = playerHealth.Get()) count->TakeDamage({1, false});
    // Comes last because the resulting HandleDeath clears goal and goalHealth and forces the
    // machine into Death.
    HitSelf(kKillDamage);
}

// The hit goes through the object's damage interface instead of setting health directly; an object
// without one is left unharmed.
void EnemyController::HitSelf(float damage) {
    if (IDamageable* own = Owner().GetComponent<IDamageable>()) own->TakeDamage({damage, false});
}

bool EnemyController::TargetIsAlive() const {
    const HealthComponent* target = goalHealth.Get();
    return target && target->Health() > 0;
}

// The distance is measured in three dimensions, so height counts: a soldier 0.8 away along the
// ground and 0.8 higher is about 1.13 units off, outside a range of 1.
bool EnemyController::ShouldAttack() const {
    const engine::SceneObject* target = goal.Get();
    return target && TargetIsAlive() && glm::distance(Node().Position(), target->Node().Position()) <= attackRange;
}

// Infinity for a missing leader fails the test that starts a chase and passes the one that ends
// it.
float EnemyController::DistanceToPlayer() const {
    const engine::SceneObject* leader = player.Get();
    return leader ? glm::distance(Node().Position(), leader->Node().Position())
                  : std::numeric_limits<float>::infinity();
}

void EnemyController::HandleDeath() {
    // Cleared first, so that whatever the following steps trigger already sees a dead monster.
    _isAlive = false;
    if (engine::Collider* body = bodyCollider.Get()) body->SetEnabled(false);
    goal = {};
    goalHealth = {};
    engine::Tween::Kill(Node());  // a rise cut short stays where it was
    // Forced, because death can arrive during Appear or Attack, whose exit times would otherwise
    // delay the change.
    if (stateMachine) stateMachine->RequestStateChange(EnemyState::Death, true);
    // A pooled object may still carry the component from an earlier life, so it is reused and its
    // delay set anew.
    SceneObjectExtensions::GetOrAdd<SelfDestruct>(Owner())->Initialize(kDeathReleaseDelay);
}

void EnemyController::Reflect(engine::TypeBuilder<EnemyController>& t) {
    t.Field("speed", &EnemyController::speed).Range(0, 1e4)
        .Field("rotationSmoothTime", &EnemyController::rotationSmoothTime).Range(0, 600)
        .Field("detectionRange", &EnemyController::detectionRange).Range(0, 1e5)
        .Field("attackRange", &EnemyController::attackRange).Range(0, 1e5)
        .Field("bodyCollider", &EnemyController::bodyCollider);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::EnemyController>;
