#pragma once
// The smallest scene the shipped leader runs in: a main camera, the upgrade table, the sound
// manager, the swipe controller, the leader and a game manager, one frame started.

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneNode.h"
#include "game/flow/GameManager.h"
#include "game/squad/SwipeController.h"
#include "game/stats/GameData.h"
#include "game/stats/StatsUpgradeData.h"
#include "game/ui/SoundManager.h"
#include "tests/game/GameContentFixture.h"

namespace gametest {

class LeaderSceneFixture : public GameContentFixture {
protected:
    LeaderSceneFixture() {
        engine::SceneObject* camera = Make("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->Node().SetPosition({0, 13, -11});
        camera->Node().LookAt({0, 0, 7});
        Make("GameData")->AddComponent<game::GameData>()->StatsUpgradeData =
            assets->FindAsset<game::StatsUpgradeData>("data/StatsUpgradeData.json");
        engine::SceneObject* sound = Make("SoundManager");
        sound->AddComponent<engine::AudioSource>();
        sound->AddComponent<game::SoundManager>();
        swipe = Make("SwipeController")->AddComponent<game::SwipeController>();
        leader = Spawn("templates/squad/Leader.json");
        manager = Make("GameManager")->AddComponent<game::GameManager>();
        Frames(1);
    }

    game::SwipeController* swipe = nullptr;
    engine::SceneObject* leader = nullptr;
    game::GameManager* manager = nullptr;
};

}  // namespace gametest
