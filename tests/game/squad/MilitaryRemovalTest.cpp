// Taking soldiers out of the army: through their deaths (hits of 100 from the end of the list),
// all at once back to the pool, game over on the last death, and the model swap of a rank-up.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/reflect/Reflect.h"
#include "engine/view/WorldText.h"
#include "game/flow/GameManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "tests/game/squad/SquadFixture.h"

namespace gametest {
namespace {

using engine::Ref;
using game::SoldierAgent;

// The tests shrink the army by each route and check that the troop list, the number over the
// leader and the game state agree afterwards. RemoveMultipleSoldiersFromMilitary takes the number
// to keep and works through damage, so each loss runs the whole death path: off the list, number
// updated, game over at zero. RemoveAllSoldierFromMilitary skips that path and returns living
// soldiers to the pool. References to the soldiers are saved before a removal, because the list no
// longer holds them afterwards.
class MilitaryRemovalTest : public SquadFixture {
protected:
    // Call this once the army is built and step no frame afterwards; the game state can then only
    // change through the soldiers' deaths.
    void AddGameManager() {
        engine::Platform::Install(World(), engine::PlatformOptions{});
        // Its Start needs the whole game scene; the tests decide the game's end before it runs.
        gameManager = Make("GameManager")->AddComponent<game::GameManager>();
    }

    game::GameManager* gameManager = nullptr;
};

TEST_F(MilitaryRemovalTest, RemovalHitsTheLastSoldierUntilItDiesSoSturdySoldiersTakeThreeHits) {
    // The rank list is emptied and MakeLeader is asked for no ranks of its own, so the sturdy
    // template is rank 0 and every soldier is made from it.
    ranks.clear();
    MakeRank(MakeSoldierTemplate("Sturdy", 250));
    MakeLeader(30, 0, true);
    manager->AddMultipleSoldiersToMilitary(3, true);
    std::map<std::string, std::vector<float>> hits;
    std::vector<Ref<SoldierAgent>> army;
    for (int i = 0; i < 3; ++i) {
        SoldierAgent* soldier = Soldier(i);
        // Soldiers from one template share a name, so each gets its own to serve as the key for
        // the hits it takes.
        soldier->Owner().SetName("S" + std::to_string(i));
        army.emplace_back(soldier);
        soldier->health->OnTakingDamage().Subscribe(
            soldier, [&hits, name = soldier->Owner().Name()](float taken) { hits[name].push_back(taken); });
    }

    manager->RemoveMultipleSoldiersFromMilitary(1);

    EXPECT_EQ(manager->TroopCount(), 1);
    EXPECT_EQ(Soldier(0), army[0].Get());
    // A health of 250 takes hits of 100, 100 and then 50: the event reports what was really lost,
    // not the size of the blow. The first soldier has no entry because the argument 1 keeps one
    // soldier standing.
    EXPECT_EQ(hits, (std::map<std::string, std::vector<float>>{{"S1", {100, 100, 50}}, {"S2", {100, 100, 50}}}));
    EXPECT_EQ(leaderNumber->health, 1) << "the HUD follows every removal";
    for (int i : {1, 2}) {
        SoldierAgent* dead = army[size_t(i)].Get();
        EXPECT_FALSE(dead->IsAlive());
        EXPECT_EQ(dead->Node().Parent(), nullptr) << "the dead stay where they fell";
        EXPECT_EQ(dead->soldierAnimatorComponent->ActiveStateName, game::SoldierState::Death);
        EXPECT_FALSE(dead->capsuleCollider->IsEnabled());
    }
}

TEST_F(MilitaryRemovalTest, TheDeadGoBackToThePoolThreeQuartersOfASecondLater) {
    MakeLeader();
    manager->AddMultipleSoldiersToMilitary(2, true);
    SoldierAgent* dead = Soldier(1);
    manager->RemoveMultipleSoldiersFromMilitary(1);
    Step(0.7f);
    EXPECT_TRUE(dead->Owner().ActiveSelf());
    // The corpse is still active at 0.7 s and gone at 0.8 s. It is pooled and not destroyed, so
    // the pointer can be compared with the soldier made next.
    Step(0.1f);
    EXPECT_FALSE(dead->Owner().ActiveSelf());
    manager->AddMultipleSoldiersToMilitary(1, true);
    EXPECT_EQ(Soldier(1), dead) << "the pool hands the same soldier out again";
}

TEST_F(MilitaryRemovalTest, KillingTheLastSoldierEndsTheGame) {
    MakeLeader(30, 1, true);
    manager->AddMultipleSoldiersToMilitary(2, true);
    AddGameManager();
    Soldier(1)->health->TakeDamage({game::kKillDamage, false});
    // One soldier is still alive here, so the game must not have ended yet; the next death empties
    // the list and ends it.
    EXPECT_EQ(gameManager->ActiveState, game::GameState::None);
    Soldier(0)->health->TakeDamage({game::kKillDamage, false});
    EXPECT_EQ(manager->TroopCount(), 0);
    EXPECT_EQ(gameManager->ActiveState, game::GameState::Over);
    EXPECT_EQ(leaderNumber->health, 0);
}

TEST_F(MilitaryRemovalTest, RemovingEverySoldierThroughDeathEndsTheGameButRemoveAllDoesNot) {
    MakeLeader(30, 1, true);
    manager->AddMultipleSoldiersToMilitary(3, true);
    AddGameManager();
    // This is a copy, since the removal empties the manager's own list.
    const std::vector<Ref<SoldierAgent>> army = manager->TroopsList;
    // The number is set by hand so that any update during the removal would show as a change from
    // 3.
    leaderNumber->health = 3;

    manager->RemoveAllSoldierFromMilitary();

    EXPECT_EQ(manager->TroopCount(), 0);
    EXPECT_EQ(gameManager->ActiveState, game::GameState::None);
    EXPECT_EQ(leaderNumber->health, 3) << "no HUD update";
    for (const Ref<SoldierAgent>& soldier : army) {
        EXPECT_FALSE(soldier->Owner().ActiveSelf()) << "back in the pool";
        EXPECT_TRUE(soldier->IsAlive()) << "without dying";
    }

    manager->AddMultipleSoldiersToMilitary(3, true);
    // A target of zero empties the army through deaths, so unlike the removal above it ends the
    // game.
    manager->RemoveMultipleSoldiersFromMilitary(0);
    EXPECT_EQ(manager->TroopCount(), 0);
    EXPECT_EQ(gameManager->ActiveState, game::GameState::Over);
}

TEST_F(MilitaryRemovalTest, AHitOnTheCountKillsTheSoldiersItNoLongerCoversFromTheBack) {
    MakeLeader(30, 1, true);
    manager->AddMultipleSoldiersToMilitary(20, true);
    AddGameManager();
    const std::vector<Ref<SoldierAgent>> army = manager->TroopsList;
    struct Hit {
        float count;   // the number over the squad before the hit
        float damage;
        int crowd;     // soldiers left standing after it
    };
    // Above the crowd (the troop limit let the count run ahead) a hit kills nobody until the
    // count falls below the soldiers shown; a fraction left over does not keep a soldier.
    for (const Hit hit : {Hit{40, 15, 20}, Hit{25, 6, 19}, Hit{19, 6.5f, 12}, Hit{12, 0, 12}}) {
        SCOPED_TRACE("count " + std::to_string(hit.count) + " hit for " + std::to_string(hit.damage));
        leaderNumber->health = hit.count;
        leaderNumber->TakeDamage({hit.damage, false});
        EXPECT_EQ(manager->TroopCount(), hit.crowd);
        // The rule behind every case: there are never more soldiers standing than the count
        // covers.
        EXPECT_LE(float(manager->TroopCount()), leaderNumber->Health());
    }
    for (size_t i = 0; i < army.size(); ++i)
        EXPECT_EQ(army[i]->IsAlive(), i < 12) << "soldier " << i << ": the last made die first";
    EXPECT_EQ(gameManager->ActiveState, game::GameState::None);

    // The count stands at 12, so this leaves 0.5, which covers no soldier, and the last twelve
    // die.
    leaderNumber->TakeDamage({11.5f, false});
    EXPECT_EQ(manager->TroopCount(), 0);
    EXPECT_EQ(gameManager->ActiveState, game::GameState::Over) << "a hit that leaves less than one soldier ends the run";
}

TEST_F(MilitaryRemovalTest, ANegativeTargetStopsAtAnEmptyArmy) {
    MakeLeader(30, 1, true);
    manager->AddMultipleSoldiersToMilitary(2, true);
    // The target can never be reached, so the removal has to end when there is nobody left to hit.
    manager->RemoveMultipleSoldiersFromMilitary(-3);
    EXPECT_EQ(manager->TroopCount(), 0);
}

TEST_F(MilitaryRemovalTest, ASoldierThatCannotDieIsTakenOutWithAnError) {
    ranks.clear();
    // With a health of 0 no hit can kill this soldier. Each one is taken off the list with an
    // error instead, two in all, otherwise hitting the last soldier until he dies would go on
    // forever.
    MakeRank(MakeSoldierTemplate("Ghost", 0));
    MakeLeader(30, 0);
    manager->AddMultipleSoldiersToMilitary(2, true);
    manager->RemoveMultipleSoldiersFromMilitary(0);
    EXPECT_EQ(manager->TroopCount(), 0);
    EXPECT_EQ(LogCount("cannot die"), 2u);
}

TEST_F(MilitaryRemovalTest, ADeathOutsideTheArmyLeavesTheListAlone) {
    MakeLeader();
    manager->AddMultipleSoldiersToMilitary(2, true);
    // This soldier is made straight from the model and never joins the army, so his death must not
    // take a listed soldier with it.
    engine::SceneObject* stray = engine::Instantiate(*ranks[0]->model);
    stray->GetComponent<game::HealthComponent>()->TakeDamage({game::kKillDamage, false});
    EXPECT_EQ(manager->TroopCount(), 2);
}

TEST_F(MilitaryRemovalTest, RankUpSwapsEverySoldierInPlaceForTheNewModel) {
    MakeLeader(30, 3);
    manager->AddMultipleSoldiersToMilitary(4, false);
    const std::vector<Ref<SoldierAgent>> old = manager->TroopsList;

    // The four soldiers were searching when the swap began. Their replacements come from rank 2's
    // model at once, with no frame in between, and start without a search.
    upgrade->MilitaryLevelingUp(2);

    EXPECT_EQ(upgrade->Rank, 2);
    EXPECT_EQ(upgrade->AgentTemplate.Get(), ranks[2]->model.Get());
    ASSERT_EQ(manager->TroopCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("soldier " + std::to_string(i));
        EXPECT_FALSE(old[size_t(i)]->Owner().ActiveSelf()) << "the old one is back in its pool";
        EXPECT_EQ(Soldier(i)->Owner().Name(), "Soldier2");
        EXPECT_TRUE(Soldier(i)->battleRoutine.IsNull()) << "no search until the caller restarts it";
    }
}

TEST_F(MilitaryRemovalTest, RankComesFromTheSaveAndABadOneIsClampedWithAnError) {
    struct Case {
        int saved;
        int rank;
        bool error;
    };
    for (const Case c :
         {Case{0, 0, false}, Case{2, 2, false}, Case{4, 4, false}, Case{7, 4, true}, Case{-1, 0, true}}) {
        SCOPED_TRACE("saved rank " + std::to_string(c.saved));
        // The rank has to be saved before the leader is made, because it is read while the leader
        // is set up.
        game::DataPersistenceManager::SaveLevelEntity(c.saved);
        Log().ClearCapture();
        // Each case makes five fresh ranks, so the old ones are cleared to keep the valid range at
        // 0 to 4. A saved 7 then becomes 4 and -1 becomes 0, each with one error.
        ranks.clear();
        MakeLeader(30, 5);
        EXPECT_EQ(upgrade->Rank, c.rank);
        EXPECT_EQ(upgrade->AgentTemplate.Get(), ranks[size_t(c.rank)]->model.Get());
        EXPECT_EQ(LogCount("the saved rank (levelEntity) " + std::to_string(c.saved) +
                           " is outside agentsUpgradeData (0 to 4)"),
                  c.error ? 1u : 0u);
    }
}

TEST_F(MilitaryRemovalTest, CanUnlockCharacterNeedsEveryLevelAtItsRequirement) {
    game::UpgradeCharacterConfigSo config;
    config.powerLevelRequirement = 4;
    config.criticalLevelRequirement = 5;
    config.armySizeRequirement = 6;
    // Meeting a requirement exactly is enough. Each refused case below is one short in a single
    // level, in the order power, critical, army size, with the other two just met, so no level can
    // make up for another.
    EXPECT_TRUE(config.CanUnlockCharacter(4, 5, 6));
    EXPECT_TRUE(config.CanUnlockCharacter(9, 9, 9));
    EXPECT_FALSE(config.CanUnlockCharacter(3, 5, 6));
    EXPECT_FALSE(config.CanUnlockCharacter(4, 4, 6));
    EXPECT_FALSE(config.CanUnlockCharacter(4, 5, 5));
}

}  // namespace
}  // namespace gametest
