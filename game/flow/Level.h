#pragma once
// One level of a round, as designers fill it: what it pays, whether (and how hard) a boss ends
// it, and how much tougher and more numerous its monsters are than the templates make them.
// The two monster factors default to 1, so a level that leaves them out plays as before.

#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

struct Level {
    // Bounds of the monster factors: beyond them a wave outgrows what the pools and the frame
    // budget were sized for (a final wave at the largest count sends four times its 26 monsters).
    static constexpr float kMaxMonsterHealthFactor = 50;
    static constexpr float kMaxMonsterCountFactor = 4;

    float reward = 0;     // coins: the victory page offers all of it, the game-over page 0.35 of it
    bool hasBoss = false;  // picks the boss track list and the boss battle
    float health = 0;     // the boss's maximum health
    float damage = 0;     // the boss's attack damage
    float monsterHealthFactor = 1;  // times each monster template's maximum health
    float monsterCountFactor = 1;   // times the monsters a spawn step sends (see MonsterCountTally)

    static void Reflect(engine::TypeBuilder<Level>& t);
};

}  // namespace game
