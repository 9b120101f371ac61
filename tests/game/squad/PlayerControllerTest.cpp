// The leader as players meet it: the shipped leader, gates and dummies in a small scene, driven
// by scripted pointer input through the real frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/HealthComponent.h"
#include "game/flow/GameManager.h"
#include "game/combat/DamageInfo.h"
#include "game/squad/GunFactory.h"
#include "game/squad/MilitaryUnitCommander.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/SoldierAgent.h"
#include "game/squad/SoldierAnimatorComponent.h"
#include "game/stats/PlayerStat.h"
#include "game/squad/PlayerController.h"
#include "game/squad/PlayerHUD.h"
#include "game/squad/SwipeController.h"
#include "game/stats/GameData.h"
#include "game/track/Addition.h"
#include "game/track/Division.h"
#include "game/track/Gate.h"
#include "game/track/Multiplication.h"
#include "game/track/OperatorGate.h"
#include "game/track/PowerUpGate.h"
#include "game/track/Subtraction.h"
#include "game/ui/SoundManager.h"
#include "game/ui/TextMeshFlying.h"
#include "tests/game/squad/LeaderScene.h"

namespace gametest {
namespace {

using game::OperatorType;

// The four pointers are borrowed from the leader and looked up once. Tests that reload the level
// or refresh the squad go on using them, so they rely on the leader keeping the same components
// throughout a test.
class PlayerControllerTest : public LeaderSceneFixture {
protected:
    // Runs after the base fixture's constructor, which must already have set `leader`, because it
    // is dereferenced here.
    PlayerControllerTest() {
        controller = leader->GetComponent<game::PlayerController>();
        army = leader->GetComponent<game::MilitaryUnitManager>();
        hud = leader->GetComponent<game::PlayerHUD>();
        body = leader->GetComponent<engine::PhysicsBody>();
    }

    // A gate across the whole track, its operand fixed (the draw's limits are both the operand).
    engine::SceneObject* PlaceGate(OperatorType type, float operand, float z) {
        engine::SceneObject* assembly = Spawn("templates/track/GateSingle.json", {0, 0, z});
        Frames(1);  // the gate's own set-up draws an operand; replace it
        auto* gate = assembly->GetComponentInChildren<game::Gate>();
        auto strategy = std::make_unique<game::OperatorGate>(type);
        strategy->SetOperatorStrategy(MakeOperator(type, operand));
        // The gate takes ownership and `strategy` is empty afterwards. The caller gets the
        // assembly back, because that is the object a passed gate switches off and the one to
        // destroy between cases.
        gate->SetGateStrategy(std::move(strategy));
        return assembly;
    }

    static std::unique_ptr<game::IOperator> MakeOperator(OperatorType type, float operand) {
        switch (type) {
            case OperatorType::Add: return std::make_unique<game::Addition>(operand, operand, 2);
            case OperatorType::Multiply: return std::make_unique<game::Multiplication>(operand, operand, 2);
            case OperatorType::Subtract: return std::make_unique<game::Subtraction>(operand, operand, 2);
            case OperatorType::Divide: return std::make_unique<game::Division>(operand, operand, 2);
        }
        // Reached only for a value outside the four cases, so a new operator type needs its own
        // case here or the gate gets no operator.
        return nullptr;
    }

    // The floating text the last gate left, if one is still rising.
    std::string FloatingText() {
        std::vector<game::TextMeshFlying*> texts;
        engine::FindObjectsOfType(texts);
        // The null test on the title comes before it is read. No text and a text without a title
        // both give "", so a test that expects "" is asking that nothing readable was left behind.
        return texts.empty() || !texts.back()->textTitle ? "" : texts.back()->textTitle->text;
    }

    // Counts over the mixer's whole event log, so the number only grows while that log is kept.
    // Tests compare running totals, such as 1 and then 5, and a total that stays put means no new
    // volley.
    size_t ShotSounds() {
        // The cast is unchecked: the test world must run on the silent mixer, whose event log is
        // what makes sounds countable.
        auto& mixer = static_cast<engine::SilentMixer&>(engine::AudioSystem::Of(World()).GetMixer());
        size_t plays = 0;
        for (const engine::MixerEvent& event : mixer.Events())
            plays += event.kind == engine::MixerEventKind::Play && event.clip == controller->shootClip;
        return plays;
    }

    // A snapshot in the order of TroopsList with empty entries left out. Index i matches the
    // formation place i only while the list has no gaps, and the list has to be fetched again
    // after the army is rebuilt.
    std::vector<game::SoldierAgent*> Soldiers() {
        std::vector<game::SoldierAgent*> soldiers;
        for (const auto& soldier : army->TroopsList)
            if (soldier) soldiers.push_back(soldier.Get());
        return soldiers;
    }
    // Every soldier holds a gun model in its hand and can fire.
    ::testing::AssertionResult AllArmed() {
        for (game::SoldierAgent* soldier : Soldiers()) {
            const engine::SceneObject* hand = soldier->hand.Get();
            if (!soldier->gun || !hand || hand->Node().ChildCount() == 0)
                return ::testing::AssertionFailure() << soldier->Owner().Name() << " is unarmed";
        }
        // An empty army also ends up here, so tests check the troop count next to this to make the
        // result mean something.
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult AllIn(game::SoldierState state, bool searching) {
        for (game::SoldierAgent* soldier : Soldiers()) {
            if (soldier->soldierAnimatorComponent->ActiveStateName != state)
                return ::testing::AssertionFailure() << soldier->Owner().Name() << " is in state "
                                                     << int(soldier->soldierAnimatorComponent->ActiveStateName);
            // `searching` says whether a battle routine must exist. The comparison is true exactly
            // on a mismatch: no routine although a search is expected, or a routine although none
            // is.
            if (soldier->battleRoutine.IsNull() == searching)
                return ::testing::AssertionFailure() << soldier->Owner().Name()
                                                     << (searching ? " is not searching" : " is still searching");
        }
        return ::testing::AssertionSuccess();
    }
    // Where soldier `i` stands on the running spiral, local to the army.
    glm::vec3 SpiralPlace(int i) {
        // The commander's `radius` serves as the angle in radians between neighbours, and the
        // distance grows with the square root of the index. Soldier 0 stands in the centre, and
        // soldier 4 is twice as far out as soldier 1, since the root of 4 is 2.
        const auto* commander = leader->GetComponent<game::MilitaryUnitCommander>();
        const float theta = commander->radius * float(i);
        const float r = std::sqrt(float(i)) * commander->distanceFactor;
        return {r * std::cos(theta), 0, r * std::sin(theta)};
    }
    bool CountShown() { return hud->healthTxt->Owner().ActiveInHierarchy(); }

    game::PlayerController* controller = nullptr;
    game::MilitaryUnitManager* army = nullptr;
    game::PlayerHUD* hud = nullptr;
    engine::PhysicsBody* body = nullptr;
};

TEST_F(PlayerControllerTest, StartUpBuildsTheArmyFromTheStatsAndWaitsFacingTheCamera) {
    EXPECT_EQ(army->TroopCount(), 3) << "the army-size stat of upgrade level 0";
    EXPECT_EQ(hud->Shown(), "3");
    EXPECT_FALSE(controller->IsControlEnabled());
    // The camera side is -z. EnableControl turns the leader to +z, the way the squad marches, and
    // later tests tell the two by the sign of this component.
    EXPECT_NEAR(leader->Node().Forward().z, -1, 1e-5);
    ASSERT_NE(controller->AttackTimer(), nullptr) << "the rifle is a generic gun: the squad has a volley rhythm";
    EXPECT_FLOAT_EQ(controller->AttackTimer()->InitialTime(), 0.25f);

    // The exact comparison below is deliberate: with control off the leader must not move at all,
    // so there is no rounding to allow for.
    Step(0.5f);
    EXPECT_EQ(leader->Node().Position(), glm::vec3(0)) << "nothing moves before the run starts";
}

// All cases share one scene, so each one reloads the level, tops the army up, passes a single gate
// and then clears that gate away. The expected army is the truncated result held at 1 or more: 3 -
// 10 gives -7, which leaves one soldier.
TEST_F(PlayerControllerTest, GatesChangeTheArmyByTheirResultTruncatedAndNeverBelowOne) {
    struct Case {
        OperatorType type;
        float operand;
        int startArmy;
        int army;          // after the gate
        std::string hud;   // what the number over the squad ends on
        std::string label;
    };
    const Case cases[] = {
        {OperatorType::Multiply, 3, 3, 9, "9", "x3"},
        {OperatorType::Add, 25, 3, 28, "28", "+25"},
        {OperatorType::Subtract, 10, 3, 1, "1", "-10"},  // shows -7 first, then the count
        {OperatorType::Divide, 2, 7, 3, "3", ":2"},      // 7 / 2 = 3.5, truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        manager->AdvanceToReloadLevel();  // squad back at the origin, army rebuilt
        // The reload leaves 3 soldiers and this line can only add, so a case may not start below
        // 3. The division case adds 7 - 3 = 4, and the others add none.
        if (c.startArmy > army->TroopCount()) army->AddMultipleSoldiersToMilitary(c.startArmy - army->TroopCount(), true);
        ASSERT_EQ(army->TroopCount(), c.startArmy);
        engine::SceneObject* gate = PlaceGate(c.type, c.operand, 4);
        manager->PlayingGame();
        // One second of marching carries the leader well past z = 4, so the gate has been met and
        // the HUD has settled before anything is checked.
        Step(1.0f);

        EXPECT_FALSE(gate->ActiveSelf()) << "a passed gate's assembly switches off";
        EXPECT_EQ(army->TroopCount(), c.army);
        EXPECT_EQ(hud->Shown(), c.hud);
        EXPECT_EQ(FloatingText(), c.label);
        EXPECT_TRUE(AllArmed()) << "soldiers a gate adds are armed";
        // Ends the run before the next case reloads the level. The gate is then destroyed so that
        // the next squad meets only its own.
        manager->GameOver();
        engine::Destroy(*gate);
    }
}

TEST_F(PlayerControllerTest, APowerUpGateChangesNothingAndShowsNoText) {
    engine::SceneObject* assembly = Spawn("templates/track/GateSingle.json", {0, 0, 4});
    // The set-up frame has to pass before the strategy is replaced, or the gate's own draw would
    // overwrite the power-up.
    Frames(1);
    assembly->GetComponentInChildren<game::Gate>()->SetGateStrategy(
        std::make_unique<game::PowerUpGate>(OperatorType::Add, 10, 10));
    manager->PlayingGame();
    Step(1.0f);
    // Without this check the unchanged army below would prove nothing, since a squad that never
    // reached the gate would look the same.
    EXPECT_GT(leader->Node().Position().z, 5) << "the squad went through the gate";
    EXPECT_EQ(army->TroopCount(), 3);
    EXPECT_EQ(hud->Shown(), "3");
    EXPECT_EQ(FloatingText(), "");
    // The gate must also pass without a log line that mentions it, so each captured line is
    // searched.
    for (const std::string& line : Log().CapturedTexts()) EXPECT_EQ(line.find("PowerUpGate"), std::string::npos) << line;
}

// The army of 3 grows by 12 to 15, which forces the pool to create soldiers. Those must get a gun
// just as reused ones do.
TEST_F(PlayerControllerTest, SoldiersNewToThePoolJoinARebuiltArmyArmed) {
    army->AddMultipleSoldiersToMilitary(12, true);  // more than the pool has ever made
    EXPECT_EQ(army->TroopCount(), 15);
    EXPECT_TRUE(AllArmed());
}

TEST_F(PlayerControllerTest, TheHudFollowsTheGateResultBeforeTheArmyCatchesUp) {
    manager->PlayingGame();
    std::vector<std::string> shown;
    // Subscribed once the run has started and before the gate exists, so the first entry recorded
    // is the gate's own result. The list keeps every health value in order, where the HUD alone
    // would show only the last.
    leader->GetComponent<game::HealthComponent>()->OnHealthChange().Subscribe(
        this, [this, &shown] { shown.push_back(engine::FormatFloat(leader->GetComponent<game::HealthComponent>()->Health())); });
    PlaceGate(OperatorType::Subtract, 10, 4);
    Step(1.0f);
    ASSERT_FALSE(shown.empty());
    // 3 - 10 = -7 is announced as it is, and the count of the one soldier left replaces it
    // afterwards.
    EXPECT_EQ(shown.front(), "-7");
    EXPECT_EQ(shown.back(), "1");
}

TEST_F(PlayerControllerTest, SwipesSteerAtTheDifferenceTimesTheSpeedOutsideTheDeadZone) {
    manager->PlayingGame();
    // With no forward speed the leader stays in place, and the sideways velocity is the only thing
    // the swipe can change.
    controller->verticleSpeed = 0;
    PointerDown({540, 400});
    Frames(2);
    PointerMove({541, 400});  // 1/1080 of the width: inside the dead zone of 0.002
    Frames(3);
    EXPECT_EQ(body->velocity.x, 0);

    // The step clears the dead zone whether it is measured from the first touch (4/1080, about
    // 0.0037) or from a trailing point that has already reached 541 (3/1080, about 0.0028).
    PointerMove({544, 400});  // a little over it
    Frames(2);
    // Confirms that the input really is outside the dead zone, so that the product checked next is
    // the steering rule and not a zero.
    EXPECT_GT(swipe->inputSpeed, swipe->swiperStopTolerance);
    EXPECT_FLOAT_EQ(body->velocity.x, swipe->inputSpeed * controller->horizontalSpeed);
    EXPECT_GT(body->velocity.x, 0) << "right is +x";

    Step(1.0f);  // the finger holds still: the trailing point catches up
    EXPECT_EQ(body->velocity.x, 0);
    PointerUp({544, 400});
    Frames(1);
    EXPECT_EQ(body->velocity.x, 0);
}

// The operands make any contact with the wrong gate visible: the left gate gives 3 x 4 = 12, while
// subtracting 20 on the right would bring the army down to 1.
TEST_F(PlayerControllerTest, AScriptedSwipeTakesTheSquadThroughTheLeftGateOfAPair) {
    engine::SceneObject* pair = Spawn("templates/track/GatePair.json", {0, 0, 9});
    Frames(1);
    std::vector<game::Gate*> gates;
    pair->GetComponentsInChildren(gates);
    ASSERT_EQ(gates.size(), 2u);
    for (game::Gate* gate : gates) {
        // The side is taken from the gate's position and not from its place in the list, so the
        // test does not depend on the order of the children in the template.
        const bool left = gate->Node().Position().x < 0;
        auto strategy = std::make_unique<game::OperatorGate>(left ? OperatorType::Multiply : OperatorType::Subtract);
        strategy->SetOperatorStrategy(MakeOperator(left ? OperatorType::Multiply : OperatorType::Subtract, left ? 4.0f : 20.0f));
        gate->SetGateStrategy(std::move(strategy));
    }
    manager->PlayingGame();
    Swipe({540, 400}, {300, 400}, 0.3f);
    Step(1.2f);

    EXPECT_LT(leader->Node().Position().x, -0.6f) << "the gate detector is clear of the right gate";
    EXPECT_EQ(army->TroopCount(), 12);
    EXPECT_EQ(hud->Shown(), "12");
    EXPECT_FALSE(pair->ActiveSelf()) << "both gates of the pair are spent";
}

// One volley plays one shot sound however many soldiers fire, which is why a squad of three counts
// 1 at first and not 3.
TEST_F(PlayerControllerTest, VolleysFireWhileSomethingIsInTheSensorAndStopAfter) {
    manager->PlayingGame();
    controller->verticleSpeed = 0;
    engine::SceneObject* dummy = Spawn("templates/props/TargetDummy.json", {0, 0, 12});
    // Enough health to outlast every volley here, so the dummy stays in the sensor until the test
    // switches it off.
    dummy->GetComponent<game::HealthComponent>()->health = 1e6f;
    Frames(2);
    EXPECT_TRUE(controller->IsInAttackRange());
    EXPECT_EQ(ShotSounds(), 1u) << "the first volley fires on the step something enters range";

    // At 60 frames a second this is 66 frames. Four countdowns of 15 or 16 frames take 60 or 64
    // and fit, while a fifth would need at least 75, so the total is 1 + 4 = 5.
    Step(1.1f);  // four more volleys at 0.25 s (the countdown ticks by whole frames)
    EXPECT_EQ(ShotSounds(), 5u);
    EXPECT_LT(dummy->GetComponent<game::HealthComponent>()->health, 1e6f) << "the bullets hit";

    dummy->SetActive(false);
    // A full second spans about four volley intervals, so a rhythm still running would show up in
    // the count.
    Step(1.0f);
    EXPECT_FALSE(controller->IsInAttackRange());
    EXPECT_EQ(ShotSounds(), 5u);
}

// The dummy stands where the volley test finds it in range, and the pointer moves a third of the
// width, far over the dead zone. Only the missing playing state can therefore hold back steering,
// sensing and firing.
TEST_F(PlayerControllerTest, OutsidePlayingTheLeaderNeitherSteersSensesNorFires) {
    controller->EnableControl();  // control alone is not enough
    Spawn("templates/props/TargetDummy.json", {0, 0, 12});
    PointerDown({540, 400});
    Frames(2);
    PointerMove({900, 400});
    Step(0.5f);
    EXPECT_EQ(body->velocity, glm::vec3(0));
    EXPECT_FALSE(controller->IsInAttackRange());
    EXPECT_EQ(ShotSounds(), 0u);
}

TEST_F(PlayerControllerTest, VictoryStopsTheSquadSearchingAndDancesRefreshRebuildsAtTheOrigin) {
    manager->PlayingGame();
    Step(0.5f);
    controller->Victory();
    // Read before Refresh so that the march is proven: a leader that had never left the origin
    // would pass the position check below for free.
    const glm::vec3 before = leader->Node().Position();
    EXPECT_GT(before.z, 3) << "the leader marched";
    controller->Refresh(glm::vec3(0));
    EXPECT_EQ(leader->Node().Position(), glm::vec3(0));
    EXPECT_EQ(body->velocity, glm::vec3(0));
    EXPECT_EQ(army->TroopCount(), 3);
    EXPECT_NEAR(leader->Node().Forward().z, -1, 1e-5);
}

TEST_F(PlayerControllerTest, EnableControlSteersShowsAndRefreshesTheHudAndSendsTheSquadSearching) {
    // A formation still running would go on moving the soldier that is displaced below and blur
    // what EnableControl itself does.
    Step(game::MilitaryUnitCommander::kFormationDuration + 0.05f);  // the start-up formation is done
    // Sets the HUD apart from the real army of 3, so that the refresh to "3" can be seen.
    leader->GetComponent<game::HealthComponent>()->SetHealth(7);
    ASSERT_EQ(hud->Shown(), "7");
    // Pushed off its place on purpose: only a newly laid formation can bring soldier 1 back to the
    // spiral.
    Soldiers()[1]->Node().SetLocalPosition({5, 0, 5});

    controller->EnableControl();
    EXPECT_TRUE(controller->IsControlEnabled());
    EXPECT_TRUE(CountShown());
    EXPECT_EQ(hud->Shown(), "3") << "refreshed from the army-size stat";
    EXPECT_NEAR(leader->Node().Forward().z, 1, 1e-5);
    // Checked with no frame in between, so the move state and the search must both be set by the
    // call itself.
    EXPECT_TRUE(AllIn(game::SoldierState::Move, true));
    Step(game::MilitaryUnitCommander::kFormationDuration + 0.05f);
    const glm::vec3 place = Soldiers()[1]->Node().LocalPosition();
    EXPECT_NEAR(glm::distance(place, SpiralPlace(1)), 0, 1e-3f) << "the formation is laid again";
}

// The velocities are written by hand and checked without running a frame, so it is DisableControl
// that clears them and not a later physics step.
TEST_F(PlayerControllerTest, DisableControlStopsTheLeaderHidesTheHudAndIdlesTheSquad) {
    controller->EnableControl();
    body->velocity = {3, 0, 9};
    body->angularVelocity = {0, 1, 0};

    controller->DisableControl();
    EXPECT_FALSE(controller->IsControlEnabled());
    EXPECT_EQ(body->velocity, glm::vec3(0));
    EXPECT_EQ(body->angularVelocity, glm::vec3(0));
    EXPECT_FALSE(CountShown());
    EXPECT_NEAR(leader->Node().Forward().z, -1, 1e-5);
    EXPECT_TRUE(AllIn(game::SoldierState::Idle, false));
}

// Unlike DisableControl, Victory leaves control enabled, so a caller that wants the leader to stop
// steering has to turn it off separately.
TEST_F(PlayerControllerTest, VictoryStopsTheSearchesAndDancesLeavingSteeringAlone) {
    controller->EnableControl();
    controller->Victory();
    EXPECT_TRUE(AllIn(game::SoldierState::Dance, false));
    EXPECT_TRUE(controller->IsControlEnabled());
}

TEST_F(PlayerControllerTest, StartBattleStopsSteeringCentresTheLeaderAndLinesTheSquadUp) {
    manager->PlayingGame();
    // Off centre on purpose: StartBattle must bring x from 2.5 to 0 and keep z at 4, without
    // taking over the x of 1 from the battle position.
    leader->Node().SetPosition({2.5f, 0, 4});
    body->velocity = {3, 0, 9};
    body->angularVelocity = {0, 1, 0};

    controller->StartBattle({1, 0, 30});
    EXPECT_FALSE(controller->IsControlEnabled());
    EXPECT_EQ(body->velocity, glm::vec3(0));
    EXPECT_EQ(body->angularVelocity, glm::vec3(0));
    EXPECT_EQ(leader->Node().Position(), glm::vec3(0, 0, 4));

    Step(0.7f);  // a soldier's walk takes 0.6 s
    // The game is still in its playing state here, so only the disabled control keeps the leader
    // from marching on.
    EXPECT_EQ(leader->Node().Position(), glm::vec3(0, 0, 4)) << "steering stays off";
    const auto* commander = leader->GetComponent<game::MilitaryUnitCommander>();
    const std::vector<game::SoldierAgent*> soldiers = Soldiers();
    ASSERT_EQ(soldiers.size(), 3u);
    for (size_t i = 0; i < soldiers.size(); ++i) {
        // Centres a full row on x = 0. In a row of 5, for example, soldier 0 stands two spacings
        // to the left and soldier 2 in the middle. The width comes from soldiersPerRow and not
        // from the head count, so a part-filled row is not centred again.
        const float x = (float(i) - float(commander->soldiersPerRow - 1) * 0.5f) * commander->spacing;
        EXPECT_NEAR(glm::distance(soldiers[i]->GetPosition(), glm::vec3(x, 0, 29)), 0, 1e-3f)
            << "soldier " << i << " in the first row, a unit short of the battle";
    }
}

// Both cases use the same controller in turn. The one without a factory has to come first, because
// it expects the rifle's 0.25 s with a timer that has not run yet.
TEST_F(PlayerControllerTest, SwitchWeaponResetsTheVolleyRhythmToAGenericGunsFireRate) {
    struct Case {
        const char* name;
        const char* factory;  // null: no factory
        float rhythm;     // after the switch; the squad starts with the rifle's 0.25 s
        float remaining;  // a timer that never ran has 0 left
    };
    const Case cases[] = {{"none", nullptr, 0.25f, 0}, {"minigun", "data/weapons/Minigun.json", 0.12f, 0.12f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::GunFactory* factory = c.factory ? assets->FindAsset<game::GunFactory>(c.factory) : nullptr;
        // Catches a weapon asset that failed to load, which would otherwise reach SwitchWeapon as
        // null and test the wrong case.
        ASSERT_EQ(factory == nullptr, c.factory == nullptr);
        controller->SwitchWeapon(factory);
        ASSERT_NE(controller->AttackTimer(), nullptr);
        EXPECT_FLOAT_EQ(controller->AttackTimer()->InitialTime(), c.rhythm);
        // A switch to a generic gun starts the countdown full, with 0.12 s left, so the new gun's
        // first timed volley waits one whole interval.
        EXPECT_FLOAT_EQ(controller->AttackTimer()->Time(), c.remaining);
    }
}

TEST_F(PlayerControllerTest, AnArmySizeUpgradeAddsASoldierAndArmsIt) {
    // The value is the new army size and not an amount to add: 4 against the present 3 brings in
    // one soldier.
    leader->GetComponent<game::PlayerStat>()->ApplyStatUpgrade(game::StatType::ArmySize, 4);
    EXPECT_EQ(army->TroopCount(), 4);
    EXPECT_TRUE(AllArmed());
}

TEST_F(PlayerControllerTest, ALevelUpChangesTheSoldierModelLaysTheFormationAndArms) {
    leader->GetComponent<game::PlayerStat>()->OnLevelUpEvent.Invoke(1);
    // Fetched after the event, because the level-up replaces the soldiers and earlier pointers
    // would belong to the old rank.
    const std::vector<game::SoldierAgent*> soldiers = Soldiers();
    ASSERT_EQ(soldiers.size(), 3u);
    for (game::SoldierAgent* soldier : soldiers) EXPECT_EQ(soldier->Owner().Name(), "Soldier1");
    EXPECT_TRUE(AllArmed());
    Step(game::MilitaryUnitCommander::kFormationDuration + 0.05f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(glm::distance(soldiers[size_t(i)]->Node().LocalPosition(), SpiralPlace(i)), 0, 1e-3f) << i;
}

// Each rank's pool holds a batch of soldiers; a squad that moved up never uses the old ones again.
TEST_F(PlayerControllerTest, ALevelUpLetsTheOldRanksSpareSoldiersGo) {
    // Counts by name across the loaded scenes without looking at the active state, so listed
    // spares count along with soldiers in the army. Objects already marked destroyed are left out.
    const auto named = [this](const std::string& name) {
        int count = 0;
        for (const auto& scene : World().LoadedScenes())
            for (const auto& object : scene->Objects()) count += object->Name() == name && !object->IsDestroyed();
        return count;
    };
    // 3 + 7 = 10 soldiers, and the check below finds exactly ten of that name, so the whole batch
    // is in use before the level-up.
    army->AddMultipleSoldiersToMilitary(7, false);
    ASSERT_EQ(named("Soldier0"), 10);
    leader->GetComponent<game::PlayerStat>()->OnLevelUpEvent.Invoke(1);
    // Gives the destruction of the old rank one frame to complete before the names are counted.
    Frames(1);
    EXPECT_EQ(named("Soldier0"), 0);
    EXPECT_EQ(army->TroopCount(), 10);
    for (game::SoldierAgent* soldier : Soldiers()) EXPECT_EQ(soldier->Owner().Name(), "Soldier1");
    // The new rank's pool serves as before.
    leader->GetComponent<game::PlayerStat>()->ApplyStatUpgrade(game::StatType::ArmySize, 11);
    EXPECT_EQ(army->TroopCount(), 11);
    // Growing from 10 to 11 adds one soldier of the new rank and no surplus, as the count by name
    // equals the army.
    EXPECT_EQ(named("Soldier1"), 11);
    EXPECT_TRUE(AllArmed());
}

// Killing the leader's own health empties the army, whereas a gate result below zero, as in the
// subtraction case, still leaves one soldier.
TEST_F(PlayerControllerTest, WhenTheSquadsNumberDiesEverySoldierDies) {
    leader->GetComponent<game::HealthComponent>()->TakeDamage({game::kKillDamage});
    EXPECT_EQ(army->TroopCount(), 0);
}

// The dummies are 12 and 17 from the sphere's centre, against a radius of 14. A sphere centred on
// the leader would get both cases the wrong way round, as 21 is outside 14 and 8 is inside.
TEST_F(PlayerControllerTest, TheSensorSphereSitsAtTheOffsetFromTheLeader) {
    struct Case {
        float z;  // of a dummy in front of (+) or behind (-) the leader
        bool inRange;
    };
    // The sphere of radius 14 is centred 9 ahead: 21 ahead is inside, 8 behind is not.
    for (const Case& c : {Case{21, true}, Case{-8, false}}) {
        SCOPED_TRACE(c.z);
        manager->PlayingGame();
        controller->verticleSpeed = 0;
        engine::SceneObject* dummy = Spawn("templates/props/TargetDummy.json", {0, 0, c.z});
        Frames(2);
        EXPECT_EQ(controller->IsInAttackRange(), c.inRange);
        engine::Destroy(*dummy);
        // Lets the sensor lose the destroyed dummy, so that the second case cannot be answered by
        // the first one's.
        Frames(1);
    }
}

}  // namespace
}  // namespace gametest
