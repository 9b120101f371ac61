#pragma once
// Round: a data asset listing a round's levels in play order, and optionally the tracks of its
// own that its levels are played on, so each round of the campaign shows tracks the others do
// not (left empty, the game's own two lists serve).
//   { "type": "Round", "roundNumber": 1, "levelsInRound": [ { "reward": 100 }, ... ],
//     "tracksWithoutBoss": ["templates/tracks/MeadowRun.json"], "tracksWithBoss": [...] }

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/NumberText.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/flow/Level.h"

namespace game {

class Round : public engine::Asset {
public:
    int roundNumber = 0;  // for designers; nothing reads it
    std::vector<Level> levelsInRound;
    std::vector<engine::Ref<engine::SceneObject>> tracksWithoutBoss;
    std::vector<engine::Ref<engine::SceneObject>> tracksWithBoss;

    static void Reflect(engine::TypeBuilder<Round>& t);

    // A round without levels would leave the game with nothing to build. The end pages pay a
    // share of a level's reward in whole coins and the boss takes its health and damage from it,
    // which only finite numbers of 0 or more survive (a float beyond its range reads infinite).
    // A monster factor scales health and spawn counts, so it must be above 0 (a monster with no
    // health, or a wave of none) and within its bound (a wave the pools were not sized for).
    std::string Validate() const override {
        if (levelsInRound.empty()) return "levelsInRound: a round needs at least one level";
        for (size_t i = 0; i < levelsInRound.size(); ++i) {
            const Level& level = levelsInRound[i];
            const std::string place = "levelsInRound[" + std::to_string(i) + "].";
            for (const auto& [name, value] : {std::pair<const char*, float>{"reward", level.reward},
                                              {"health", level.health},
                                              {"damage", level.damage}})
                if (!std::isfinite(value) || value < 0) return place + name + ": must be a finite number, 0 or more";
            for (const auto& [name, value, most] :
                 {std::tuple<const char*, float, float>{"monsterHealthFactor", level.monsterHealthFactor,
                                                        Level::kMaxMonsterHealthFactor},
                  {"monsterCountFactor", level.monsterCountFactor, Level::kMaxMonsterCountFactor}})
                if (!std::isfinite(value) || value <= 0 || value > most)
                    return place + name + ": must be above 0 and at most " + engine::FormatFloat(most);
        }
        return {};
    }
};

}  // namespace game
