#pragma once
// Round: a data asset listing a round's levels in play order.
//   { "type": "Round", "roundNumber": 1, "levelsInRound": [ { "reward": 100 }, ... ] }

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/reflect/Reflect.h"
#include "game/flow/Level.h"

namespace game {

class Round : public engine::Asset {
public:
    int roundNumber = 0;  // for designers; nothing reads it
    std::vector<Level> levelsInRound;

    static void Reflect(engine::TypeBuilder<Round>& t) {
        t.Field("roundNumber", &Round::roundNumber).Field("levelsInRound", &Round::levelsInRound);
    }

    // A round without levels would leave the game with nothing to build.
    std::string Validate() const override {
        return levelsInRound.empty() ? "levelsInRound: a round needs at least one level" : std::string();
    }
};

}  // namespace game
