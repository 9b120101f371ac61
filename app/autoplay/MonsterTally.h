#pragma once
// MonsterTally: counts the monsters the squad brings down in a run, for the balance report. It
// listens to each monster's health (subscribing once per monster object; pooled monsters keep
// it) and counts a monster whose health reaches zero while the run is played, except the
// monster that spends itself on a soldier and the one left behind the squad, which the game
// removes by the same kind of hit. It only listens: nothing in the game changes.

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace game {
class EnemyController;
class HealthComponent;
}  // namespace game

namespace app {

class MonsterTally {
public:
    explicit MonsterTally(engine::Engine& world) : _world(world) {}
    ~MonsterTally();
    MonsterTally(const MonsterTally&) = delete;
    MonsterTally& operator=(const MonsterTally&) = delete;

    // Once a frame: every few frames, starts listening to the monsters that came into the scene
    // since. A monster rises for a second before it can be hit, so none is missed.
    void Watch();
    int Killed() const { return _killed; }
    void Reset() { _killed = 0; }

private:
    void OnHit(const engine::Ref<game::HealthComponent>& health, const engine::Ref<game::EnemyController>& monster);

    engine::Engine& _world;
    std::vector<engine::Ref<game::HealthComponent>> _heard;  // every health listened to
    int _killed = 0;
    int _framesToLook = 0;
};

}  // namespace app
