#pragma once
// The shipped squad leader on open ground, with the scene singletons it reads as it is made (the
// upgrade table first: the leader's stats read it when they are created). No rounds are set, so
// no track is built around it.

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "game/flow/GameHandler.h"
#include "game/squad/SwipeController.h"
#include "game/stats/GameData.h"
#include "game/stats/StatsUpgradeData.h"
#include "game/ui/SoundManager.h"

namespace bench {

// The leader, or null with `error` saying what the content lacks.
inline engine::SceneObject* MakeShippedLeader(engine::Engine& world, engine::AssetDatabase& assets, std::string& error) {
    auto* data = world.CreateObject("GameData")->AddComponent<game::GameData>();
    data->StatsUpgradeData = engine::Ref<game::StatsUpgradeData>(
        assets.FindAsset<game::StatsUpgradeData>("data/StatsUpgradeData.json"));
    world.CreateObject("GameHandler")->AddComponent<game::GameHandler>();
    world.CreateObject("SwipeController")->AddComponent<game::SwipeController>();
    engine::SceneObject* sound = world.CreateObject("SoundManager");
    sound->AddComponent<engine::AudioSource>();
    sound->AddComponent<game::SoundManager>();
    const engine::SceneObject* leaderTemplate = assets.FindTemplate("templates/squad/Leader.json");
    if (!leaderTemplate || !data->StatsUpgradeData) {
        error = "the leader template or the upgrade table is missing from the content";
        return nullptr;
    }
    return engine::Instantiate(*leaderTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0));
}

}  // namespace bench
