#pragma once
// A game scene built in code: saved data in memory, the publisher bridge stand-in, rounds and
// track templates made on the spot, the leader tagged "Player" and the flow singletons.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/PublisherBridge.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "game/flow/GameHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelDirector.h"
#include "game/flow/LevelRewardManager.h"
#include "game/flow/Round.h"
#include "game/squad/PlayerController.h"
#include "tests/support/EngineFixture.h"

namespace gametest {

class GameFlowFixture : public enginetest::EngineFixture {
protected:
    GameFlowFixture() {
        auto store = std::make_unique<engine::MemorySettingsStore>();
        saves = store.get();
        engine::Settings::Install(World(), std::move(store));
        engine::Platform::Install(World(), engine::PlatformOptions{});
    }

    // Rounds of `levels` levels each; the last level of a round has a boss when `bossLast`.
    void MakeRounds(int rounds, int levels, bool bossLast = true) {
        for (int r = 0; r < rounds; ++r) {
            auto round = std::make_unique<game::Round>();
            round->roundNumber = r + 1;
            for (int l = 0; l < levels; ++l) {
                game::Level level;
                level.reward = float(100 * (r + 1) + l);
                level.hasBoss = bossLast && l == levels - 1;
                round->levelsInRound.push_back(level);
            }
            roundAssets.push_back(std::move(round));
        }
    }

    engine::SceneObject* MakeTrackTemplate(const std::string& name) {
        engine::SceneObject* track = World().CreateObject(name, &World().TemplateStore());
        track->AddComponent<game::LevelDirector>();
        return track;
    }

    // The handler reads the saved indices when it is created, so save before calling this.
    void MakeGameScene(int tracksPerList = 1) {
        leader = Make("Player");
        leader->SetTag("Player");
        leader->AddComponent<game::PlayerController>();
        handler = Make("GameHandler")->AddComponent<game::GameHandler>();
        for (auto& round : roundAssets) handler->roundsData.emplace_back(round.get());
        for (int i = 0; i < tracksPerList; ++i) {
            handler->levelsWithoutBoss.emplace_back(MakeTrackTemplate("Track" + std::to_string(i)));
            handler->levelsWithBoss.emplace_back(MakeTrackTemplate("BossTrack" + std::to_string(i)));
        }
        manager = Make("GameManager")->AddComponent<game::GameManager>();
    }

    size_t BridgeCalls(engine::BridgeMethod method) { return engine::Platform::Service().Bridge().CallCount(method); }
    std::string Saved(const char* key) { return saves->GetString(key); }
    std::string TrackName() {
        engine::SceneObject* track = handler->GiveTrackRef();
        return track ? track->Name() : std::string("(none)");
    }

    engine::MemorySettingsStore* saves = nullptr;
    std::vector<std::unique_ptr<game::Round>> roundAssets;
    engine::SceneObject* leader = nullptr;
    game::GameHandler* handler = nullptr;
    game::GameManager* manager = nullptr;
};

}  // namespace gametest
