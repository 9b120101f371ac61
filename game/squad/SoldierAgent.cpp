#include "game/squad/SoldierAgent.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/core/PoolHelper.h"
#include "game/core/SceneObjectExtensions.h"
#include "game/core/SelfDestruct.h"
#include "game/squad/GunFactory.h"
#include "game/squad/MilitaryUnitManager.h"

namespace game {

void SoldierAgent::Awake() {
    engine::SceneObject& owner = Owner();
    soldierAnimatorComponent = engine::Ref<SoldierAnimatorComponent>(owner.GetComponent<SoldierAnimatorComponent>());
    health = engine::Ref<HealthComponent>(owner.GetComponent<HealthComponent>());
    capsuleCollider = engine::Ref<engine::CapsuleCollider>(owner.GetComponent<engine::CapsuleCollider>());
    if (HealthComponent* own = health.Get())
        own->OnDeath().Subscribe(this, &SoldierAgent::HandleDeath);
    else
        engine::Log::Error("SoldierAgent on \"" + owner.Name() + "\": no HealthComponent on the object; it cannot die");
}

void SoldierAgent::OnEnable() {
    _isAlive = true;
    if (HealthComponent* own = health.Get()) own->Refresh();
    if (engine::CapsuleCollider* body = capsuleCollider.Get()) body->SetEnabled(true);
}

// Deactivation (the pool) stops the routine; forget its handle.
void SoldierAgent::OnDisable() { battleRoutine = {}; }

void SoldierAgent::OnDestroy() {
    if (HealthComponent* own = health.Get()) own->OnDeath().Unsubscribe(this, &SoldierAgent::HandleDeath);
}

glm::vec3 SoldierAgent::GetPosition() const { return Node().Position(); }

void SoldierAgent::Refresh() {
    engine::Tween::Complete(Node(), false);
    Node().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void SoldierAgent::EquipWeapon(GunFactory& gunFactory, std::shared_ptr<IStatSystem> statSystem) {
    engine::SceneObject* handObject = hand.Get();
    if (!handObject) {
        engine::Log::Error("SoldierAgent on \"" + Owner().Name() + "\": hand is not set; the soldier stays unarmed");
        return;
    }
    engine::SceneNode& handNode = handObject->Node();
    // The old model goes back to the pool it came from, leaving the hand at once, so a second
    // equip in the same frame finds the new gun first.
    if (handNode.ChildCount() > 0) PoolHelper::Release(handNode.Child(0)->Owner());
    gunFactory.EquipGun(handNode, gun);
    if (gun) gun->SetStatFormEntity(std::move(statSystem));
}

void SoldierAgent::PerformAttack() {
    if (gun) gun->Shoot();
}

void SoldierAgent::RequestStateChange(SoldierState state) {
    if (SoldierAnimatorComponent* animation = soldierAnimatorComponent.Get()) animation->RequestStateChange(state);
}

void SoldierAgent::SetDestination(const glm::vec3& target) {
    StoppingBattle();
    RequestStateChange(SoldierState::Move);
    engine::SceneNode& node = Node();
    const glm::vec3 from = node.Position();
    const glm::vec3 offset = target - from;
    if (glm::dot(offset, offset) > 0)
        _turn = engine::Tween::Rotate(node, engine::LookRotation(glm::normalize(offset), engine::kUp), angularSpeed);
    engine::Tween::Move(node, target, speed).OnComplete([self = engine::Ref<SoldierAgent>(this)] {
        if (SoldierAgent* agent = self.Get()) agent->OnDestinationReached();
    });
}

// A walk outlives its soldier's death (nothing stops it). A soldier that is no longer alive, or
// is back in its pool, ignores the arrival: it neither attacks nor searches any more.
void SoldierAgent::OnDestinationReached() {
    if (!_isAlive || !Owner().ActiveInHierarchy()) return;
    RequestStateChange(SoldierState::Attack);
    ReddyBattle();
}

void SoldierAgent::ReddyBattle() {
    StoppingBattle();
    battleRoutine = StartRoutine(SearchGoals());
}

void SoldierAgent::StoppingBattle() {
    if (battleRoutine.IsNull()) return;
    StopRoutine(battleRoutine);
    battleRoutine = {};
}

engine::Routine SoldierAgent::SearchGoals() {
    const engine::WaitForSeconds wait{waitTime};
    while (true) {
        CheckForGoals();
        RotateTowardsGoal();
        co_await wait;
    }
}

void SoldierAgent::CheckForGoals() {
    const int count = engine::Physics::OverlapSphere(GetPosition(), radius, goals, detectorMask);
    if (count == 0) return;
    engine::Collider* nearest = FindNearestGoalInArray(count);
    if (!nearest) return;
    engine::SceneObject& target = nearest->Owner();
    // Most checks find the goal they already hold: its health component, while it exists, is
    // still the first one on the object, so the component list need not be searched again.
    const HealthComponent* held = goalHealth.Get();
    if (goal.Get() == &target && held && &held->Owner() == &target) return;
    goal = engine::Ref<engine::SceneObject>(&target);
    goalHealth = engine::Ref<HealthComponent>(target.GetComponent<HealthComponent>());
}

engine::Collider* SoldierAgent::FindNearestGoalInArray(int count) const {
    const glm::vec3 position = GetPosition();
    engine::Collider* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < count && i < kGoalCapacity; ++i) {
        engine::Collider* entry = goals[size_t(i)];
        if (!entry || entry->IsDestroyed() || entry->Owner().IsDestroyed()) continue;
        // To the entry's origin, not its nearest surface; ties keep the earlier entry.
        const float distance = glm::distance(position, entry->Node().Position());
        if (distance < best) {
            best = distance;
            nearest = entry;
        }
    }
    return nearest;
}

bool SoldierAgent::GoalIsAlive() const {
    const HealthComponent* goalLife = goalHealth.Get();
    return goal && goalLife && goalLife->Health() > 0;
}

void SoldierAgent::RotateTowardsGoal() {
    engine::SceneNode& node = Node();
    const glm::vec3 position = node.Position();
    if (GoalIsAlive()) {
        const glm::vec3 target = goal->Node().Position();
        const glm::vec3 point(target.x, position.y, target.z);
        if (TurnChangesNothing(engine::YawToward(node.Rotation(), position, point))) return;
        _turn = engine::Tween::LookAt(node, point, angularSpeed);
    } else {
        // A rotation rather than a point to look at: the heading stays exact while the
        // soldier moves during the turn.
        const glm::quat end = engine::LookRotation(engine::kForward, node.Up());
        if (TurnChangesNothing(end)) return;
        _turn = engine::Tween::Rotate(node, end, angularSpeed);
    }
}

// A soldier that already faces its goal, with no turn of its own still running, would start a
// turn from where it is to where it is: nothing to see, but every frame of it would mark the
// node, its hand and its gun moved and refresh their colliders.
bool SoldierAgent::TurnChangesNothing(const glm::quat& end) const {
    return !_turn.IsActive() && engine::SameRotation(end, Node().Rotation());
}

void SoldierAgent::HandleDeath() {
    _isAlive = false;
    if (engine::CapsuleCollider* body = capsuleCollider.Get()) body->SetEnabled(false);
    StoppingBattle();
    MilitaryUnitManager::RemoveAgentOnDeath().Invoke(*this);
    // Stays in the world where it fell while the squad moves on.
    Node().SetParent(nullptr, true);
    RequestStateChange(SoldierState::Death);
    SceneObjectExtensions::GetOrAdd<SelfDestruct>(Owner())->Initialize(kDeathReleaseDelay);
}

void SoldierAgent::Reflect(engine::TypeBuilder<SoldierAgent>& t) {
    t.Field("speed", &SoldierAgent::speed).Range(0, 1e4)
        .Field("angularSpeed", &SoldierAgent::angularSpeed).Range(0, 1e6)
        .Field("hand", &SoldierAgent::hand)
        .Field("radius", &SoldierAgent::radius).Range(0, 1e3)
        .Field("waitTime", &SoldierAgent::waitTime).Range(0, 600)
        .Field("detectorMask", &SoldierAgent::detectorMask);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::SoldierAgent>;
