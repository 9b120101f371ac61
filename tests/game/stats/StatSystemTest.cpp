// The stat container: building from a designer list, reading and replacing values, and the
// data error of a list that names a stat twice.
#include <gtest/gtest.h>

#include "game/stats/StatSystem.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using game::Stat;
using game::StatSystem;
using game::StatType;

// These tests build a stat container through the builder, then read it back through GetStatAt and
// the Stats map. Because an absent stat reads as zero, a test that must tell absent from zero also
// looks in the map. The fixture adds nothing of its own; its captured log is what the duplicate
// test inspects.
class StatSystemTest : public enginetest::EngineFixture {};

TEST_F(StatSystemTest, BuildHoldsTheListedStatsAndMissingOnesReadZero) {
    auto stats = StatSystem::Builder().WithStats({{StatType::Power, 10}, {StatType::ArmySize, 3}}).Build();

    EXPECT_EQ(stats->GetStatAt(StatType::Power), 10);
    EXPECT_EQ(stats->GetStatAt(StatType::ArmySize), 3);
    EXPECT_EQ(stats->GetStatAt(StatType::Critical), 0);
    EXPECT_EQ(stats->Stats().size(), 2u);
}

TEST_F(StatSystemTest, ModifierReplacesAConfiguredStatAndNeverAddsOne) {
    auto stats = StatSystem::Builder().WithStats({{StatType::Power, 10}}).Build();

    stats->ModifierStatValue(StatType::Power, 17.5f);
    stats->ModifierStatValue(StatType::Critical, 40);

    EXPECT_EQ(stats->GetStatAt(StatType::Power), 17.5f);
    EXPECT_EQ(stats->GetStatAt(StatType::Critical), 0);
    // A stored entry holding 0 would pass the read above, so this count is what proves that no
    // Critical entry was created.
    EXPECT_EQ(stats->Stats().count(StatType::Critical), 0u);
}

TEST_F(StatSystemTest, ADuplicateTypeKeepsTheFirstEntryAndNamesTheType) {
    auto stats = StatSystem::Builder()
                     .WithStats({{StatType::Critical, 5}, {StatType::Power, 1}, {StatType::Critical, 50}})
                     .Build();

    EXPECT_EQ(stats->GetStatAt(StatType::Critical), 5);
    EXPECT_EQ(stats->GetStatAt(StatType::Power), 1);
    // This has to be an ASSERT, because the next lines index element 0 of the captured log.
    ASSERT_EQ(Log().Captured().size(), 1u);
    EXPECT_EQ(Log().Captured()[0].level, engine::LogLevel::Error);
    EXPECT_NE(Log().Captured()[0].text.find("Critical"), std::string::npos) << Log().Captured()[0].text;
}

TEST_F(StatSystemTest, EachBuildMakesAFreshContainer) {
    StatSystem::Builder builder;
    builder.WithStats({{StatType::Power, 10}});
    auto first = builder.Build();
    auto second = builder.Build();

    // If both containers shared the builder's storage, second would read 99 below instead of 10.
    first->ModifierStatValue(StatType::Power, 99);

    EXPECT_EQ(second->GetStatAt(StatType::Power), 10);
}

}  // namespace
}  // namespace gametest
