/*
 * Drives the game's flow from start-up through winning, losing and moving on, and checks what is
 * saved, which track is built and which screen events are posted. Tests make the rounds and any
 * saved position first, then the scene, and run one frame so that the start-up work happens. After
 * that they call the manager for whole-game steps, or set the handler's indices and call it
 * directly to reach a given level. Round and level indices count from zero. The position in the
 * sequence (progress_data) and the count of levels won (user_data) are saved separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Reflect.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PoolHelper.h"
#include "game/persistence/DataPersistenceManager.h"
#include "tests/game/flow/GameFlowFixture.h"

namespace gametest {
namespace {

using game::EventID;
using game::GameState;

// Counts the posts of the events the flow sends to the screens.
struct ScreenEvents {
    int inGame = 0, victory = 0, over = 0, refresh = 0;
    // The callbacks capture this, so the struct must stay at one address for as long as events can
    // reach it. The counters' own addresses serve as separate listener keys.
    void Listen() {
        auto& hub = game::EventDispatcher::Instance();
        hub.RegisterListener(EventID::ShowInGameUIEvent, this, [this](game::EventParam) { ++inGame; });
        hub.RegisterListener(EventID::ShowGameVictoryUIEvent, &victory, [this](game::EventParam) { ++victory; });
        hub.RegisterListener(EventID::ShowGameOverUIEvent, &over, [this](game::EventParam) { ++over; });
        hub.RegisterListener(EventID::RefreshEvent, &refresh, [this](game::EventParam) { ++refresh; });
    }
};

class GameFlowTest : public GameFlowFixture {};

TEST_F(GameFlowTest, StartUpBuildsTheSavedLevelsTrackAndPutsTheSquadAtRest) {
    MakeRounds(2, 5);
    // Saved before MakeGameScene, since the handler reads the position when it is created; a later
    // save would not affect this start-up.
    game::DataPersistenceManager::SaveRound(1);
    game::DataPersistenceManager::SaveLevelToRound(4);
    MakeGameScene();
    Frames(1);

    EXPECT_EQ(manager->ActiveState, GameState::None);
    EXPECT_EQ(manager->playerRef.Get(), leader->GetComponent<game::PlayerController>());
    EXPECT_EQ(TrackName(), "BossTrack0") << "level 4 of round 1 is the boss level";
    EXPECT_FALSE(leader->GetComponent<game::PlayerController>()->IsControlEnabled());
    // The fixture's reward is 100 * (round + 1) + level, so 204 identifies round index 1, level
    // index 4.
    EXPECT_FLOAT_EQ(handler->GiveLevel().reward, 204);
}

TEST_F(GameFlowTest, WinningAdvancesAndSavesThePositionInTheSequence) {
    struct Case {
        int round, level;
        std::string saved;
    };
    const Case cases[] = {
        {0, 0, R"({"round":0,"level":1})"},
        {0, 3, R"({"round":0,"level":4})"},
        {0, 4, R"({"round":1,"level":0})"},  // the last level of a round leads to the next round
        {1, 4, R"({"round":2,"level":0})"},
    };
    // A third round is needed so that winning the last level of round index 1 still leads to a
    // round that exists.
    MakeRounds(3, 5);
    MakeGameScene();
    Frames(1);
    for (const Case& c : cases) {
        // Both indices are set for each case, so no case depends on where the previous win left
        // the handler.
        handler->currentRoundIndex = c.round;
        handler->currentLevelIndex = c.level;
        handler->LevelWon();
        EXPECT_EQ(Saved("progress_data"), c.saved) << "won round " << c.round << " level " << c.level;
    }
}

TEST_F(GameFlowTest, GameWonSavesProgressAndCounterRequestsAnInterstitialAndShowsVictoryOneSecondLater) {
    MakeRounds(2, 5);
    MakeGameScene();
    Frames(1);
    ScreenEvents events;
    events.Listen();

    manager->StartGame();
    EXPECT_EQ(manager->ActiveState, GameState::Start);
    EXPECT_EQ(events.inGame, 1);
    manager->PlayingGame();
    EXPECT_EQ(manager->ActiveState, GameState::Playing);
    EXPECT_TRUE(leader->GetComponent<game::PlayerController>()->IsControlEnabled());

    manager->GameWon();
    EXPECT_EQ(manager->ActiveState, GameState::Won);
    EXPECT_EQ(Saved("progress_data"), R"({"round":0,"level":1})");
    // The level here is the number of wins, not the position in the round that progress_data
    // holds. Coins read 150 after a loss as well, so winning by itself does not change them.
    EXPECT_EQ(Saved("user_data"), R"({"coin":150,"music":0,"sound":0,"level":1})");
    EXPECT_EQ(BridgeCalls(engine::BridgeMethod::ShowInter), 1u);
    EXPECT_FLOAT_EQ(handler->GiveLevel().reward, 101) << "after a win the next level is the one given";

    // The win is saved and the interstitial requested at once, but the page waits: nothing at 0.9
    // s, one post by 1.1 s.
    Step(0.9f);
    EXPECT_EQ(events.victory, 0);
    Step(0.2f);
    EXPECT_EQ(events.victory, 1);
}

TEST_F(GameFlowTest, TheCountOfLevelsWonStopsAtItsLargestValue) {
    MakeRounds(1, 5);
    // SaveLevel sets the count of wins, while SaveLevelToRound sets the position in the round.
    // Starting at the limit shows that one more win neither wraps to a negative number nor resets
    // the count.
    game::DataPersistenceManager::SaveLevel(INT32_MAX);
    MakeGameScene();
    Frames(1);
    manager->GameWon();
    EXPECT_EQ(game::DataPersistenceManager::LoadLevel(), INT32_MAX);
}

TEST_F(GameFlowTest, GameOverShowsItsPageAtOnceAndSavesNothing) {
    MakeRounds(1, 5);
    MakeGameScene();
    Frames(1);
    ScreenEvents events;
    events.Listen();
    manager->PlayingGame();
    // Taken before the loss, so the later check compares against whatever was stored, without
    // assuming its content.
    const std::string progress = Saved("progress_data");

    manager->GameOver();
    EXPECT_EQ(manager->ActiveState, GameState::Over);
    // Checked without stepping time, unlike the victory page, which comes a second later.
    EXPECT_EQ(events.over, 1);
    EXPECT_FALSE(leader->GetComponent<game::PlayerController>()->IsControlEnabled());
    EXPECT_EQ(BridgeCalls(engine::BridgeMethod::ShowInter), 1u);
    EXPECT_EQ(Saved("progress_data"), progress);
    EXPECT_EQ(Saved("user_data"), R"({"coin":150,"music":0,"sound":0,"level":0})");
}

TEST_F(GameFlowTest, AdvancingClearsTheRunRebuildsTheTrackAndResetsTheLeader) {
    MakeRounds(1, 5);
    MakeGameScene();
    Frames(1);
    ScreenEvents events;
    events.Listen();
    // A Ref turns empty when its object is destroyed, so it can be tested safely after the frame
    // in which the old track goes away.
    const engine::Ref<engine::SceneObject> oldTrack(handler->GiveTrackRef());
    manager->Coin = 250;
    leader->Node().SetPosition({1.5f, 0, 80});
    // A spare left in a pool by the level being torn down.
    engine::SceneObject* bulletTemplate = World().CreateObject("Bullet", &World().TemplateStore());
    // Taking a bullet out and releasing it leaves one free object in the template's pool, which
    // the teardown then has to destroy.
    const engine::Ref<engine::SceneObject> spare(game::PoolHelper::Reuse(*bulletTemplate));
    game::PoolHelper::Release(*spare);

    manager->AdvanceToReloadLevel();
    EXPECT_EQ(manager->Coin, 0);
    EXPECT_EQ(events.refresh, 1);
    EXPECT_NE(handler->GiveTrackRef(), oldTrack.Get());
    EXPECT_EQ(leader->Node().Position(), glm::vec3(0));
    EXPECT_NEAR(leader->Node().Forward().z, -1, 1e-5) << "the leader faces the main-menu camera";
    // Destruction takes effect at the end of the frame, so the old track and the spare are checked
    // after one more frame, whereas the new track is in place at once.
    Frames(1);
    EXPECT_FALSE(oldTrack) << "the previous track is destroyed";
    EXPECT_FALSE(spare) << "the pools give back what the last level left in them";
    EXPECT_EQ(game::Pool::GetPoolByTemplate(*bulletTemplate, false)->FreeCount(), 0u);
    EXPECT_EQ(manager->ActiveState, GameState::None) << "moving on leaves the state as it was";
}

// A level the round does not have is no reason to skip the rest of the round.
TEST_F(GameFlowTest, ASavedLevelBeyondItsRoundPlaysTheRoundsLastLevelWithAWarningAndNoSave) {
    MakeRounds(2, 5);
    game::DataPersistenceManager::SaveLevelToRound(7);
    MakeGameScene();
    std::vector<int> raised;
    // Subscribed before the first frame, because that frame raises the event; a later subscriber
    // would miss it.
    handler->OnInitializeRoundEvent.Subscribe(this, [&raised](int level) { raised.push_back(level); });
    Frames(1);

    // Saved level 7 is cut back to 4, the last index of five, and listeners hear the corrected
    // index once.
    EXPECT_EQ(raised, (std::vector<int>{4}));
    EXPECT_EQ(handler->currentRoundIndex, 0);
    EXPECT_EQ(handler->currentLevelIndex, 4);
    // The stored 7 stays as it was: correcting the index on load does not write it back.
    EXPECT_EQ(Saved("progress_data"), R"({"round":0,"level":7})");
    bool warned = false;
    for (const engine::LogLine& line : Log().Captured())
        warned = warned || line.text == R"(GameHandler: level 7 (saved data "progress_data") is beyond the last of 5 )"
                                        R"(level(s) of round 1; playing its last level)";
    EXPECT_TRUE(warned);
}

TEST_F(GameFlowTest, ASavedLastLevelOfARoundPlaysWithoutAWarning) {
    MakeRounds(2, 5);
    // Index 4 is the last valid one in a round of five, the boundary next to the out-of-range
    // case; it must not be reported as beyond the round.
    game::DataPersistenceManager::SaveLevelToRound(4);
    MakeGameScene();
    Frames(1);

    EXPECT_EQ(handler->currentRoundIndex, 0);
    EXPECT_EQ(handler->currentLevelIndex, 4);
    for (const engine::LogLine& line : Log().Captured())
        EXPECT_EQ(line.text.find("GameHandler:"), std::string::npos) << line.text;
}

TEST_F(GameFlowTest, EveryTrackOfAListIsReachable) {
    MakeRounds(1, 5);
    MakeGameScene(3);
    Frames(1);
    std::set<std::string> seen;
    // The draw is random, so the loop allows up to 60 tries and stops as soon as all three names
    // have turned up.
    for (int i = 0; i < 60 && seen.size() < 3; ++i) {
        handler->InitializeRound();
        seen.insert(TrackName());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Track0", "Track1", "Track2"}));
}

// A round with tracks of its own plays on them, every one before any comes again and never the
// same one twice in a row; a round without them falls back on the game's lists.
TEST_F(GameFlowTest, ARoundPlaysItsOwnTracksEachOnceBeforeAnyRepeats) {
    MakeRounds(2, 5);
    const std::vector<std::string> own{"Dunes", "Docks", "Marsh", "Caves"};
    // Four own tracks match the four levels without a boss, so one pass through those levels uses
    // each track exactly once.
    for (const std::string& name : own) roundAssets[0]->tracksWithoutBoss.emplace_back(MakeTrackTemplate(name));
    roundAssets[0]->tracksWithBoss.emplace_back(MakeTrackTemplate("Keep"));
    MakeGameScene(3);
    Frames(1);
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Fixed seeds make the eight orders repeatable, and the trace names the seed of a failing
        // one.
        engine::Random::InitState(uint32_t(seed));
        handler->currentRoundIndex = 1;  // away and back: round 1 starts with nothing shown
        handler->currentLevelIndex = 0;
        handler->InitializeLevel();
        handler->currentRoundIndex = 0;
        std::vector<std::string> built;
        for (int level = 0; level < 4; ++level) {
            handler->currentLevelIndex = level;
            handler->InitializeLevel();
            built.push_back(TrackName());
        }
        // Four builds that give a set of four names leave no room for a repeat.
        EXPECT_EQ(std::set<std::string>(built.begin(), built.end()), std::set<std::string>(own.begin(), own.end()));
        // A lost level is built again: any of the round's tracks but the one just shown.
        for (int replay = 0; replay < 6; ++replay) {
            // The level index is still 3 from the loop above, so each call builds the same level
            // again, as after a loss.
            handler->InitializeLevel();
            EXPECT_NE(TrackName(), built.back());
            EXPECT_EQ(std::count(own.begin(), own.end(), TrackName()), 1);
            built.push_back(TrackName());
        }
        handler->currentLevelIndex = 4;
        handler->InitializeLevel();
        // The boss level draws from the round's separate boss list, which holds one track.
        EXPECT_EQ(TrackName(), "Keep");

        handler->currentRoundIndex = 1;  // no tracks of its own
        handler->currentLevelIndex = 0;
        handler->InitializeLevel();
        // A result of 0 means the name begins with Track, the prefix of the game's list without
        // bosses; BossTrack0 would fail this check.
        EXPECT_EQ(TrackName().rfind("Track", 0), 0u) << TrackName();
    }
}

TEST_F(GameFlowTest, MilestoneRewardsDropOnlyOnTheFifthLevelOfRoundsOneThreeAndFive) {
    MakeRounds(6, 5);
    MakeGameScene();
    engine::SceneObject* chest = World().CreateObject("Chest", &World().TemplateStore());
    auto* rewards = Make("LevelRewardManager")->AddComponent<game::LevelRewardManager>();
    // The keys count levels from one across rounds of five: round index 1, level index 4 is level
    // 1 * 5 + 5 = 10, and the same level of rounds 3 and 5 is 20 and 30.
    rewards->milestoneLevels[10] = engine::Ref<engine::SceneObject>(chest);
    rewards->milestoneLevels[20] = engine::Ref<engine::SceneObject>(chest);
    rewards->milestoneLevels[30] = {};  // designer left it empty
    Frames(1);

    struct Case {
        int round, level;
        bool drops;
    };
    // Covers the fifth level of rounds with and without a milestone, and the level just before a
    // milestone, which must not drop anything.
    const Case cases[] = {{1, 4, true}, {3, 4, true}, {1, 3, false}, {0, 4, false}, {2, 4, false}, {4, 4, false}};
    for (const Case& c : cases) {
        handler->currentRoundIndex = c.round;
        handler->currentLevelIndex = c.level;
        // No frame runs between cases, so replaced tracks pile up in the scene. Counting before
        // and after each call keeps the result independent of them.
        const size_t objects = World().ActiveScene().Objects().size();
        handler->InitializeLevel();
        // The track replaces the old one at the end of the frame; a reward adds one more root.
        const size_t added = World().ActiveScene().Objects().size() - objects;
        EXPECT_EQ(added, c.drops ? 2u : 1u) << "round " << c.round << " level " << c.level;
    }
    engine::SceneObject* dropped = nullptr;
    for (const auto& object : World().ActiveScene().Objects())
        if (object->Name() == "Chest" && !object->IsTemplate()) dropped = object.get();
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->Node().Position(), glm::vec3(0, 0, 5));

    // Round index 5 leads to milestone 30, whose template is empty: the missing reward is logged
    // and the level is still initialized.
    handler->currentRoundIndex = 5;
    handler->currentLevelIndex = 4;
    handler->InitializeLevel();
    EXPECT_TRUE(Log().Contains("LevelRewardManager: the reward template of milestone level 30 is not assigned"));
}

TEST_F(GameFlowTest, AfterTheLastRoundTheLastLevelIsReplayed) {
    MakeRounds(2, 3);
    game::DataPersistenceManager::SaveRound(1);
    game::DataPersistenceManager::SaveLevelToRound(2);
    MakeGameScene();
    Frames(1);
    manager->GameWon();
    // The saved position is now one past the last round index, 1, which is how a finished game is
    // stored.
    EXPECT_EQ(Saved("progress_data"), R"({"round":2,"level":0})");

    manager->AdvanceToNextLevel();
    EXPECT_TRUE(Log().Contains("Game Completed!"));
    EXPECT_EQ(TrackName(), "BossTrack0") << "the last level of the last round has the boss";
    // 100 * 2 + 2 is the reward of round index 1, level index 2, the last level there is.
    EXPECT_FLOAT_EQ(handler->GiveLevel().reward, 202);

    manager->GameWon();  // winning the replay moves nothing
    EXPECT_EQ(Saved("progress_data"), R"({"round":2,"level":0})");
    // The position stays put, but the count of wins still rises: one for the first win and one for
    // the replay.
    EXPECT_EQ(Saved("user_data"), R"({"coin":150,"music":0,"sound":0,"level":2})");
}

}  // namespace
}  // namespace gametest
