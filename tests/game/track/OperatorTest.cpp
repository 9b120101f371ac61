// The gate operators and their operand draw: the skewed whole-number draw, what each operator
// does and shows, the ranges each gate kind draws from, and the two gate strategies.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "game/track/Addition.h"
#include "game/track/CustomRandom.h"
#include "game/track/Division.h"
#include "game/track/Multiplication.h"
#include "game/track/OperatorGate.h"
#include "game/track/PowerUpGate.h"
#include "game/track/Subtraction.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using game::OperatorGate;
using game::OperatorType;

// The draw is checked from the bottom up: first as a plain function of a given uniform value, then
// through the seeded generator, then inside the operators and the gates that own them. The
// generator's state is shared and every draw advances it, so a test that predicts a draw seeds,
// reads the uniform value, and seeds again before the call under test. Tests that don't seed
// compare only with the operand already drawn or with its limits. The fixture adds nothing to
// EngineFixture, whose captured log the last test reads.
class OperatorTest : public enginetest::EngineFixture {};

// The result is lower + (upper - lower) * u^exponent, rounded. Two ties are needed to pin the
// rounding: 2.5 to 2 rules out rounding halves up, and 3.5 to 4 rules out cutting the fraction
// off.
TEST_F(OperatorTest, TheDrawMapsTheUniformValueOntoTheLimitsAndRoundsHalvesToEven) {
    struct Case {
        float u, lower, upper, exponent, expected;
    };
    const Case cases[] = {
        {0.0f, 5, 50, 2, 5},   {1.0f, 5, 50, 2, 50},  // the two ends
        {0.0f, 2, 5, 2, 2},    {1.0f, 2, 5, 2, 5},
        {0.5f, 0, 10, 2, 2},   // 0 + 10 * 0.25 = 2.5 -> 2
        {0.5f, 2, 8, 2, 4},    // 2 + 6 * 0.25 = 3.5 -> 4
        {0.5f, 0, 10, 1, 5},   // exponent 1 is a plain linear draw
        {0.5f, 5, 50, 2, 16},  // 5 + 45 * 0.25 = 16.25: the skew towards the small end
        {0.9f, 5, 50, 2, 41},  // 5 + 45 * 0.81 = 41.45
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::CustomRandomFromUniform(c.u, c.lower, c.upper, c.exponent), c.expected)
            << "u=" << c.u << " limits " << c.lower << ".." << c.upper << " exponent " << c.exponent;
}

TEST_F(OperatorTest, TheDrawUsesTheEnginesSeededGenerator) {
    for (uint32_t seed : {1u, 7u, 12345u}) {
        engine::Random::InitState(seed);
        const float u = engine::Random::Value();
        const float expected = game::CustomRandomFromUniform(u, 5, 50, 2);

        engine::Random::InitState(seed);
        EXPECT_EQ(game::CustomRandom(5, 50, 2), expected) << "seed " << seed;
        engine::Random::InitState(seed);
        // The constructor draws at once, so a new operator has an operand without any further
        // call.
        EXPECT_EQ(game::Addition(5, 50, 2).Operand(), expected) << "seed " << seed;
    }
}

TEST_F(OperatorTest, EachOperatorAppliesItsOperandAndShowsItsCharacter) {
    struct Case {
        std::unique_ptr<game::ArithmeticOperator> op;
        float operand, value, result;
        char16_t name;
    };
    // SetOperand replaces the random operand, so the limits given here don't affect the results.
    // The results are neither clamped nor rounded: 10 - 12 stays -2 and 7 : 2 stays 3.5.
    Case cases[] = {
        {std::make_unique<game::Addition>(5, 50, 2), 25, 10, 35, u'+'},
        {std::make_unique<game::Subtraction>(5, 50, 2), 12, 10, -2, u'-'},
        {std::make_unique<game::Multiplication>(2, 5, 2), 3, 7, 21, u'x'},
        {std::make_unique<game::Division>(2, 5, 2), 2, 7, 3.5f, u':'},
    };
    for (Case& c : cases) {
        c.op->SetOperand(c.operand);
        EXPECT_EQ(c.op->PerformOperation(c.value), c.result) << char(c.name);
        EXPECT_EQ(c.op->Name(), c.name);
    }
}

TEST_F(OperatorTest, SetOperandLimitsDrawsANewOperand) {
    game::Addition add(5, 50, 2);
    // Seeding has to follow the construction above, which takes a draw of its own. The new limits
    // don't overlap the old ones, so an operand left over from 5..50 could not pass.
    engine::Random::InitState(3);
    const float u = engine::Random::Value();
    engine::Random::InitState(3);

    add.SetOperandLimits(100, 200, 1);

    EXPECT_EQ(add.Operand(), game::CustomRandomFromUniform(u, 100, 200, 1));
}

// Many seeded gates of each kind: every operand is whole and inside the kind's range, both ends
// show up, and small operands are the common ones.
TEST_F(OperatorTest, EachGateKindDrawsWholeOperandsFromItsRangeSkewedSmall) {
    struct Case {
        OperatorType type;
        char16_t name;
        float lower, upper;
    };
    const Case cases[] = {{OperatorType::Add, u'+', 5, 50},
                          {OperatorType::Multiply, u'x', 2, 5},
                          {OperatorType::Subtract, u'-', 5, 50},
                          {OperatorType::Divide, u':', 2, 5}};
    engine::Random::InitState(2024);
    // Enough draws for the rare upper end to turn up: 50 needs 45 * u^2 above 44.5, so u above
    // about 0.994, which is some 22 draws in 4000.
    constexpr int kDraws = 4000;
    for (const Case& c : cases) {
        float low = 1e9f, high = -1e9f, sum = 0;
        // Indexed by the operand itself, so slots 0 and 1 stay empty; only the kinds that end at 5
        // are counted here.
        std::array<int, 6> factorCounts{};
        for (int i = 0; i < kDraws; ++i) {
            OperatorGate gate(c.type);
            ASSERT_NE(gate.OperatorStrategy(), nullptr);
            ASSERT_EQ(gate.OperatorStrategy()->Name(), c.name);
            const float operand = gate.OperatorStrategy()->Operand();
            ASSERT_EQ(operand, std::floor(operand)) << "operands are whole numbers";
            low = std::min(low, operand);
            high = std::max(high, operand);
            sum += operand;
            if (c.upper == 5) ++factorCounts[size_t(operand)];
        }
        EXPECT_EQ(low, c.lower) << char(c.name);
        EXPECT_EQ(high, c.upper) << char(c.name);
        if (c.upper == 50) {
            // The mean of u^2 is 1/3, so the expected average is 5 + 45 / 3 = 20, where an even
            // draw would give 27.5.
            EXPECT_NEAR(sum / kDraws, 20.0f, 1.0f) << char(c.name);
        } else {
            // Shares of u that round to each factor with 2 + 3 * u^2. A 2 needs u below sqrt(0.5 /
            // 3) = 0.408, a 3 needs u below sqrt(1.5 / 3) = 0.707, which leaves 0.299 for it, and
            // so on.
            const double expected[] = {0, 0, 0.408, 0.299, 0.206, 0.087};
            for (size_t n = 2; n <= 5; ++n)
                EXPECT_NEAR(double(factorCounts[n]) / kDraws, expected[n], 0.03) << char(c.name) << n;
        }
    }
}

// The operand is drawn when the gate is made, not on Interact, so the number a gate shows is the
// one it applies.
TEST_F(OperatorTest, AnOperatorGateGivesTheSameResultEveryTime) {
    OperatorGate gate(OperatorType::Add);
    const float operand = gate.OperatorStrategy()->Operand();

    EXPECT_EQ(gate.Interact(10), 10 + operand);
    EXPECT_EQ(gate.Interact(10), 10 + operand);
    EXPECT_EQ(gate.OperatorStrategy()->Operand(), operand);
}

TEST_F(OperatorTest, AnUnknownTypeKeepsTheCurrentOperator) {
    const auto unknown = static_cast<OperatorType>(9);
    OperatorGate fresh(unknown);
    EXPECT_EQ(fresh.OperatorStrategy(), nullptr);
    EXPECT_EQ(fresh.Interact(7), 7) << "without an operator the number passes unchanged";

    OperatorGate gate(OperatorType::Divide);
    const game::IOperator* before = gate.OperatorStrategy();
    gate.SetOperatorStrategy(unknown);
    // Comparing pointers shows that the operator object itself was kept, not replaced by another
    // division with a new operand.
    EXPECT_EQ(gate.OperatorStrategy(), before);
}

TEST_F(OperatorTest, APowerUpGateOnlyMakesAdditionsAndPassesNumbersUnchanged) {
    game::PowerUpGate add(OperatorType::Add, 10, 12);
    ASSERT_NE(add.OperatorStrategy(), nullptr);
    EXPECT_EQ(add.OperatorStrategy()->Name(), u'+');
    EXPECT_GE(add.OperatorStrategy()->Operand(), 10);
    EXPECT_LE(add.OperatorStrategy()->Operand(), 12);

    const game::IOperator* before = add.OperatorStrategy();
    // A refused type leaves the earlier addition in place instead of clearing it; a gate made with
    // a refused type has no operator at all.
    add.SetOperatorStrategy(OperatorType::Multiply, 2, 5);
    EXPECT_EQ(add.OperatorStrategy(), before);
    EXPECT_EQ(game::PowerUpGate(OperatorType::Subtract, 1, 2).OperatorStrategy(), nullptr);

    // The number comes back as 8 although the gate holds an addition of 10 to 12: its operator is
    // there to be read, and Interact does not apply it.
    EXPECT_EQ(add.Interact(8), 8);
    ASSERT_FALSE(Log().Captured().empty());
    EXPECT_EQ(Log().Captured().back().level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace gametest
