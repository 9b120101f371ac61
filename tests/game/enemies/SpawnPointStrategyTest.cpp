/*
 * Checks the strategies that choose where the next entity appears, first directly over an array of
 * points and then as built by a manager from its type number. Linear walks the array and wraps,
 * random goes through every point before it repeats one, and square makes a short-lived spot near
 * a drawn point. Returned objects are turned back into array indexes, where -1 marks an object
 * that is not one of the points. The draws of the square are checked by seeding the generator
 * twice and repeating them by hand.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/enemies/LinearSpawnPointStrategy.h"
#include "game/enemies/PortalSpawnManager.h"
#include "game/enemies/RandomSpawnPointStrategy.h"
#include "game/enemies/SquareSpawnPointStrategy.h"
#include "tests/game/enemies/SpawningFixture.h"

namespace gametest {
namespace {

class SpawnPointStrategyTest : public SpawningFixture {
protected:
    game::SpawnPoints Points(int count) {
        game::SpawnPoints points;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* point = Make("Point" + std::to_string(i));
            // At 10 apart along x, squares of size 8 do not overlap: around the first two points
            // they cover -4 to 4 and 6 to 14. A spot can therefore be traced to its point by
            // comparing x with 5.
            point->Node().SetPosition({float(i) * 10, 2, 50});
            points.emplace_back(point);
        }
        return points;
    }
    static int IndexOf(const game::SpawnPoints& points, const engine::SceneObject* point) {
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i].Get() == point) return int(i);
        return -1;
    }
};

TEST_F(SpawnPointStrategyTest, LinearGoesInArrayOrderAndWraps) {
    const game::SpawnPoints points = Points(3);
    game::LinearSpawnPointStrategy strategy(points);
    std::vector<int> order;
    // Seven calls make two full rounds and the start of a third.
    for (int i = 0; i < 7; ++i) order.push_back(IndexOf(points, strategy.NextSpawnPoint()));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

TEST_F(SpawnPointStrategyTest, RandomUsesEveryPointOnceBeforeAnyTwice) {
    const game::SpawnPoints points = Points(3);
    game::RandomSpawnPointStrategy strategy(points);
    std::set<std::vector<int>> orders;
    // One strategy runs through all 30 cycles, so a round that did not end exactly after three
    // calls would show as a repeated or missing index in some cycle.
    for (int cycle = 0; cycle < 30; ++cycle) {
        std::vector<int> order;
        for (int i = 0; i < 3; ++i) order.push_back(IndexOf(points, strategy.NextSpawnPoint()));
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2})) << "cycle " << cycle;
        // Three points have six orders. If they are equally likely, 30 cycles all agree with a
        // chance of 1 in 6^29, so one order in the set means that nothing is drawn.
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u) << "the order is drawn, not fixed";
}

TEST_F(SpawnPointStrategyTest, RandomOverOnePointAlwaysGivesIt) {
    const game::SpawnPoints points = Points(1);
    game::RandomSpawnPointStrategy strategy(points);
    // With one point each round is a single call, and a repeat at the border of two rounds must be
    // allowed.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(strategy.NextSpawnPoint(), points[0].Get());
}

TEST_F(SpawnPointStrategyTest, SquareStaysWithinHalfTheSizeOfAPointAndItsSpotIsGoneHalfASecondLater) {
    const game::SpawnPoints points = Points(2);
    game::SquareSpawnPointStrategy strategy(points, 8);
    float widestX = 0;
    float widestZ = 0;
    // References are kept because they test false once their object is destroyed; raw pointers
    // could not be checked after that.
    std::vector<engine::Ref<engine::SceneObject>> spots;
    for (int i = 0; i < 200; ++i) {
        engine::SceneObject* spot = strategy.NextSpawnPoint();
        ASSERT_NE(spot, nullptr);
        ASSERT_EQ(IndexOf(points, spot), -1) << "a temporary copy, not the point itself";
        const glm::vec3 at = spot->Node().Position();
        // Which point it came from: the nearer one along x (they are 10 apart).
        const glm::vec3 base = points[at.x < 5 ? 0 : 1]->Node().Position();
        ASSERT_LE(std::abs(at.x - base.x), 4.0f);
        ASSERT_LE(std::abs(at.z - base.z), 4.0f);
        // Only x and z are offset, so the height has to match exactly.
        ASSERT_EQ(at.y, base.y);
        EXPECT_EQ(spot->Node().Rotation(), glm::quat(1, 0, 0, 0));
        widestX = std::max(widestX, std::abs(at.x - base.x));
        widestZ = std::max(widestZ, std::abs(at.z - base.z));
        spots.emplace_back(spot);
    }
    // For even draws from -4 to 4, the chance that 200 of them all stay within 3.5 is (3.5 /
    // 4)^200, far below one in a billion.
    EXPECT_GT(widestX, 3.5f) << "offsets span the whole square";
    EXPECT_GT(widestZ, 3.5f);
    // No time passes while the spots are made, so all 200 have the same age: 0.45 s here and 0.55
    // s after the next step.
    Step(0.45f);
    EXPECT_TRUE(spots.front()) << "still there before 0.5 s";
    Step(0.1f);
    for (const auto& spot : spots) EXPECT_FALSE(spot);
}

TEST_F(SpawnPointStrategyTest, SquareDrawsThePointThenXThenZ) {
    const game::SpawnPoints points = Points(3);
    game::SquareSpawnPointStrategy strategy(points, 8);
    // The number and order of draws are part of the contract: one extra draw inside the strategy
    // would change every value after it.
    engine::Random::InitState(17);
    const int index = engine::Random::Range(0, 3);
    const float x = engine::Random::Range(-4.0f, 4.0f);
    const float z = engine::Random::Range(-4.0f, 4.0f);
    engine::Random::InitState(17);
    const glm::vec3 at = strategy.NextSpawnPoint()->Node().Position();
    EXPECT_EQ(at, points[size_t(index)]->Node().Position() + glm::vec3(x, 0, z));
}

TEST_F(SpawnPointStrategyTest, AnEmptyArrayGivesNoPoint) {
    const game::SpawnPoints none;
    // The strategies can be built over an empty array, and it is the request for a point that
    // answers with null.
    EXPECT_EQ(game::LinearSpawnPointStrategy(none).NextSpawnPoint(), nullptr);
    EXPECT_EQ(game::RandomSpawnPointStrategy(none).NextSpawnPoint(), nullptr);
    EXPECT_EQ(game::SquareSpawnPointStrategy(none, 8).NextSpawnPoint(), nullptr);
}

TEST_F(SpawnPointStrategyTest, TheManagerBuildsTheStrategyItsTypeNames) {
    struct Case {
        int type;
        const char* built;
    };
    // The values 3 and -1 lie just outside the known types on both sides. They leave the manager
    // without a strategy, and since a cast of null gives null, the name stays "none".
    for (const Case c : {Case{0, "Linear"}, Case{1, "Random"}, Case{2, "Square"}, Case{3, "none"}, Case{-1, "none"}}) {
        auto* manager = MakeManager<game::PortalSpawnManager>("Manager", StrategyType(c.type), {{0, 0, 0}});
        // The strategy is read after activation, once the manager has had the chance to build it
        // from its type.
        manager->Owner().SetActive(true);
        const game::ISpawnPointStrategy* strategy = manager->SpawnPointStrategy.get();
        std::string built = "none";
        if (dynamic_cast<const game::LinearSpawnPointStrategy*>(strategy)) built = "Linear";
        if (dynamic_cast<const game::RandomSpawnPointStrategy*>(strategy)) built = "Random";
        if (const auto* square = dynamic_cast<const game::SquareSpawnPointStrategy*>(strategy)) {
            built = "Square";
            // The size is not set by the test, so 8 is what the manager itself passes to the
            // strategy.
            EXPECT_EQ(square->SquareSize(), 8.0f);
        }
        EXPECT_EQ(built, c.built) << "type " << c.type;
    }
}

}  // namespace
}  // namespace gametest
