#pragma once
// A GameHandler in the scene playing one level, whose monster factors a test sets and changes,
// for the monsters and spawn managers that ask the current level how tough and how many they are.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameHandler.h"
#include "game/flow/Round.h"

namespace gametest {

class CurrentLevelScene {
public:
    explicit CurrentLevelScene(engine::Engine& world) {
        round.levelsInRound.emplace_back();
        auto* handler = world.CreateObject("GameHandler")->AddComponent<game::GameHandler>();
        handler->roundsData.emplace_back(&round);
    }

    game::Level& Level() { return round.levelsInRound.front(); }
    void SetFactors(float health, float count) {
        Level().monsterHealthFactor = health;
        Level().monsterCountFactor = count;
    }

private:
    game::Round round;
};

}  // namespace gametest
