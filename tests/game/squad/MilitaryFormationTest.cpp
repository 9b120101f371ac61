// The army's places: the spiral, the troop limit with its shuffle and add effect, the battle rows.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/Reflect.h"
#include "game/squad/StayOnTrack.h"
#include "tests/game/squad/SquadFixture.h"

namespace gametest {
namespace {

using game::SoldierState;

// The tests build an army through the manager, let the placing tween run, and compare where
// soldiers stand with places worked out here. Soldier i belongs at distance sqrt(i) from the
// centre and at angle radius * i, so the order of the troop list decides who stands where. The
// tween takes 0.55 s, which is why most tests step 0.6 s before reading places; those about
// creation or the tween itself read earlier. Battle rows replace the spiral and are checked in
// world coordinates instead.
class MilitaryFormationTest : public SquadFixture {
protected:
    // Entry i belongs to soldier i, so two snapshots can be compared both as sets of places and by
    // who holds which place.
    std::vector<glm::vec3> LocalPlaces() {
        std::vector<glm::vec3> places;
        for (int i = 0; i < manager->TroopCount(); ++i) places.push_back(Soldier(i)->Node().LocalPosition());
        return places;
    }
    static bool SamePlace(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-4f; }
    static bool Contains(const std::vector<glm::vec3>& places, const glm::vec3& p) {
        return std::any_of(places.begin(), places.end(), [&](const glm::vec3& q) { return SamePlace(p, q); });
    }
};

TEST_F(MilitaryFormationTest, SpiralPlacesSoldierIAtRootIDistanceAndAngleRadiusTimesI) {
    struct Case {
        int armySize;
        int index;
        float distance;
    };
    // The square root of the index gives the distance: soldier 4 stands at 2 and soldier 9 at 3,
    // while soldier 0 is at the centre, where the angle does not matter.
    for (const Case c : {Case{1, 0, 0}, Case{10, 1, 1}, Case{10, 4, 2}, Case{10, 9, 3}}) {
        SCOPED_TRACE("army of " + std::to_string(c.armySize) + ", soldier " + std::to_string(c.index));
        if (!manager) MakeLeader();
        manager->RemoveAllSoldierFromMilitary();
        manager->AddMultipleSoldiersToMilitary(c.armySize, true);
        Step(0.6f);
        ASSERT_EQ(manager->TroopCount(), c.armySize);
        const glm::vec3 place = Soldier(c.index)->Node().LocalPosition();
        // The angle is in radians, as std::cos takes it, and is read from the commander so that
        // the test follows its configured radius.
        const float theta = commander->radius * float(c.index);
        EXPECT_NEAR(place.x, c.distance * std::cos(theta), 1e-4f);
        EXPECT_EQ(place.y, 0);
        EXPECT_NEAR(place.z, c.distance * std::sin(theta), 1e-4f);
        EXPECT_NEAR(glm::length(place), c.distance, 1e-4f);
    }
}

TEST_F(MilitaryFormationTest, SpiralOvershootsWithBackOutAndSettlesAfterFiftyFiveHundredths) {
    MakeLeader();
    manager->AddMultipleSoldiersToMilitary(10, true);
    Step(0.4f);
    // Soldier 9 settles at sqrt(9) = 3, so more than 3.05 at 0.4 s can only be the overshoot.
    // Another 0.15 s reaches the tween's end at 0.55 s.
    EXPECT_GT(glm::length(Soldier(9)->Node().LocalPosition()), 3.05f);
    Step(0.15f);
    EXPECT_NEAR(glm::length(Soldier(9)->Node().LocalPosition()), 3.0f, 1e-4f);
}

TEST_F(MilitaryFormationTest, ABigArmyPacksItsSpiralCloserKeepingTheOrder) {
    // The limit is raised to 150 so that the largest case is not cut short.
    MakeLeader(150);
    commander->packedRadius = 2.3f;
    struct Case {
        int armySize;
        float outermost;  // the last soldier's distance from the origin
    };
    // Small armies keep the designer's spacing; past the packed radius the whole spiral shrinks.
    for (const Case c : {Case{5, 2}, Case{6, std::sqrt(5.0f)}, Case{7, 2.3f}, Case{150, 2.3f}}) {
        SCOPED_TRACE("army of " + std::to_string(c.armySize));
        manager->RemoveAllSoldierFromMilitary();
        manager->AddMultipleSoldiersToMilitary(c.armySize, true);
        Step(0.6f);
        ASSERT_EQ(manager->TroopCount(), c.armySize);
        EXPECT_NEAR(commander->FormationRadius(), c.outermost, 1e-4f);
        // The whole spiral shrinks by one factor taken from its last soldier. Six soldiers reach
        // sqrt(5) = 2.236, below 2.3, so the factor is 1; seven would reach sqrt(6) = 2.449, so
        // the factor is 2.3 / 2.449 = 0.939. The division needs at least two soldiers, which every
        // case has.
        const float scale = c.outermost / std::sqrt(float(c.armySize - 1));
        for (int i = 0; i < c.armySize; ++i) {
            const glm::vec3 place = Soldier(i)->Node().LocalPosition();
            const float theta = commander->radius * float(i);
            const float r = std::sqrt(float(i)) * scale;
            ASSERT_NEAR(place.x, r * std::cos(theta), 1e-4f) << "soldier " << i;
            ASSERT_NEAR(place.z, r * std::sin(theta), 1e-4f) << "soldier " << i;
        }
    }
}

TEST_F(MilitaryFormationTest, AtTheRailTheWholeFormationStaysBetweenTheRails) {
    MakeLeader(150);
    commander->distanceFactor = 0.55f;
    commander->packedRadius = 2.3f;
    // The holder goes under the leader so that the soldiers travel with the body being pushed.
    holder->Node().SetParent(&leader->Node(), false);
    auto* body = leader->AddComponent<engine::PhysicsBody>();
    auto* rails = leader->AddComponent<game::StayOnTrack>();
    // The leader's own bound of 4.2 is not enough for a wide squad: with a soldier 2.3 to the
    // side, a leader at 2.5 already has him at 4.8.
    rails->halfWidth = 4.2f;
    rails->railHalfWidth = 4.8f;
    for (const int armySize : {3, 30, 150}) {
        SCOPED_TRACE("army of " + std::to_string(armySize));
        // The army is carried over between sizes, so only the difference is added: 3, then 27,
        // then 120.
        manager->AddMultipleSoldiersToMilitary(armySize - manager->TroopCount(), true);
        for (const float push : {40.0f, -40.0f}) {
            for (int frame = 0; frame < 90; ++frame) {
                // The push is set again before every frame because the track may cut the velocity
                // back. Ninety frames also give newly added soldiers time to spread out.
                body->velocity.x = push;  // the swipe asks for far more than the track allows
                Frames(1);
            }
            float widest = 0;
            for (int i = 0; i < manager->TroopCount(); ++i)
                widest = std::max(widest, std::abs(Soldier(i)->Node().Position().x));
            EXPECT_LE(widest, 4.8f + 1e-3f) << "pushed " << push;
            // Without a lower bound, a squad that never left the middle would pass as well.
            EXPECT_GT(widest, 4.0f) << "the squad still reaches the rail";
            EXPECT_LE(std::abs(leader->Node().Position().x), 4.2f + 1e-3f);
        }
    }
}

TEST_F(MilitaryFormationTest, SoldiersAreMadeAtTheLeaderUnderTheHolderFacingItsForward) {
    MakeLeader();
    leader->Node().SetPosition({3, 0, 20});
    // The second argument decides how the new soldiers begin: true leaves them idle with no
    // search, false makes them run and look for goals.
    manager->AddMultipleSoldiersToMilitary(2, true);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Soldier(i)->Node().Parent(), &holder->Node());
        EXPECT_EQ(Soldier(i)->Node().Position(), glm::vec3(3, 0, 20));  // the spiral tween has not run yet
        EXPECT_EQ(Soldier(i)->Node().LocalRotation(), glm::quat(1, 0, 0, 0));
        EXPECT_EQ(Soldier(i)->soldierAnimatorComponent->ActiveStateName, SoldierState::Idle);
        EXPECT_TRUE(Soldier(i)->battleRoutine.IsNull());
    }
}

TEST_F(MilitaryFormationTest, AtTheTroopLimitNobodyIsAddedAndThePlacesAreShuffled) {
    MakeLeader(30);
    manager->AddMultipleSoldiersToMilitary(30, true);
    Step(0.6f);
    const std::vector<glm::vec3> before = LocalPlaces();
    effect->Stop();
    // The effect is stopped and switched off first, so finding it active and playing proves that
    // the refused add turned it on.
    effect->Owner().SetActive(false);

    manager->AddMultipleSoldiersToMilitary(10, false);

    EXPECT_EQ(manager->TroopCount(), 30);
    EXPECT_TRUE(effect->Owner().ActiveSelf());
    EXPECT_TRUE(effect->IsPlaying());
    // Thirty soldiers are past the size of five from which the wide effect is used.
    EXPECT_EQ(effect->Node().LocalScale(), glm::vec3(3, 2, 3));
    Step(0.25f);
    const std::vector<glm::vec3> midway = LocalPlaces();
    EXPECT_TRUE(std::any_of(midway.begin(), midway.end(), [&](const glm::vec3& p) { return !Contains(before, p); }))
        << "the shuffle should be under way after 0.25 s";
    Step(0.25f);
    const std::vector<glm::vec3> after = LocalPlaces();
    // Every place is taken exactly once: a permutation, not a new spiral.
    for (const glm::vec3& place : before)
        EXPECT_EQ(std::count_if(after.begin(), after.end(), [&](const glm::vec3& p) { return SamePlace(p, place); }),
                  1);
    // The snapshots are compared index by index, so this fails if every soldier kept his own
    // place.
    EXPECT_NE(after, before);
}

TEST_F(MilitaryFormationTest, AddingStopsExactlyAtTheTroopLimit) {
    MakeLeader(30);
    manager->AddMultipleSoldiersToMilitary(28, true);
    // Only two of the ten fit, 28 + 2 = 30. They are the ones at indexes 28 and 29, and they run
    // although the first 28 were added idle.
    manager->AddMultipleSoldiersToMilitary(10, false);
    ASSERT_EQ(manager->TroopCount(), 30);
    for (int i : {28, 29}) {
        EXPECT_EQ(Soldier(i)->soldierAnimatorComponent->ActiveStateName, SoldierState::Move);
        EXPECT_FALSE(Soldier(i)->battleRoutine.IsNull()) << "soldiers added while running search for goals";
    }
}

TEST_F(MilitaryFormationTest, AddEffectIsSizedByTheArmyBeforeAddingAndPlaysEvenForNobody) {
    struct Case {
        int before;
        int number;
        glm::vec3 scale;
    };
    // The step from the small to the wide effect lies between 4 and 5 soldiers. Adding one to four
    // makes five but still gives the small effect, because the size is taken before the add.
    for (const Case c : {Case{0, 3, {2, 2, 2}}, Case{4, 1, {2, 2, 2}}, Case{5, 1, {3, 2, 3}}, Case{6, 0, {3, 2, 3}}}) {
        SCOPED_TRACE(std::to_string(c.before) + " soldiers, adding " + std::to_string(c.number));
        if (!manager) MakeLeader();
        manager->RemoveAllSoldierFromMilitary();
        manager->AddMultipleSoldiersToMilitary(c.before, true);
        // Building the starting army plays the effect too, so it is stopped to leave only the
        // second add under test.
        effect->Stop();
        manager->AddMultipleSoldiersToMilitary(c.number, true);
        EXPECT_EQ(manager->TroopCount(), c.before + c.number);
        EXPECT_TRUE(effect->IsPlaying());
        EXPECT_EQ(effect->Node().LocalScale(), c.scale);
    }
}

TEST_F(MilitaryFormationTest, ArmySizeUpgradeAddsOneSoldierEvenAtTheLimit) {
    MakeLeader(30);
    manager->AddMultipleSoldiersToMilitary(30, true);
    upgrade->UpgradeForMilitary(game::StatType::Power);
    upgrade->UpgradeForMilitary(game::StatType::Critical);
    EXPECT_EQ(manager->TroopCount(), 30);
    // This upgrade goes past the limit of 30, unlike an ordinary add, and the new soldier at index
    // 30 takes the place at sqrt(30), about 5.48.
    upgrade->UpgradeForMilitary(game::StatType::ArmySize);
    ASSERT_EQ(manager->TroopCount(), 31);
    EXPECT_EQ(Soldier(30)->soldierAnimatorComponent->ActiveStateName, SoldierState::Idle);
    Step(0.6f);
    EXPECT_NEAR(glm::length(Soldier(30)->Node().LocalPosition()), std::sqrt(30.0f), 1e-4f) << "the spiral is re-laid";
}

TEST_F(MilitaryFormationTest, RefreshMilitaryRebuildsFromTheTruncatedArmySizeStat) {
    MakeLeader(30);
    manager->AddMultipleSoldiersToMilitary(4, false);
    // The second value is the army size: 7.9 gives seven soldiers, and 45 further down is held to
    // the limit of 30. The four runners from before are replaced by idle soldiers without a
    // search.
    manager->RefreshMilitary(Stats(10, 7.9f, 0));
    ASSERT_EQ(manager->TroopCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Soldier(i)->soldierAnimatorComponent->ActiveStateName, SoldierState::Idle);
        EXPECT_TRUE(Soldier(i)->battleRoutine.IsNull());
    }
    manager->RefreshMilitary(Stats(10, 45, 0));
    EXPECT_EQ(manager->TroopCount(), 30);
}

TEST_F(MilitaryFormationTest, FinalBattleRowsAreCentredOnXZeroAndStepBackBySpacing) {
    MakeLeader();
    manager->AddMultipleSoldiersToMilitary(11, true);
    Step(0.6f);
    const glm::vec3 goal{5, 3, 40};
    commander->ReadyForBattle(goal, true);
    Step(0.61f);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE("soldier " + std::to_string(i));
        // Eight soldiers fill a row from x = -7 to 7 in steps of 2, and the next row starts at -7
        // again instead of centring its three. Soldier 9 is second in the second row: x = -7 + 2 =
        // -5 and z = 40 - 3 = 37. The goal's x of 5 and height of 3 have no influence.
        const float x = i < 8 ? -7.0f + 2.0f * float(i) : -7.0f + 2.0f * float(i - 8);
        const float z = i < 8 ? goal.z - 1 : goal.z - 3;
        const glm::vec3 place = Soldier(i)->Node().Position();
        EXPECT_NEAR(place.x, x, 1e-4f);
        EXPECT_NEAR(place.y, 0, 1e-4f);
        EXPECT_NEAR(place.z, z, 1e-4f);
        EXPECT_EQ(Soldier(i)->soldierAnimatorComponent->ActiveStateName, SoldierState::Attack);
        EXPECT_FALSE(Soldier(i)->battleRoutine.IsNull());
    }
}

TEST_F(MilitaryFormationTest, NonFinalReadyRestartsEverySearchAndStoppingEndsThem) {
    MakeLeader();
    manager->AddMultipleSoldiersToMilitary(3, true);
    // The army was added idle, so any running search must come from this call.
    commander->ReadyForBattle(glm::vec3(0), false);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Soldier(i)->battleRoutine.IsNull());
    commander->StoppingForBattle();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Soldier(i)->battleRoutine.IsNull());
}

TEST_F(MilitaryFormationTest, RowsNeedAtLeastOneSoldierPerRow) {
    MakeLeader();
    manager->AddMultipleSoldiersToMilitary(2, true);
    Step(0.6f);
    commander->soldiersPerRow = 0;
    commander->ReadyForBattle(glm::vec3(0, 0, 10), true);
    Step(0.7f);
    // With no valid row length the order is refused and the spiral stays, so soldier 1 is still at
    // sqrt(1) = 1. The error is logged once per order, not once per soldier.
    EXPECT_NEAR(glm::length(Soldier(1)->Node().LocalPosition()), 1.0f, 1e-4f);
    EXPECT_EQ(LogCount("soldiersPerRow must be at least 1"), 1u);
}

}  // namespace
}  // namespace gametest
