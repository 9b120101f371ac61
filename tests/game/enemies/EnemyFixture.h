#pragma once
// A monster's world built in code: the code-built squad (leader tagged "Player" with its number,
// soldiers at the origin), a game manager whose state the test sets, and a monster template
// (health, sphere body on "Enemy", the five animation states, controller, refresh listener)
// handed out by the pool.

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "game/core/PoolHelper.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyEvent.h"
#include "game/flow/GameManager.h"
#include "tests/game/squad/SquadFixture.h"

namespace gametest {

class EnemyFixture : public SquadFixture {
protected:
    static constexpr float kMonsterHealth = 40;
    static constexpr float kIdleClip = 0.8f;  // seconds

    EnemyFixture() {
        engine::Platform::Install(World(), engine::PlatformOptions{});
        monsterStates = std::make_unique<engine::AnimatorController>();
        // "Appear" first: an animator starts in its first state, and the rise asks for "Idle".
        for (const char* name : {"Appear", "Idle", "Move", "Attack", "Death"})
            monsterStates->states.Add(engine::AnimatorState{name, std::string(name) == "Idle" ? kIdleClip : 0.5f, true});
        monsterTemplate = MakeMonsterTemplate();
    }

    // A squad of `soldiers` standing still at their places, its number equal to its size, and a
    // game manager being played.
    void MakeSquad(int soldiers, int troopLimit = 30) {
        MakeLeader(troopLimit, 1, true);
        leader->SetTag("Player");
        manager->AddMultipleSoldiersToMilitary(soldiers, true);
        leaderNumber->SetHealth(float(manager->TroopCount()));  // as the leader's set-up writes it
        Step(1);  // the soldiers walk to their places
        gameManager = Make("GameManager")->AddComponent<game::GameManager>();
        Frames(1);
        gameManager->ActiveState = game::GameState::Playing;
    }

    // A monster from the pool; its machine is built (and its rise started) in the next frame.
    game::EnemyController* SpawnMonster(const glm::vec3& position) {
        return game::PoolHelper::Reuse<game::EnemyController>(*monsterTemplate, position, glm::quat(1, 0, 0, 0));
    }

    // Steps until the monster has risen and entered Idle (at most two seconds).
    void RiseUntilIdle(const game::EnemyController& monster) {
        for (int i = 0; i < 120 && monster.ActiveState() != game::EnemyState::Idle; ++i) Frames(1);
        ASSERT_EQ(monster.ActiveState(), game::EnemyState::Idle);
    }

    static bool BodyEnabled(const game::EnemyController& monster) { return monster.bodyCollider->IsEnabled(); }

    std::unique_ptr<engine::AnimatorController> monsterStates;
    engine::SceneObject* monsterTemplate = nullptr;
    game::GameManager* gameManager = nullptr;

private:
    engine::SceneObject* MakeMonsterTemplate() {
        engine::SceneObject* root = World().CreateObject("Monster", &World().TemplateStore());
        root->SetLayer(kEnemyLayer);
        auto* health = root->AddComponent<game::HealthComponent>();
        health->health = health->maxHealth = kMonsterHealth;
        root->AddComponent<engine::SphereCollider>();
        root->AddComponent<engine::Animator>()->controller = monsterStates.get();
        root->AddComponent<game::EnemyController>();
        root->AddComponent<game::EnemyEvent>();
        return root;
    }
};

}  // namespace gametest
