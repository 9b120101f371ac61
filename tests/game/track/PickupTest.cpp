// Coins and weapon pickups from the shipped templates, touched by the shipped leader: who may
// take them, what taking one gives, how they move while they wait, and the level change that
// clears the coins left behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/view/WorldText.h"
#include "game/core/EventDispatcher.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/squad/GenericGunFactory.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/PlayerController.h"
#include "game/squad/PlayerEquipment.h"
#include "game/squad/ShootingConfigSo.h"
#include "game/squad/SoldierAgent.h"
#include "game/track/CoinCollision.h"
#include "game/combat/HealthComponent.h"
#include "game/track/DropManager.h"
#include "game/track/MilestoneChest.h"
#include "game/track/LinearDropStrategy.h"
#include "game/track/PickupObject.h"
#include "tests/game/squad/LeaderScene.h"

namespace gametest {
namespace {

using engine::SceneObject;
using game::DataPersistenceManager;

// Drives coins, chests and weapon pickups through real physics steps. A test spawns a template,
// usually at z 30, moves a trigger ball or the leader onto it, steps, and then reads the run's
// tally on the manager, the saved coins or the squad's gun. Pickups are watched through
// engine::Ref, which turns null once the object is destroyed, so a collected pickup can still be
// asked about. The saved total and the tally carry over within a test, so several tests take a
// baseline first. WallDropTest adds a scan for coin lines that stand outside any track.
class PickupTest : public LeaderSceneFixture {
protected:
    // A trigger ball far from everything, tagged as asked.
    SceneObject* MakeToucher(const std::string& tag) {
        // Parked at z -40 while the pickups spawn at z 30, so nothing touches until Touch moves
        // the ball.
        SceneObject* toucher = Make("Toucher");
        toucher->SetTag(tag);
        toucher->Node().SetPosition({0, 0, -40});
        auto* ball = toucher->AddComponent<engine::SphereCollider>();
        ball->SetRadius(0.5f);
        ball->SetTrigger(true);
        return toucher;
    }
    // Puts `what` onto the object at `at` and lets the physics see it.
    void Touch(SceneObject& what, const SceneObject& at) {
        // The position is copied before the step, because the step may destroy `at` when it is the
        // pickup being collected.
        what.Node().SetPosition(at.Node().Position());
        Step(0.05f);
    }
    const game::GunFactory* SquadGun() const { return leader->GetComponent<game::PlayerEquipment>()->GetWeaponFactory(); }
    // Looks at the first child of each soldier's hand and compares the start of its name, so
    // "Rifle" also accepts a name that continues after that word. The first mismatch is reported
    // with the soldier's name and ends the search.
    bool EverySoldierHolds(const std::string& gunName) {
        auto* army = leader->GetComponent<game::MilitaryUnitManager>();
        for (const engine::Ref<game::SoldierAgent>& soldier : army->TroopsList) {
            const engine::SceneNode& hand = soldier->hand->Node();
            if (hand.Children().empty() || hand.Child(0)->Owner().Name().rfind(gunName, 0) != 0) {
                ADD_FAILURE() << soldier->Owner().Name() << " holds " << (hand.Children().empty() ? std::string("nothing") : hand.Child(0)->Owner().Name());
                return false;
            }
        }
        // An empty squad would pass the loop without a single check, so it counts as a failure
        // here.
        return army->TroopCount() > 0;
    }
};

TEST_F(PickupTest, OnlyTheObjectTaggedPlayerCollectsACoin) {
    struct Case {
        const char* tag;
        bool collected;
    };
    // The clip is assigned by hand so the recorder has a known path to count.
    game::SoundManager::Instance()->getItemClip = assets->FindAsset<engine::AudioClip>("audio/GetItem.json");
    // Counts the plays recorded since the recorder began, not since the last call, so the test
    // compares the count before and after a touch.
    const auto itemSounds = [] {
        int count = 0;
        for (const engine::MixerEvent& e : engine::AudioSystem::Current().Recorder()->Events())
            if (e.kind == engine::MixerEventKind::Play && e.clip && e.clip->Path() == "audio/GetItem.json") ++count;
        return count;
    };
    for (const Case c : {Case{"Untagged", false}, Case{"Enemy", false}, Case{"Player", true}}) {
        SCOPED_TRACE(c.tag);
        const engine::Ref<SceneObject> coinRef(Spawn("templates/track/Coin.json", {0, 0, 30}));
        SceneObject* toucher = MakeToucher(c.tag);
        // Baselines are taken per case because a collected coin raises both totals: the tally by
        // 50 and the saved coins by 50.
        const int32_t saved = DataPersistenceManager::LoadCoin();
        const float tally = manager->Coin;
        const int sounded = itemSounds();
        Touch(*toucher, *coinRef);
        EXPECT_EQ(itemSounds(), sounded + (c.collected ? 1 : 0)) << "a collected coin plays the item sound";
        EXPECT_EQ(coinRef.IsNull(), c.collected);
        EXPECT_EQ(manager->Coin, tally + (c.collected ? 50.0f : 0.0f)) << "the run's tally grows at once";
        EXPECT_EQ(DataPersistenceManager::LoadCoin(), saved + (c.collected ? 50 : 0));
        // Clears the spot for the next case. Left in place, the two refused coins would still lie
        // at z 30 when the Player ball arrives, and it would collect three coins for 150 instead
        // of one for 50.
        engine::Destroy(*toucher);
        if (SceneObject* left = coinRef.Get()) engine::Destroy(*left);
        Frames(1);
    }
}

TEST_F(PickupTest, TwoTouchesInOneStepPayACoinOnce) {
    SceneObject* coin = Spawn("templates/track/Coin.json", {0, 0, 30});
    SceneObject* first = MakeToucher("Player");
    SceneObject* second = MakeToucher("Player");
    // Both balls are placed before the single step so that both contacts fall into it. Touch would
    // step after the first ball, and the coin would be gone before the second arrived.
    first->Node().SetPosition(coin->Node().Position());
    second->Node().SetPosition(coin->Node().Position());
    Step(0.05f);
    // Paying twice would show as 100 here and 250 in the saved total, which stands at 150 before
    // the coin.
    EXPECT_EQ(manager->Coin, 50.0f);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 200);
}

TEST_F(PickupTest, ACoinBobsAndSpinsUntilALevelChangeRemovesIt) {
    const engine::Ref<SceneObject> coinRef(Spawn("templates/track/Coin.json", {0, 0, 30}));
    // The child model moves relative to the coin's root, so its local position is the bob alone.
    // The reference is good only while the coin lives, and is not used after the refresh event.
    engine::SceneNode& model = coinRef->GetComponent<game::CoinCollision>()->coinChild->Node();
    Frames(1);
    // Samples one bob cycle: about halfway up at 0.75 seconds, at the top height of 0.3 after 1.5,
    // and back at 0 after 3.
    Step(0.75f);
    EXPECT_GT(model.LocalPosition().y, 0.05f);
    EXPECT_LT(model.LocalPosition().y, 0.3f);
    // glm takes w first, so this is the identity rotation.
    EXPECT_NE(model.LocalRotation(), glm::quat(1, 0, 0, 0)) << "it turns";
    const glm::vec3 axis = glm::axis(model.LocalRotation());
    // The sign is dropped because a turn about +y and the opposite turn about -y are the same
    // rotation.
    EXPECT_NEAR(std::abs(axis.y), 1.0f, 1e-4f) << "about its own vertical only";
    Step(0.75f);
    EXPECT_NEAR(model.LocalPosition().y, 0.3f, 0.01f);
    Step(1.5f);
    EXPECT_NEAR(model.LocalPosition().y, 0.0f, 0.01f) << "and back down";

    game::EventDispatcher::Instance().PostEvent(game::EventID::RefreshEvent);
    Frames(1);
    EXPECT_TRUE(coinRef.IsNull());
    EXPECT_EQ(manager->Coin, 0.0f) << "removed, not collected";
    // Zero means that nothing else in this scene listens for the refresh either; a new permanent
    // listener would break this check.
    EXPECT_EQ(game::EventDispatcher::Instance().ListenerCount(game::EventID::RefreshEvent), 0u)
        << "a removed coin stops listening";
}

// The milestone chest opens once for the leader: the lid swings up, the reward shows over it and
// its coins fly off one after another, each saved. The next level
// removes it, paying at once what had not flown yet.
TEST_F(PickupTest, TheMilestoneChestOpensForTheLeaderAndItsCoinsFlyToTheCounter) {
    SceneObject* chest = Spawn("templates/rewards/MilestoneChest.json", {0, 0, 30});
    const engine::Ref<SceneObject> chestRef(chest);
    auto* rewards = chest->GetComponent<game::MilestoneChest>();
    ASSERT_NE(rewards, nullptr);
    const engine::SceneNode& lid = chest->Node().Find("Lid")->Owner().Node();
    engine::SceneObject& label = chest->Node().Find("Reward")->Owner();
    EXPECT_FALSE(label.ActiveSelf()) << "nothing shown before it opens";
    // Taken before any touch, so every later check measures what the chest alone has paid.
    const int32_t saved = DataPersistenceManager::LoadCoin();

    Touch(*MakeToucher("Enemy"), *chest);
    EXPECT_FALSE(rewards->Opened()) << "only the leader opens it";
    SceneObject* leaderBall = MakeToucher("Player");
    Touch(*leaderBall, *chest);
    ASSERT_TRUE(rewards->Opened());
    EXPECT_TRUE(label.ActiveSelf());
    EXPECT_EQ(label.GetComponent<engine::WorldText>()->text, "+400");
    // Only the 0.05 second step of Touch has run, so part of the 400 must still be unpaid.
    EXPECT_LT(DataPersistenceManager::LoadCoin(), saved + 400) << "the coins fly one after another";
    Step(1);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), saved + 400);
    EXPECT_EQ(manager->Coin, 0.0f) << "the milestone's reward, not the run's: the end page does not pay it again";
    // glm works out this angle with a two-argument arctangent, so a swing past 90 degrees reads as
    // 110 and is not folded back.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(lid.LocalRotation()).x), 110, 1) << "the lid has swung up";
    EXPECT_GT(label.Node().LocalPosition().y, 3) << "the reward rose over the chest";

    // The ball has to leave and a step has to run so that the old contact ends; the next Touch is
    // then a new contact. A second opening would bring the total to 800 above the baseline.
    leaderBall->Node().SetPosition({0, 0, -40});
    Step(0.1f);
    Touch(*leaderBall, *chest);
    Step(1);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), saved + 400) << "it opens once";

    game::EventDispatcher::Instance().PostEvent(game::EventID::RefreshEvent);
    Frames(1);
    EXPECT_TRUE(chestRef.IsNull()) << "the next level removes it";
}

TEST_F(PickupTest, AChestTheNextLevelRemovesMidFlightPaysItsCoinsAtOnce) {
    SceneObject* chest = Spawn("templates/rewards/MilestoneChest.json", {0, 0, 30});
    const int32_t saved = DataPersistenceManager::LoadCoin();
    Touch(*MakeToucher("Player"), *chest);
    // No frame runs between the event and the check, so the coins still in flight have to be paid
    // inside PostEvent itself.
    game::EventDispatcher::Instance().PostEvent(game::EventID::RefreshEvent);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), saved + 400);
}

TEST_F(PickupTest, TheLeaderTakesAWeaponPickupAndTheSquadSwitchesGuns) {
    // The squad's factory is compared with this one by address, so the pickup must hand over the
    // same asset object, not a copy.
    auto* blaster = assets->FindAsset<game::GenericGunFactory>("data/weapons/Blaster.json");
    const engine::Ref<SceneObject> pickupRef(Spawn("templates/track/WeaponPickupBlaster.json", {0, 0, 30}));
    Frames(1);
    ASSERT_TRUE(EverySoldierHolds("Rifle"));

    SceneObject* stranger = MakeToucher("Player");  // tagged, but no equipment
    Touch(*stranger, *pickupRef);
    // Stops the test here if the pickup is gone, since the next Touch dereferences it.
    ASSERT_FALSE(pickupRef.IsNull()) << "only the leader takes a weapon";
    EXPECT_NE(SquadGun(), blaster);

    Touch(*leader, *pickupRef);
    EXPECT_TRUE(pickupRef.IsNull());
    EXPECT_EQ(SquadGun(), blaster);
    EXPECT_TRUE(EverySoldierHolds("Blaster")) << "every soldier is re-armed";
    // The volley timer must take over the new gun's fire rate as well; otherwise the squad would
    // hold blasters but fire at the rifle's pace.
    const game::CountdownTimer* volley = leader->GetComponent<game::PlayerController>()->AttackTimer();
    ASSERT_NE(volley, nullptr);
    EXPECT_FLOAT_EQ(volley->InitialTime(), blaster->shootingConfig->fireRate);
}

TEST_F(PickupTest, ACoinTypePickupIsInertAndAPickupFloatsAgainAfterReactivation) {
    const engine::Ref<SceneObject> pickup(Spawn("templates/track/WeaponPickupMinigun.json", {0, 0, 30}));
    const engine::Ref<game::PickupObject> item(pickup->GetComponent<game::PickupObject>());
    // Changes the type on the spawned instance, so the leader's touch reaches a pickup that gives
    // no weapon.
    item->type = game::ItemType::Coin;
    const game::GunFactory* before = SquadGun();
    Touch(*leader, *pickup);
    ASSERT_FALSE(pickup.IsNull());
    EXPECT_EQ(SquadGun(), before);

    // Off and on again: the model bobs with one pair of loops, not two.
    engine::SceneNode& model = item->model->Node();
    pickup->SetActive(false);
    pickup->SetActive(true);
    // Expects the same height as the coin after its 1.5 second rise, counted from the
    // reactivation.
    Step(1.5f);
    EXPECT_NEAR(model.LocalPosition().y, 0.3f, 0.01f);
}

TEST_F(PickupTest, TheShippedDropPointSometimesLaysACoinLineTheLeaderCanCollect) {
    auto* drop = Spawn("templates/track/DropPoint.json", {0, 0, 30})->GetComponent<game::DropManager>();
    ASSERT_NE(drop, nullptr);
    int dropped = 0;
    engine::Ref<SceneObject> line;
    for (int roll = 0; roll < 100; ++roll) {
        SceneObject* made = drop->Drop();
        if (!made) continue;
        ++dropped;
        // Keeps the first line and destroys the later ones, which are laid at the same point.
        // Otherwise the leader would touch several stacked coins and the tally would pass 50.
        if (line) engine::Destroy(*made);
        else line = engine::Ref<SceneObject>(made);
    }
    // The limits are wide on purpose. At a chance of 30 percent, 100 rolls give 30 lines on
    // average with a spread of about 4.6, so 15 lies more than three spreads below.
    EXPECT_GT(dropped, 15) << "a chance of 30 to 70 percent";
    EXPECT_LT(dropped, 85);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Node().Position(), glm::vec3(0, 0.5f, 30));
    ASSERT_EQ(line->Node().Children().size(), 5u);
    Frames(1);
    ASSERT_TRUE(line);
    // The line holds five coins, and a tally of 50 also shows that they stand far enough apart for
    // the leader to take one at a time.
    Touch(*leader, line->Node().Child(0)->Owner());
    EXPECT_EQ(manager->Coin, 50.0f) << "a dropped coin pays like any other";
}

// Designers wire a track's drop point to the break of the wall in front of it; with the roll made
// certain, the broken wall leaves its coin line where it stood.
class WallDropTest : public PickupTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Coin lines standing on their own: the ones a drop laid, not those placed in the track.
    std::vector<glm::vec3> LooseCoinLines() {
        // Lines placed in a track have a parent node and are skipped, as are lines already
        // destroyed but still listed in the scene.
        std::vector<glm::vec3> at;
        for (const auto& object : World().ActiveScene().Objects())
            if (object->Name() == "CoinLine" && !object->Node().Parent() && !object->IsDestroyed())
                at.push_back(object->Node().Position());
        return at;
    }
};

TEST_P(WallDropTest, ABrokenWallAsksTheDropPointBehindItToDrop) {
    SceneObject* track = Spawn(GetParam());
    ASSERT_NE(track, nullptr);
    engine::SceneNode* dropNode = track->Node().Find("Pickups/DropPoint");
    engine::SceneNode* wall = track->Node().Find("Obstacles/Wall1/Body");
    ASSERT_NE(dropNode, nullptr);
    ASSERT_NE(wall, nullptr);
    dropNode->Owner().GetComponent<game::DropManager>()->dropStrategy = std::make_unique<game::LinearDropStrategy>(100);
    Frames(1);
    // With no loose line before the wall breaks, whatever is found afterwards comes from the drop.
    ASSERT_TRUE(LooseCoinLines().empty());

    wall->Owner().GetComponent<game::HealthComponent>()->TakeDamage({game::kKillDamage, false});
    Frames(1);

    // Takes x and z from the drop point and sets the height to 0.5. Comparing whole vectors also
    // fails on a second line.
    const glm::vec3 at = dropNode->Position();
    EXPECT_EQ(LooseCoinLines(), std::vector<glm::vec3>{glm::vec3(at.x, 0.5f, at.z)})
        << "one line, laid at the drop point half a unit up";
}

// A track added here needs nodes at Pickups/DropPoint and Obstacles/Wall1/Body, or the test stops
// at its null checks.
INSTANTIATE_TEST_SUITE_P(Shipped, WallDropTest,
                         ::testing::Values("templates/tracks/CanyonRun.json", "templates/tracks/IceFortress.json",
                                           "templates/tracks/SwampRun.json", "templates/tracks/HarborRun.json",
                                           "templates/tracks/CrystalCaves.json", "templates/tracks/ShadowCrypt.json"));

}  // namespace
}  // namespace gametest
