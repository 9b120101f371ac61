// The shipped game scene played from just before the final area to the end page: the final
// trigger stops the squad, the level's battle runs (a portal wave and a rocket rain, or the
// boss), and the run ends on the victory page, or on the game-over page once the army is gone.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/HealthComponent.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Pool.h"
#include "game/enemies/BossController.h"
#include "game/flow/GameHandler.h"
#include "game/flow/GameManager.h"
#include "game/squad/MilitaryUnitCommander.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/PlayerController.h"
#include "game/squad/PlayerEquipment.h"
#include "game/stats/PlayerStat.h"
#include "game/squad/SoldierAgent.h"
#include "tests/game/GameContentFixture.h"
#include "tests/game/track/ShippedTrackLists.h"

namespace gametest {
namespace {

class FinalBattleSceneTest : public GameContentFixture {
protected:
    static constexpr float kBeforeFinalArea = 176;  // the final trigger starts at 183.5

    FinalBattleSceneTest() { engine::Platform::Install(World(), engine::PlatformOptions{}); }

    // The game scene on the saved level (on `track` when given, else the one the game picked),
    // played with `soldiers` in the army from just before the final area.
    void PlayFromTheFinalStretch(int level, int soldiers, const std::string& track = "") {
        saves->SetString("progress_data", R"({"round":0,"level":)" + std::to_string(level) + "}");
        engine::EmplaceCurrentService<engine::SceneManager>(World(), *assets).LoadSceneNow(1);
        Frames(3);
        if (!track.empty()) {
            game::GameHandler::Instance()->InitializeTrack(Template(track));
            Frames(1);
        }
        for (game::EventID id : {game::EventID::ShowGameVictoryUIEvent, game::EventID::ShowGameOverUIEvent,
                                 game::EventID::StartBossBattleEvent})
            game::EventDispatcher::Instance().RegisterListener(id, this, [this, id](game::EventParam) {
                heard.push_back({id, engine::Time::Clock().GameTime()});
            });
        manager = game::GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        leader = engine::FindWithTag("Player");
        ASSERT_NE(leader, nullptr);
        army = leader->GetComponent<game::MilitaryUnitManager>();
        if (soldiers > army->TroopCount()) army->AddMultipleSoldiersToMilitary(soldiers - army->TroopCount(), false);
        if (soldiers < army->TroopCount()) army->RemoveMultipleSoldiersFromMilitary(soldiers);
        // Armed as a gate arms the soldiers it adds.
        leader->GetComponent<game::MilitaryUnitCommander>()->PerformEquipFromMilitary(
            *leader->GetComponent<game::PlayerEquipment>()->GetWeaponFactory(),
            leader->GetComponent<game::PlayerStat>()->StatSystem);
        Frames(1);
        manager->StartGame();
        manager->PlayingGame();
        leader->GetComponent<game::HealthComponent>()->SetHealth(float(soldiers));  // as gates would have left it
        leader->Node().SetPosition({0, 0, kBeforeFinalArea});
    }
    // Frames until `until` is heard or `seconds` pass; the farthest the leader got on the way.
    float RunUntil(game::EventID until, float seconds) {
        float farthest = leader->Node().Position().z;
        for (int frame = 0; frame < int(seconds * 60) && !Heard(until); ++frame) {
            Frames(1);
            farthest = std::max(farthest, leader->Node().Position().z);
            if (stoppedAt < 0 && !leader->GetComponent<game::PlayerController>()->IsControlEnabled())
                stoppedAt = engine::Time::Clock().GameTime();
        }
        return farthest;
    }
    bool Heard(game::EventID id) const {
        return std::any_of(heard.begin(), heard.end(), [id](const auto& entry) { return entry.first == id; });
    }
    double HeardAt(game::EventID id) const {
        for (const auto& [event, time] : heard)
            if (event == id) return time;
        return -1;
    }
    size_t ActiveNamed(const std::string& name) {
        size_t count = 0;
        for (const auto& object : World().ActiveScene().Objects())
            count += object->Name() == name && object->ActiveInHierarchy() && !object->IsDestroyed();
        return count;
    }

    game::GameManager* manager = nullptr;
    engine::SceneObject* leader = nullptr;
    game::MilitaryUnitManager* army = nullptr;
    std::vector<std::pair<game::EventID, double>> heard;
    double stoppedAt = -1;
};

class MonsterTrackSceneTest : public FinalBattleSceneTest, public ::testing::WithParamInterface<std::string> {};
class BossTrackSceneTest : public FinalBattleSceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(MonsterTrackSceneTest, TheLevelEndsWithTheWaveAndTheRocketRainOnTheVictoryPage) {
    PlayFromTheFinalStretch(0, 60, GetParam());
    // Up to the battle's start: stopped at the trigger, the wave running.
    RunUntil(game::EventID::ShowGameVictoryUIEvent, 4);
    ASSERT_GT(stoppedAt, 0) << "the final trigger stops the squad";
    EXPECT_EQ(Log().Count("Check is here"), 1u);
    EXPECT_GT(ActiveNamed("Imp") + ActiveNamed("Ogre"), 0u) << "monsters come out of the final portals";

    RunUntil(game::EventID::ShowGameVictoryUIEvent, 3.5f);  // 7.5 s in: the wave is over
    EXPECT_GT(ActiveNamed("Rocket"), 0u) << "rockets fall once the wave's time is up";
    const float farthest = RunUntil(game::EventID::ShowGameVictoryUIEvent, 20);
    EXPECT_LT(farthest, 185) << "nobody walks past the final area";
    ASSERT_TRUE(Heard(game::EventID::ShowGameVictoryUIEvent));
    EXPECT_FALSE(Heard(game::EventID::ShowGameOverUIEvent));
    EXPECT_EQ(manager->ActiveState, game::GameState::Won);
    // 1 s to the battle, 5 s of wave, 5 s of rockets, 1 s to the page.
    EXPECT_NEAR(HeardAt(game::EventID::ShowGameVictoryUIEvent) - stoppedAt, 12, 0.2);
    EXPECT_EQ(saves->GetString("progress_data"), R"({"round":0,"level":1})");
}

TEST_P(BossTrackSceneTest, TheLevelEndsWithTheBossesDeathOnTheVictoryPage) {
    PlayFromTheFinalStretch(4, 60, GetParam());
    RunUntil(game::EventID::StartBossBattleEvent, 4);
    ASSERT_TRUE(Heard(game::EventID::StartBossBattleEvent));
    EXPECT_NEAR(HeardAt(game::EventID::StartBossBattleEvent) - stoppedAt, 1, 0.05);
    engine::SceneObject* boss = engine::FindWithTag("BossEnemy");
    ASSERT_NE(boss, nullptr) << "the boss is there when its battle starts";
    game::Pool* pool = nullptr;
    EXPECT_FALSE(game::Pool::GetPoolByInstance(*boss, pool)) << "a fresh copy";
    EXPECT_EQ(Log().Count("Check is here"), 0u);
    EXPECT_EQ(ActiveNamed("Rocket"), 0u);
    // Sixty recruits with rifles, far weaker than a squad that reached the boss: a boss they can
    // shoot down in a few seconds.
    Frames(2);
    boss->GetComponent<game::HealthComponent>()->SetMaxHealth(4000);
    boss->GetComponent<game::HealthComponent>()->Refresh();

    const float farthest = RunUntil(game::EventID::ShowGameVictoryUIEvent, 40);
    EXPECT_LT(farthest, 185);
    ASSERT_TRUE(Heard(game::EventID::ShowGameVictoryUIEvent))
        << "state " << int(manager->ActiveState) << ", soldiers " << army->TroopCount() << ", boss health "
        << (engine::FindWithTag("BossEnemy") ? engine::FindWithTag("BossEnemy")->GetComponent<game::HealthComponent>()->Health() : -1.0f);
    EXPECT_EQ(manager->ActiveState, game::GameState::Won);
    EXPECT_EQ(saves->GetString("progress_data"), R"({"round":1,"level":0})");
}

// The boss walks up to the squad's front row and strikes from there; its hits thin the crowd
// from the back, so the squad never shows more soldiers than the number over it.
TEST_P(BossTrackSceneTest, TheBossStopsAtTheFrontRowAndItsHitsThinTheCrowdToTheCount) {
    PlayFromTheFinalStretch(4, 60, GetParam());
    RunUntil(game::EventID::StartBossBattleEvent, 4);
    engine::SceneObject* boss = engine::FindWithTag("BossEnemy");
    ASSERT_NE(boss, nullptr);
    Frames(2);  // the boss takes its health from the level as it starts
    auto* bossHealth = boss->GetComponent<game::HealthComponent>();
    bossHealth->SetMaxHealth(1e6f);  // a boss the squad cannot shoot down: the fight runs to the end
    bossHealth->Refresh();
    boss->GetComponent<game::BossController>()->atk = 10;  // and one that ends it within the test
    const float bossRadius = boss->GetComponent<engine::CapsuleCollider>()->Radius();
    const engine::Ref<engine::SceneObject> bossAlive(boss);
    const auto* count = leader->GetComponent<game::HealthComponent>();
    float closest = 1e9f;
    float frontRow = -1e9f;
    int fewestShown = army->TroopCount();
    for (int frame = 0; frame < 60 * 40 && !Heard(game::EventID::ShowGameOverUIEvent); ++frame) {
        Frames(1);
        ASSERT_LE(float(army->TroopCount()), std::max(count->Health(), 0.0f)) << "frame " << frame;
        fewestShown = std::min(fewestShown, army->TroopCount());
        if (const engine::SceneObject* standing = bossAlive.Get())
            closest = std::min(closest, standing->Node().Position().z - bossRadius);
        if (engine::Time::Clock().GameTime() - HeardAt(game::EventID::StartBossBattleEvent) > 4 || army->TroopCount() == 0) continue;
        for (const auto& soldier : army->TroopsList) frontRow = std::max(frontRow, soldier->Node().Position().z);
    }
    EXPECT_TRUE(Heard(game::EventID::ShowGameOverUIEvent))
        << "the boss's hits wear the army away; left: " << army->TroopCount() << " under " << count->Health() << ", state "
        << int(manager->ActiveState);
    EXPECT_LT(fewestShown, 50) << "the boss's hits took soldiers off the crowd";
    EXPECT_GT(closest, frontRow + 0.3f) << "the boss stays out of the formation";
    EXPECT_LT(closest, frontRow + 2.5f) << "and comes right up to it";
}

TEST_F(FinalBattleSceneTest, AnArmyOverrunInTheFinalBattleEndsOnTheGameOverPage) {
    PlayFromTheFinalStretch(0, 1);
    RunUntil(game::EventID::ShowGameOverUIEvent, 15);
    ASSERT_TRUE(Heard(game::EventID::ShowGameOverUIEvent));
    EXPECT_EQ(manager->ActiveState, game::GameState::Over);
    EXPECT_EQ(army->TroopCount(), 0);
    EXPECT_FALSE(Heard(game::EventID::ShowGameVictoryUIEvent));

    // The monster battle's rocket rain still runs out on the game-over page; a lost run stays
    // lost and saves no progress.
    const std::string progress = saves->GetString("progress_data");
    Step(12);
    EXPECT_EQ(manager->ActiveState, game::GameState::Over);
    EXPECT_FALSE(Heard(game::EventID::ShowGameVictoryUIEvent));
    EXPECT_EQ(saves->GetString("progress_data"), progress);
}

INSTANTIATE_TEST_SUITE_P(Shipped, MonsterTrackSceneTest, ::testing::ValuesIn(ShippedTrackPaths(false)), TrackParamName);
INSTANTIATE_TEST_SUITE_P(Shipped, BossTrackSceneTest, ::testing::ValuesIn(ShippedTrackPaths(true)), TrackParamName);

}  // namespace
}  // namespace gametest
