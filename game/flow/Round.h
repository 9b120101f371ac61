#pragma once
// Round: a data asset listing a round's levels in play order.
//   { "type": "Round", "roundNumber": 1, "levelsInRound": [ { "reward": 100 }, ... ] }

#include <cmath>
#include <string>
#include <utility>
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

    // A round without levels would leave the game with nothing to build. The end pages pay a
    // share of a level's reward in whole coins and the boss takes its health and damage from it,
    // which only finite numbers of 0 or more survive (a float beyond its range reads infinite).
    std::string Validate() const override {
        if (levelsInRound.empty()) return "levelsInRound: a round needs at least one level";
        for (size_t i = 0; i < levelsInRound.size(); ++i) {
            const Level& level = levelsInRound[i];
            for (const auto& [name, value] : {std::pair<const char*, float>{"reward", level.reward},
                                              {"health", level.health},
                                              {"damage", level.damage}})
                if (!std::isfinite(value) || value < 0)
                    return "levelsInRound[" + std::to_string(i) + "]." + name + ": must be a finite number, 0 or more";
        }
        return {};
    }
};

}  // namespace game
