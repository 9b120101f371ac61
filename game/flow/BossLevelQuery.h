#pragma once
// The current level's boss values, for the boss, which sets itself up from them without seeing
// GameHandler. Zeros while the scene has no GameHandler.

namespace game {

struct BossLevelValues {
    float health = 0;  // the boss's maximum health
    float damage = 0;  // what one of its hits takes off the army
};

BossLevelValues CurrentBossLevelValues();

}  // namespace game
