/*
 * Counts killed monsters by listening to the damage events of their health components. Watch
 * searches the loaded scenes from time to time and subscribes to each health component it has not
 * heard yet, keeping it in _heard. OnHit then decides, hit by hit, whether it was a kill. The
 * destructor uses _heard to take the subscriptions back.
 */
#include "app/autoplay/MonsterTally.h"

#include <algorithm>

#include "app/autoplay/ExactType.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "game/combat/HealthComponent.h"
#include "game/enemies/BossController.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/RunPlayingQuery.h"

namespace app {

// The handlers hold `this`, so they must be gone before the tally is. A health component that no
// longer exists gives null and is skipped.
MonsterTally::~MonsterTally() {
    for (const engine::Ref<game::HealthComponent>& heard : _heard)
        if (game::HealthComponent* health = heard.Get()) health->OnTakingDamage().UnsubscribeAll(this);
}

void MonsterTally::Watch() {
    // Looking over every object of the scene is the costly part.
    constexpr int kLookEvery = 10;
    // From 0 this call looks and sets the counter to 9; the next nine calls count it down and
    // return, and the tenth looks again.
    if (_framesToLook-- > 0) return;
    _framesToLook = kLookEvery - 1;
    for (const auto& scene : _world.LoadedScenes())
        for (const auto& object : scene->Objects()) {
            // An object that is inactive now is picked up by a later look, once it is active.
            if (!object->ActiveInHierarchy() || object->IsDestroyed()) continue;
            for (const auto& component : object->Components()) {
                engine::Ref<game::HealthComponent> health;
                engine::Ref<game::EnemyController> monster;
                if (auto* enemy = Exactly<game::EnemyController>(*component)) {
                    health = enemy->health;
                    monster = engine::Ref<game::EnemyController>(enemy);
                } else if (auto* boss = Exactly<game::BossController>(*component)) {
                    // `monster` stays empty for a boss, which is how OnHit tells the two apart.
                    health = boss->health;
                }
                game::HealthComponent* listened = health.Get();
                if (!listened) continue;
                const auto same = [&](const engine::Ref<game::HealthComponent>& heard) { return heard.Get() == listened; };
                // A second subscription to the same component would count one death twice.
                if (std::any_of(_heard.begin(), _heard.end(), same)) continue;
                _heard.push_back(health);
                // The handler keeps references and not raw pointers, so it can find out that the
                // monster is gone by the time it runs.
                listened->OnTakingDamage().Subscribe(this, [this, health, monster](float) { OnHit(health, monster); });
            }
        }
    // Monsters destroyed for good are forgotten.
    std::erase_if(_heard, [](const engine::Ref<game::HealthComponent>& heard) { return heard.IsNull(); });
}

void MonsterTally::OnHit(const engine::Ref<game::HealthComponent>& health,
                         const engine::Ref<game::EnemyController>& monster) {
    const game::HealthComponent* hit = health.Get();
    // Health still above zero means the monster lives, and deaths outside a run in play do not
    // count.
    if (!hit || hit->Health() > 0 || !game::IsRunBeingPlayed()) return;
    // A boss skips both exits below. If no leader is found, the distance is not tested and the hit
    // counts.
    if (const game::EnemyController* enemy = monster.Get()) {
        // Its own blow on reaching a soldier.
        if (enemy->ActiveState() == game::EnemyState::Attack) return;
        // Left behind, the game takes it away.
        if (const engine::SceneObject* leader = _world.FindWithTag("Player"))
            if (enemy->Node().Position().z - leader->Node().Position().z < -game::EnemyController::kLeftBehindDistance)
                return;
    }
    ++_killed;
}

}  // namespace app
