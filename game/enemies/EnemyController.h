#pragma once
// EnemyController: a monster's brain. It rises out of the ground (Appear), waits (Idle), runs at
// the nearest living soldier once the squad leader is within detectionRange (Chase), and on
// reaching it strikes once and dies of its own blow (Attack): one soldier fewer on the squad's
// count, taken by the leader's health and, from an army of 20 or fewer, by the soldier's death
// too. It acts only while the run is being played, and kills itself when left more than
// kLeftBehindDistance units behind the leader.
//
// Each life starts at the template's maximum health times the current level's monster health
// factor. Monsters are pooled: the machine is built once, before the first frame, and a reused
// monster (alive again, machine still in Death) goes back through Appear on its first tick.
// Released to its pool kDeathReleaseDelay seconds after death: drop references to it by then.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fsm/StateMachine.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/combat/HealthComponent.h"
#include "game/enemies/EnemyState.h"

namespace game {

class SoldierAgent;

class EnemyController : public engine::Behaviour {
public:
    using Machine = engine::StateMachine<EnemyState, EnemyStateEvent>;

    static constexpr float kDeathReleaseDelay = 0.75f;
    static constexpr float kLeftBehindDistance = 10;
    // From this army count down, an attack also kills the soldier it reached.
    static constexpr float kSoldierKillArmyCount = 20;

    engine::Ref<HealthComponent> health;
    float speed = 2;               // chase speed, units per second
    float rotationSmoothTime = 5;  // turn rate factor, per second
    float detectionRange = 10;     // to the leader: within it the monster chases
    float attackRange = 1;         // to its target soldier: within it the monster attacks
    // The body that bullets and blasts find; off while rising and once dead. Unset: the first
    // collider on the object.
    engine::Ref<engine::Collider> bodyCollider;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<HealthComponent> playerHealth;  // the army count
    engine::Ref<engine::SceneObject> goal;      // the target soldier
    engine::Ref<HealthComponent> goalHealth;
    std::unique_ptr<Machine> stateMachine;  // built before the first frame

    static void Reflect(engine::TypeBuilder<EnemyController>& t);

    // True from activation until death.
    bool IsAlive() const { return _isAlive; }
    // The active state's key; Appear before the machine is built.
    EnemyState ActiveState() const;
    // One chase step towards the target soldier, keeping the monster's height.
    void MoveTowardsTarget();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildStateMachine();
    void Rise();
    void EnableBody();
    void ChooseTarget();
    void Attack();
    void HandleDeath();
    void HitSelf(float damage);

    float DistanceToPlayer() const;
    bool TargetIsAlive() const;
    bool ShouldAttack() const;
    void FindPlayer();

    bool _isAlive = false;
    float _templateMaxHealth = 0;  // what each life's maximum health is scaled from
};

}  // namespace game
