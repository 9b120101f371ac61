// The shipped leader runs straight down the shipped meadow track through its first coin line
// and the blaster pickup, with the coin counter of the shipped interface: the run's tally, the
// saved coins before and after the icons land, the squad's new gun and rhythm, and a game
// killed with coins in the air.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/core/CurrencyManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/squad/GenericGunFactory.h"
#include "game/squad/PlayerController.h"
#include "game/squad/PlayerEquipment.h"
#include "game/squad/ShootingConfigSo.h"
#include "game/ui/CoinCountingUtils.h"
#include "game/ui/CoinFlying.h"
#include "tests/game/squad/LeaderScene.h"

namespace gametest {
namespace {

using game::DataPersistenceManager;

class CoinRunSceneTest : public LeaderSceneFixture {
protected:
    CoinRunSceneTest() {
        engine::SceneObject* canvas = Make("CoinFlight");
        canvas->AddComponent<engine::Canvas>();
        label = Make("CoinText", canvas)->AddComponent<engine::TextLabel>();
        label->Owner().AddComponent<engine::RectLayout>();
        engine::SceneObject* icon = Make("CoinIcon", canvas);
        icon->AddComponent<engine::RectLayout>()->anchorMin = {1, 1};
        icon->GetComponent<engine::RectLayout>()->anchorMax = {1, 1};
        utils = canvas->AddComponent<game::CoinCountingUtils>();
        flying = canvas->AddComponent<game::CoinFlying>();
        flying->coinCountingUtils = utils;
        flying->coinText = label;
        flying->points = {label->Owner().GetComponent<engine::RectLayout>(), icon->GetComponent<engine::RectLayout>()};
        flying->coinVFX = &Template("templates/ui/FlyingCoin.json");
        Spawn("templates/tracks/MeadowRun.json");
        Frames(1);
    }

    // Runs until the leader is `z` down the track.
    void RunTo(float z) {
        for (int frame = 0; frame < 600 && leader->Node().Position().z < z; ++frame) Frames(1);
        ASSERT_GE(leader->Node().Position().z, z);
    }

    engine::TextLabel* label = nullptr;
    game::CoinCountingUtils* utils = nullptr;
    game::CoinFlying* flying = nullptr;
};

TEST_F(CoinRunSceneTest, TheLeaderCollectsACoinLineAndABlaster) {
    EXPECT_EQ(label->text, "150") << "the counter shows the saved total before the run";
    manager->PlayingGame();
    RunTo(13);  // past the five coins of the first line, 2 apart from z 4
    EXPECT_EQ(manager->Coin, 250.0f);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 400) << "saved as each coin is picked up";
    EXPECT_GT(flying->FlightsInTheAir(), 0u);
    EXPECT_EQ(utils->CountedCoins(), 150 + 50 * int(5 - flying->FlightsInTheAir()));

    RunTo(32);  // over the blaster at z 31, behind the first crates
    auto* blaster = assets->FindAsset<game::GenericGunFactory>("data/weapons/Blaster.json");
    EXPECT_EQ(leader->GetComponent<game::PlayerEquipment>()->GetWeaponFactory(), blaster);
    const game::CountdownTimer* volley = leader->GetComponent<game::PlayerController>()->AttackTimer();
    ASSERT_NE(volley, nullptr);
    EXPECT_FLOAT_EQ(volley->InitialTime(), 0.2f) << "the squad fires at the blaster's rhythm";

    Step(2.6f);  // every flight (at most 1.5 s) has landed and its roll (1 s) ended
    EXPECT_EQ(flying->FlightsInTheAir(), 0u);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 400) << "landing saves nothing more";
    EXPECT_EQ(label->text, "400");
    EXPECT_EQ(manager->Coin, 250.0f);
}

TEST_F(CoinRunSceneTest, AGameKilledWithCoinsInTheAirNeitherLosesNorDuplicatesThem) {
    manager->PlayingGame();
    RunTo(13);
    ASSERT_GT(flying->FlightsInTheAir(), 0u);
    // What a process killed now would leave in the store, read by the next one.
    const auto restartFromStore = [this] {
        engine::Engine next(engine::EngineOptions{.seed = 0, .echoLog = false});
        auto store = std::make_unique<engine::MemorySettingsStore>();
        for (const char* key : {"user_data", "user_state_data", "progress_data"})
            store->SetString(key, saves->GetString(key));
        engine::Settings::Install(next, std::move(store));
        return DataPersistenceManager::LoadCoin();
    };
    EXPECT_EQ(restartFromStore(), 400);

    Step(2.6f);
    ASSERT_EQ(flying->FlightsInTheAir(), 0u);
    EXPECT_EQ(restartFromStore(), 400);

    // A level change with coins in the air counts them once too.
    manager->AdvanceToReloadLevel();
    Spawn("templates/tracks/MeadowRun.json");
    Frames(1);
    manager->PlayingGame();
    RunTo(9);
    manager->AdvanceToReloadLevel();
    EXPECT_EQ(flying->FlightsInTheAir(), 0u);
    EXPECT_EQ(label->text, game::CurrencyManager::Convert(DataPersistenceManager::LoadCoin()));
    const int32_t saved = DataPersistenceManager::LoadCoin();
    EXPECT_GT(saved, 400);
    Step(3.0f);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), saved);
    EXPECT_EQ(restartFromStore(), saved);
}

}  // namespace
}  // namespace gametest
