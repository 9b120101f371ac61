/*
 * Plays the arrival at a level's final area on a small hand-built scene and checks which battle
 * starts, when it starts and when it ends. The fixture wires up the leader, the trigger volume, a
 * portal spawner and the listeners. The timing tests then choose a level record, move the leader
 * into the volume and let simulated time run. Results are read from the log, the count of active
 * monsters, the boss-start counter and the recorded completion times. The battle is prepared
 * before the leader enters, because the entry starts the one the director holds.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/GameEventManager.h"
#include "game/core/EventDispatcher.h"
#include "game/enemies/PortalSpawnManager.h"
#include "game/flow/BossBattle.h"
#include "game/flow/EnemyBattle.h"
#include "game/flow/FinalMissionDirector.h"
#include "tests/game/flow/GameFlowFixture.h"

namespace gametest {
namespace {

// A round of a monster level and a boss level, a leader that can enter trigger volumes, and a
// final area at z = 20 whose spawn manager opens portals ahead of it.
class FinalMissionDirectorTest : public GameFlowFixture {
protected:
    FinalMissionDirectorTest() {
        // The rounds must exist before MakeGameScene, which hands them to the handler. One round
        // of two levels gives level index 0 without a boss and index 1 with one.
        MakeRounds(1, 2);
        MakeGameScene();
        leader->AddComponent<engine::PhysicsBody>();
        leader->AddComponent<engine::BoxCollider>()->SetTrigger(true);
        // A soldier of the army: its volume enters with the leader's.
        Make("Soldier", leader)->AddComponent<engine::BoxCollider>();

        hub = Make("GameEventManager")->AddComponent<game::GameEventManager>();
        // Keeping the times instead of a counter lets a test check both how often a battle
        // completed and how long after arrival.
        hub->BattleEvent.EnemyBattleCompletedEvent.Subscribe(this, [this] { completedAt.push_back(Now()); });
        game::EventDispatcher::Instance().RegisterListener(game::EventID::StartBossBattleEvent, this,
                                                           [this](game::EventParam) { ++bossStarts; });

        imp = World().CreateObject("Imp", &World().TemplateStore());
        portal = World().CreateObject("Portal", &World().TemplateStore());
        impData.entityTemplate = engine::Ref<engine::SceneObject>(imp);
        portalData.entityTemplate = engine::Ref<engine::SceneObject>(portal);

        area = Make("FinalArea");
        area->Node().SetPosition({0, 0, 20});
        auto* volume = area->AddComponent<engine::BoxCollider>();
        volume->SetTrigger(true);
        volume->SetSize({10, 2, 2});
        director = area->AddComponent<game::FinalMissionDirector>();
        engine::SceneObject* gate = Make("Portals", area);
        // The object stays inactive while its spawn point, portal and enemy lists are filled, so
        // the spawner first becomes active with its data in place.
        gate->SetActive(false);
        portals = gate->AddComponent<game::PortalSpawnManager>();
        engine::SceneObject* point = Make("Point", gate);
        point->Node().SetPosition({0, 0, 30});
        portals->spawnPoints.emplace_back(point);
        portals->portals.emplace_back(&portalData);
        portals->enemies.emplace_back(&impData);
        gate->SetActive(true);
        director->spawnSystem = engine::Ref<game::EntitySpawnManager>(portals);
        Frames(1);
    }
    double Now() { return engine::Time::Clock().GameTime(); }
    void PrepareLevel(int levelIndex) {
        // The index has to be set first: the director picks its battle from the handler's current
        // level.
        handler->currentLevelIndex = levelIndex;
        director->InitializeFinalMission();
    }
    // Into the final area, off the middle of the track, and one physics step for the contact.
    void EnterArea() {
        // The volume is 10 wide, so x = 1.5 is well inside its -5 to 5 span, yet far enough from 0
        // to show whether the squad gets lined up.
        leader->Node().SetPosition({1.5f, 0, 20});
        Step(0.03f);
    }
    void LeaveArea() {
        leader->Node().SetPosition({1.5f, 0, 0});
        Step(0.03f);
    }
    size_t Monsters() {
        size_t count = 0;
        for (const auto& object : World().ActiveScene().Objects()) count += object->Name() == "Imp" && object->ActiveInHierarchy();
        return count;
    }

    game::GameEventManager* hub = nullptr;
    engine::SceneObject* imp = nullptr;
    engine::SceneObject* portal = nullptr;
    game::EnemyData impData;
    game::PortalData portalData;
    engine::SceneObject* area = nullptr;
    game::FinalMissionDirector* director = nullptr;
    game::PortalSpawnManager* portals = nullptr;
    std::vector<double> completedAt;
    int bossStarts = 0;
};

TEST_F(FinalMissionDirectorTest, TheLevelRecordPicksTheBattle) {
    PrepareLevel(0);
    const auto* monsters = dynamic_cast<const game::EnemyBattle*>(director->battle.get());
    ASSERT_NE(monsters, nullptr);
    EXPECT_EQ(monsters->Duration(), 5);
    EXPECT_EQ(monsters->SpawnInterval(), 0.2f);
    PrepareLevel(1);
    EXPECT_NE(dynamic_cast<const game::BossBattle*>(director->battle.get()), nullptr);
}

TEST_F(FinalMissionDirectorTest, TheLeaderIsStoppedAndTheMonsterBattleRunsFromOneToSixSecondsAfterArrival) {
    PrepareLevel(0);
    // Starting play turns the leader's control on, so finding it off after the entry shows that
    // the trigger did it.
    manager->PlayingGame();
    EnterArea();
    auto* controller = leader->GetComponent<game::PlayerController>();
    EXPECT_FALSE(controller->IsControlEnabled());
    EXPECT_EQ(leader->Node().Position().x, 0) << "lined up on the middle of the track";
    const double arrived = Now();

    // Just short of the one-second delay nothing may have started; the next step brings the total
    // to 1.05 s, when the battle is running and the first monster is out.
    Step(0.9f);
    EXPECT_EQ(Log().Count("Check is here"), 0u);
    EXPECT_EQ(Monsters(), 0u);
    Step(0.15f);
    EXPECT_EQ(Log().Count("Check is here"), 1u) << "once for the leader, not for each soldier";
    EXPECT_GE(Monsters(), 1u);

    // The total is now 6.15 s after arrival, past the expected end at 1 s of delay plus 5 s of
    // battle.
    Step(5.1f);
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_NEAR(completedAt[0] - arrived, 6.0, 0.05);
    EXPECT_GT(Monsters(), 0u) << "the battle is timed; monsters still standing do not hold it up";
}

TEST_F(FinalMissionDirectorTest, EachEntryStartsTheBattleAgainOneSecondLater) {
    PrepareLevel(0);
    EnterArea();
    // The second entry comes before the first one's delay has run out, so both starts are pending
    // at once.
    Step(0.4f);
    LeaveArea();
    EnterArea();
    EXPECT_EQ(leader->Node().Position().x, 0) << "the second entry lines the squad up again";
    // About 1.01 s have passed since the first entry (0.4 + 0.03 + 0.03 + 0.55) but 0.55 s since
    // the second, so one battle has started.
    Step(0.55f);
    EXPECT_EQ(Log().Count("Check is here"), 1u);
    Step(0.5f);
    EXPECT_EQ(Log().Count("Check is here"), 2u);
    // Long enough for both battles to run their 5 s. They overlap, and each reports its own
    // completion.
    Step(6);
    EXPECT_EQ(completedAt.size(), 2u);
}

TEST_F(FinalMissionDirectorTest, ABossBattleIsStartedButNeverEnded) {
    PrepareLevel(1);
    EnterArea();
    Step(1.05f);
    EXPECT_EQ(bossStarts, 1);
    EXPECT_EQ(Log().Count("Check is here"), 0u);
    // Twice the monster battle's length passes without a completion event, so code waiting for
    // that event must not rely on it in a boss level.
    Step(10);
    EXPECT_TRUE(completedAt.empty());
}

TEST_F(FinalMissionDirectorTest, OtherBodiesAreIgnored) {
    PrepareLevel(0);
    engine::SceneObject* stray = Make("Stray");
    stray->AddComponent<engine::PhysicsBody>();
    stray->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    stray->Node().SetPosition({0, 0, 20});
    // Goes beyond the one-second delay, so a battle wrongly triggered by the stray body would
    // already show.
    Step(1.5f);
    EXPECT_EQ(Log().Count("Check is here"), 0u);
    EXPECT_EQ(Monsters(), 0u);
}

TEST_F(FinalMissionDirectorTest, PlayBeginningPreparesTheBattleThroughTheLevelDirector) {
    engine::SceneObject* track = Make("Track");
    track->SetActive(false);
    auto* levelDirector = track->AddComponent<game::LevelDirector>();
    // The area must be under the track before the track is activated, or the level director would
    // not find it.
    area->Node().SetParent(&track->Node(), true);
    track->SetActive(true);  // the director finds the final area when it is created
    // Creating the objects does not choose a battle; it is still empty until the level director is
    // initialized.
    EXPECT_EQ(director->battle, nullptr);
    levelDirector->Initialize();
    EXPECT_NE(director->battle, nullptr);
}

}  // namespace
}  // namespace gametest
