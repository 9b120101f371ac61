#pragma once
// BossController: the boss's brain. It walks down the track towards the squad leader (only
// along z, keeping its lane), strikes the leader directly for the level's damage at most every
// timeBetweenAttacks seconds while within attackRange, and keeps itself on the ground with a
// small gravity model. Its health and damage come from the current level when it starts. Its
// death wins the run at once and removes it 1.5 s later; the game-wide refresh removes it
// without a death. It is a fresh copy, never pooled, and it keeps acting whatever the run's
// state: only its death or the refresh stops it.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/fsm/StateMachine.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/combat/HealthComponent.h"
#include "game/core/CountdownTimer.h"
#include "game/core/EventID.h"
#include "game/enemies/BossState.h"

namespace game {

class BossController : public engine::Behaviour {
public:
    using Machine = engine::StateMachine<BossState, BossStateEvent>;

    static constexpr float kDestroyDelay = 1.5f;
    static constexpr float kGroundedVerticalVelocity = -2;  // keeps a grounded boss pressed down
    static constexpr float kLandingSpeed = 4;  // downward speed, above the grounded press, that makes a landing

    engine::Ref<HealthComponent> health;
    float speed = 2;               // chase speed, units per second
    float rotationSmoothTime = 5;  // turn rate factor, per second
    float stoppingDistance = 0;    // to the leader: at or within it the boss does not chase
    float timeBetweenAttacks = 1;  // seconds between two hits
    float attackRange = 5;         // to the leader: at or within it the boss attacks
    bool isGrounded = false;
    float groundedOffset = -0.14f;  // the ground-test sphere's centre sits this far below the origin
    float groundedRadius = 0.28f;
    engine::LayerMask groundLayers;
    float gravity = -15;  // units per second squared
    // A boss that lands from a fall faster than kLandingSpeed shakes the in-game view.
    float landingShakeDuration = 0.5f;
    float landingShakeStrength = 2;
    float verticalVelocity = 0;
    float _terminalVelocity = 53;
    engine::Ref<engine::SceneObject> ownNode;  // the boss's own object, whose node moves
    float atk = 0;                             // what one hit takes off the army count
    engine::Ref<engine::SceneObject> player;
    engine::Ref<HealthComponent> healthPlayer;  // the army count
    // Scene or animation data may set it; the boss's own logic never reads it.
    bool IsBattle = false;
    std::unique_ptr<CountdownTimer> attackTimer;  // made at start
    std::unique_ptr<Machine> stateMachine;        // built at start

    static void Reflect(engine::TypeBuilder<BossController>& t);

    // False once the boss has died.
    bool IsAlive() const { return _isAlive; }
    // The active state's key; Idle before the machine is built.
    BossState ActiveState() const;
    // One chase step along the track towards the leader.
    void MoveTowardsTarget();
    // A forced change to Idle, for scene or animation events.
    void RequestStateChange();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildStateMachine();
    void Attack();
    void HandleDeath();
    void OnRefresh(EventParam param);
    void StopListening();
    void GroundCheck();
    void ApplyGravity(float deltaTime);

    float DistanceToPlayer() const;
    bool ShouldAttack() const { return DistanceToPlayer() <= attackRange; }
    bool IsWithinIdleRange() const { return DistanceToPlayer() <= stoppingDistance; }
    bool IsNotWithinIdleRange() const { return DistanceToPlayer() > stoppingDistance; }

    bool _isAlive = true;
    bool _subscribed = false;
};

}  // namespace game
