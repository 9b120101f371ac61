#pragma once
// What the balance report keeps of one level played.

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct GatePass {
    std::string label;                // as the gate showed it
    std::vector<std::string> offered; // every gate of the row, left to right
    float before = 0;   // the number over the squad before and after
    float after = 0;
};

struct UpgradeBought {
    std::string stat;
    int64_t price = 0;
};

struct LevelRecord {
    int round = 0;  // 1-based, as the game's log names them
    int level = 0;
    std::string track;
    bool won = false;
    double gameTime = 0;  // seconds of game time from the tap to start to the end
    bool boss = false;      // the level ends in a boss fight rather than a monster wave
    double battleTime = 0;  // seconds of game time from the final battle's start to the end; 0 if never reached
    std::vector<GatePass> gates;
    float armyAtEnd = 0;
    int monstersKilled = 0;
    int64_t coinsGathered = 0;  // picked up on the track
    int64_t coinsPaid = 0;      // paid by the end page's claim or video
    std::vector<UpgradeBought> upgrades;  // bought on the menu before the level
};

}  // namespace app
