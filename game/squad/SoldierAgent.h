#pragma once
// SoldierAgent: one member of the army, a pooled object made from the current soldier template.
// The army tells it where to stand and what to show; on its own it keeps a goal search running
// (the nearest collider on detectorMask within radius, every waitTime seconds) and turns to
// face that goal, since its gun shoots straight ahead. It dies visibly: it leaves the army at
// once, stays where it fell, plays "Death" and goes back to its pool 0.75 s later.

#include <array>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/tween/TweenHandle.h"
#include "game/combat/HealthComponent.h"
#include "game/squad/IGun.h"
#include "game/squad/SoldierAnimatorComponent.h"
#include "game/squad/SoldierState.h"

namespace engine {
class Collider;
}

namespace game {

class GunFactory;

class SoldierAgent : public engine::Behaviour {
public:
    static constexpr int kGoalCapacity = 50;
    // Released to its pool this long after death: drop references to a dead soldier by then.
    static constexpr float kDeathReleaseDelay = 0.75f;

    float speed = 0.6f;                     // seconds every walk to a destination takes, whatever its length
    float angularSpeed = 0.15f;             // seconds every turn takes
    engine::Ref<engine::SceneObject> hand;  // its first child is the gun model
    float radius = 12;                      // goal detection radius
    float waitTime = 0.2f;                  // seconds between goal checks
    engine::LayerMask detectorMask;

    engine::Ref<SoldierAnimatorComponent> soldierAnimatorComponent;
    engine::Ref<HealthComponent> health;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    std::unique_ptr<IGun> gun;  // none until the first equip; kept while pooled
    // Scratch for one scan: entries are only valid inside the check that wrote them.
    std::array<engine::Collider*, kGoalCapacity> goals{};
    engine::Ref<engine::SceneObject> goal;
    engine::Ref<HealthComponent> goalHealth;  // null when the goal has no health component
    engine::RoutineHandle battleRoutine;

    static void Reflect(engine::TypeBuilder<SoldierAgent>& t);

    // True from activation until death.
    bool IsAlive() const { return _isAlive; }
    glm::vec3 GetPosition() const;

    // Running tweens jump to their end (no callbacks) and the local rotation becomes the
    // identity; the army calls it right after taking the soldier from the pool.
    void Refresh();
    void EquipWeapon(GunFactory& gunFactory, std::shared_ptr<IStatSystem> statSystem);
    void PerformAttack();
    void RequestStateChange(SoldierState state);
    // Walks to a world point in `speed` seconds, then switches to Attack and searches again.
    void SetDestination(const glm::vec3& target);
    // Restarts the goal search; the first check and turn happen inside this call.
    void ReddyBattle();
    void StoppingBattle();

    // One scan and the nearest pick, as the search does them each pass.
    void CheckForGoals();
    // Null when no entry of the latest scan still exists.
    engine::Collider* FindNearestGoalInArray(int count) const;
    void RotateTowardsGoal();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine SearchGoals();
    void HandleDeath();
    void OnDestinationReached();
    bool GoalIsAlive() const;
    bool TurnChangesNothing(const glm::quat& end) const;

    bool _isAlive = false;
    engine::TweenHandle _turn;  // the latest turn this soldier started
};

}  // namespace game
