#pragma once
// One level of a round, as designers fill it: what it pays and whether (and how hard) a boss
// ends it.

#include "engine/reflect/Reflect.h"

namespace game {

struct Level {
    float reward = 0;     // coins: the victory page offers all of it, the game-over page 0.35 of it
    bool hasBoss = false;  // picks the boss track list and the boss battle
    float health = 0;     // the boss's maximum health
    float damage = 0;     // the boss's attack damage

    static void Reflect(engine::TypeBuilder<Level>& t) {
        t.Field("reward", &Level::reward)
            .Field("hasBoss", &Level::hasBoss)
            .Field("health", &Level::health)
            .Field("damage", &Level::damage);
    }
};

}  // namespace game
