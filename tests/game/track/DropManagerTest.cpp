// Drop points: which fields feed which strategy, the strategies' rolls at their limits, the
// log line of the linear roll, where a drop lands, and the content a drop point refuses.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "game/track/DropManager.h"
#include "game/track/LinearDropStrategy.h"
#include "game/track/RandomDropStrategy.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using game::DropManager;
using Type = game::DropManager::DropStrategyType;

// Rolls drop points many times to check how often, where and what they drop. MakeDropPoint fills
// the fields on a template object and returns the component of an instantiated copy; Drops then
// rolls it and counts the non-null results. The strategies' stored fractions and the Validate
// messages are checked without placing a drop point. The reward being copied is itself a template,
// made anew for each test.
class DropManagerTest : public enginetest::EngineFixture {
protected:
    DropManagerTest() {
        // A linear roll writes a log line and these tests roll hundreds of times; Captured() still
        // holds the lines with the echo off.
        Log().SetEchoToStderr(false);
        reward = World().CreateObject("Reward", &World().TemplateStore());
    }
    // A drop point at (3, 7, 12), its fields set before it is created.
    DropManager* MakeDropPoint(Type type, float dropRate, float lower, float upper) {
        engine::SceneObject* point = World().CreateObject("DropPoint", &World().TemplateStore());
        auto* drop = point->AddComponent<DropManager>();
        drop->dropStrategyType = type;
        drop->dropRate = dropRate;
        drop->lowerLimit = lower;
        drop->upwerLimit = upper;
        drop->data = {reward};
        // The landing test relies on the height of 7 and the turn of one radian: a drop that
        // inherited either would miss the expected y of 0.5 or the identity rotation.
        engine::SceneObject* copy = engine::Instantiate(*point, {3, 7, 12}, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
        return copy->GetComponent<DropManager>();
    }
    int Drops(DropManager& drop, int rolls) {
        int dropped = 0;
        for (int i = 0; i < rolls; ++i)
            if (engine::SceneObject* made = drop.Drop()) {
                ++dropped;
                engine::Destroy(*made);
            }
        return dropped;
    }
    engine::SceneObject* reward = nullptr;
};

TEST_F(DropManagerTest, EachStrategyReadsItsOwnFields) {
    struct Case {
        const char* name;
        Type type;
        float dropRate, lower, upper;
        int expected;  // of 200 rolls
    };
    // Each row puts the fields its strategy must ignore at the opposite extreme. Linear at 100 %
    // has limits 0..0, so reading the limits would give 0 drops instead of 200.
    const Case cases[] = {
        {"linear at 100 %, the limits ignored", Type::Linear, 100, 0, 0, 200},
        {"linear at 0 %, the limits ignored", Type::Linear, 0, 100, 100, 0},
        {"random from 100 to 100 %, the rate ignored", Type::Random, 0, 100, 100, 200},
        {"random from 0 to 0 %, the rate ignored", Type::Random, 100, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropManager* drop = MakeDropPoint(c.type, c.dropRate, c.lower, c.upper);
        EXPECT_EQ(Drops(*drop, 200), c.expected);
    }
    // Between the limits the chance is drawn, then rolled: 40..60 % drops about half the time.
    DropManager* half = MakeDropPoint(Type::Random, 0, 40, 60);
    const int dropped = Drops(*half, 2000);
    // With an even chance, 2000 rolls average 1000 with a standard deviation of about 22, so
    // bounds 150 away make a chance failure very unlikely.
    EXPECT_GT(dropped, 850);
    EXPECT_LT(dropped, 1150);
}

TEST_F(DropManagerTest, TheLinearRollLogsItsRate) {
    game::LinearDropStrategy strategy(25);
    // The constructor turns percentages into fractions: 25 is kept as 0.25, and the log line
    // prints the fraction.
    EXPECT_FLOAT_EQ(strategy.dropRate, 0.25f);
    Log().ClearCapture();
    strategy.CalculatorDropRate();
    ASSERT_EQ(Log().Captured().size(), 1u);
    EXPECT_EQ(Log().Captured()[0].text, "Drop Rate: 0.25");
    game::RandomDropStrategy random(10, 30);
    EXPECT_FLOAT_EQ(random.lowerLimit, 0.1f);
    EXPECT_FLOAT_EQ(random.upperLimit, 0.3f);
}

TEST_F(DropManagerTest, ADropIsANewUnrotatedCopyHalfAUnitAboveTheGround) {
    DropManager* drop = MakeDropPoint(Type::Linear, 100, 0, 0);
    drop->Execute();
    engine::SceneObject* first = drop->Drop();
    ASSERT_NE(first, nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and a suffix on the copy's name is accepted.
    EXPECT_EQ(first->Name().rfind("Reward", 0), 0u);
    EXPECT_EQ(first->Node().Position(), glm::vec3(3, 0.5f, 12));
    EXPECT_EQ(first->Node().Rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_NE(drop->Drop(), first) << "each drop is a new copy";
}

TEST_F(DropManagerTest, ContentThatCannotDropIsRejectedNamingTheField) {
    struct Case {
        const char* name;
        Type type;
        float dropRate, lower, upper;
        bool withData;
        const char* problem;  // empty: accepted
    };
    const Case cases[] = {
        {"sound linear", Type::Linear, 30, 0, 0, true, ""},
        {"sound random", Type::Random, 0, 10, 40, true, ""},
        {"no template", Type::Linear, 30, 0, 0, false, "data:"},
        {"rate above 100", Type::Linear, 130, 0, 0, true, "dropRate: 130"},
        {"negative lower limit", Type::Random, 0, -5, 40, true, "lowerLimit: -5"},
        {"upper limit above 100", Type::Random, 0, 5, 140, true, "upwerLimit: 140"},
        {"limits the wrong way round", Type::Random, 0, 50, 20, true, "lowerLimit 50 is above upwerLimit 20"},
        {"a bad rate is not read by the random strategy", Type::Random, 500, 10, 20, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A bare component on no scene object is enough, since the check is expected to work from
        // the fields alone.
        DropManager drop;
        drop.dropStrategyType = c.type;
        drop.dropRate = c.dropRate;
        drop.lowerLimit = c.lower;
        drop.upwerLimit = c.upper;
        if (c.withData) drop.data = {reward};
        const std::string problem = drop.Validate();
        // An empty prefix matches any string, so an accepted row needs the exact comparison;
        // otherwise it would pass whatever problem came back.
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    }
}

}  // namespace
}  // namespace gametest
