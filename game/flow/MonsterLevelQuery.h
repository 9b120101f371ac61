#pragma once
// How much tougher and more numerous the current level makes its monsters, for the monsters and
// their spawn managers, which scale themselves without seeing GameHandler. Both 1 while the
// scene has no GameHandler.

namespace game {

struct MonsterLevelFactors {
    float health = 1;  // times a monster template's maximum health
    float count = 1;   // times the monsters a spawn step sends
};

MonsterLevelFactors CurrentMonsterLevelFactors();

}  // namespace game
