// The leader's stats: loading values from the saved upgrade levels through the upgrade table,
// upgrades and their announcement, the upgrade effects' size, and the rank that follows the
// three stat levels.
#include <gtest/gtest.h>

#include <cstdint>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/stats/GameData.h"
#include "game/stats/PlayerStat.h"
#include "game/stats/StatsUpgradeData.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using game::DataPersistenceManager;
using game::PlayerStat;
using game::StatType;

// Runs PlayerStat against levels saved in a memory store and a small table whose values reveal the
// row they came from. The order matters: levels are saved first, then MakeLeader wakes the leader,
// which loads its stats at that moment. Later saves show up when a rank check runs. The fixture
// gathers raised ranks, effects and log lines, so a test can compare value, event, save and log.
// Valid saved levels are row indices from 0 to 19.
constexpr int kRows = 20;

class PlayerStatTest : public enginetest::EngineFixture {
protected:
    PlayerStatTest() {
        // Goes in before any level is saved or any leader wakes, and a new store for each test
        // keeps saved levels from leaking into the next one.
        engine::Settings::Install(World(), std::make_unique<engine::MemorySettingsStore>());
        // Row i: Power 10 + i, ArmySize i + 1, Critical i / 2, so every loaded value names its row.
        table = std::make_unique<game::StatsUpgradeData>();
        for (int i = 0; i < kRows; ++i) {
            table->Power.push_back({10.0f + float(i), 0});
            table->ArmySize.push_back({float(i + 1), 0});
            table->Critical.push_back({float(i) / 2, 0});
        }
        // Hands over a bare pointer; ownership stays with the fixture's table member.
        Make("GameData")->AddComponent<game::GameData>()->StatsUpgradeData = table.get();
    }

    // Takes zero-based levels and checks no range, which lets tests store values such as 500 or
    // -3.
    static void SaveLevels(int rank, int power, int armySize, int critical) {
        DataPersistenceManager::SaveLevelEntity(rank);
        DataPersistenceManager::SavePowerLevel(power);
        DataPersistenceManager::SaveArmySizeLevel(armySize);
        DataPersistenceManager::SaveCriticalLevel(critical);
    }

    // The leader, created inactive so its designer fields are in place before it wakes, with
    // one upgrade effect per stat (inactive until an upgrade plays it).
    PlayerStat* MakeLeader(std::vector<game::Stat> config = {{StatType::Power, 1},
                                                             {StatType::ArmySize, 1},
                                                             {StatType::Critical, 1}}) {
        engine::SceneObject* leader = Make("Leader");
        leader->SetActive(false);
        auto* stats = leader->AddComponent<PlayerStat>();
        stats->statsConfig = std::move(config);
        for (const char* name : {"PowerEffect", "ArmySizeEffect", "CriticalEffect"}) {
            engine::SceneObject* effectObject = Make(name, leader);
            effectObject->SetActive(false);
            effects.push_back(effectObject->AddComponent<engine::ParticleEffect>());
            // Effects are added in the order Power, ArmySize, Critical, and tests index them by
            // StatType, so effects[2] belongs to Critical.
            stats->statUpgradeParticle.emplace_back(effects.back());
        }
        leader->SetActive(true);
        // Subscribed after the leader wakes, so ranksRaised holds only rises that happen once
        // MakeLeader has activated it.
        stats->OnLevelUpEvent.Subscribe(this, [this](int rank) { ranksRaised.push_back(rank); });
        return stats;
    }

    size_t LevelUpLines() {
        size_t lines = 0;
        // Searching backwards from position 0 can match only at the start of the text, which makes
        // this a prefix test for whatever level follows.
        for (const engine::LogLine& line : Log().Captured())
            if (line.text.rfind("Level up! Current level: ", 0) == 0) ++lines;
        return lines;
    }
    std::vector<std::string> ErrorLines() {
        std::vector<std::string> errors;
        for (const engine::LogLine& line : Log().Captured())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        return errors;
    }

    std::unique_ptr<game::StatsUpgradeData> table;
    std::vector<engine::ParticleEffect*> effects;
    std::vector<int> ranksRaised;
};

// Three different rows show that the stats are not mixed up: row 3 gives Power 10 + 3 = 13, row 11
// gives ArmySize 11 + 1 = 12, row 6 gives Critical 6 / 2 = 3.
TEST_F(PlayerStatTest, LoadsEachStatFromItsSavedRowAndTheSavedRank) {
    SaveLevels(2, 3, 11, 6);
    PlayerStat* stats = MakeLeader();

    EXPECT_EQ(stats->Level(), 2);
    EXPECT_EQ(stats->StatSystem->GetStatAt(StatType::Power), 13);
    EXPECT_EQ(stats->StatSystem->GetStatAt(StatType::ArmySize), 12);
    EXPECT_EQ(stats->StatSystem->GetStatAt(StatType::Critical), 3);
}

// Row 6 would give Critical a 3 if it were loaded. The count is taken after the lookup, so it also
// shows that reading a missing stat does not insert it.
TEST_F(PlayerStatTest, AStatMissingFromTheConfigStaysMissing) {
    SaveLevels(0, 3, 3, 6);
    PlayerStat* stats = MakeLeader({{StatType::Power, 1}, {StatType::ArmySize, 1}});

    EXPECT_EQ(stats->StatSystem->GetStatAt(StatType::Critical), 0);
    EXPECT_EQ(stats->StatSystem->Stats().count(StatType::Critical), 0u);
    EXPECT_EQ(stats->StatSystem->GetStatAt(StatType::Power), 13);
}

// One case with a single stat out of range. savedLevel is the level as text, looked for in the
// error line, and expectedValue is what the nearest row holds.
struct BadSavedLevel {
    int power, armySize, critical;
    StatType broken;
    std::string savedLevel;
    float expectedValue;
};
// GoogleTest finds this overload by argument lookup and uses it to print the parameter when a case
// fails.
void PrintTo(const BadSavedLevel& c, std::ostream* out) { *out << engine::EnumName(c.broken) << " at level " << c.savedLevel; }

class PlayerStatBadSaveTest : public PlayerStatTest, public ::testing::WithParamInterface<BadSavedLevel> {};

// The other two levels are 0 and valid, so exactly one error is expected.
TEST_P(PlayerStatBadSaveTest, ALevelOutsideTheTableUsesTheNearestRowAndNamesStatAndLevel) {
    const BadSavedLevel& c = GetParam();
    SaveLevels(0, c.power, c.armySize, c.critical);
    PlayerStat* stats = MakeLeader();

    EXPECT_EQ(stats->StatSystem->GetStatAt(c.broken), c.expectedValue);
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(engine::EnumName(c.broken)), std::string::npos) << errors[0];
    // The spaces on both sides keep a level such as 20 from matching inside a longer number.
    EXPECT_NE(errors[0].find(" " + c.savedLevel + " "), std::string::npos) << errors[0];
}

// Level 20 is one past the last row, so Power comes from row 19 as 10 + 19 = 29. Level 500 also
// falls back to row 19, an ArmySize of 20, and -3 goes to row 0, a Critical of 0.
INSTANTIATE_TEST_SUITE_P(Table, PlayerStatBadSaveTest,
                         ::testing::Values(BadSavedLevel{kRows, 0, 0, StatType::Power, "20", 10.0f + kRows - 1},
                                           BadSavedLevel{0, 500, 0, StatType::ArmySize, "500", float(kRows)},
                                           BadSavedLevel{0, 0, -3, StatType::Critical, "-3", 0.0f}),
                         [](const auto& info) { return std::string(engine::EnumName(info.param.broken)); });

TEST_F(PlayerStatTest, ASavedRankBeyondTheLastMilestoneIsClampedWithAnError) {
    SaveLevels(9, 0, 0, 0);
    PlayerStat* stats = MakeLeader();

    EXPECT_EQ(stats->Level(), 4);
    EXPECT_FALSE(stats->CanLevelUp());
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("rank 9"), std::string::npos) << errors[0];
}

TEST_F(PlayerStatTest, WithoutAnUpgradeTableTheConfiguredValuesStay) {
    // Cleared before the leader wakes, since the table is consulted then; with it in place, row 3
    // would turn the configured 7 into 13.
    game::GameData::Instance()->StatsUpgradeData = nullptr;
    SaveLevels(0, 3, 3, 3);
    PlayerStat* stats = MakeLeader({{StatType::Power, 7}});

    EXPECT_EQ(stats->StatSystem->GetStatAt(StatType::Power), 7);
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("StatsUpgradeData"), std::string::npos) << errors[0];
}

TEST_F(PlayerStatTest, AnUpgradeSetsTheValueThenAnnouncesItThenPlaysItsEffect) {
    SaveLevels(0, 0, 0, 0);
    PlayerStat* stats = MakeLeader();
    std::vector<std::pair<StatType, float>> announced;
    // The handler reads the stat back while the event is being raised, which proves the new value
    // is stored before subscribers hear of it.
    stats->OnStatUpgradeEvent.Subscribe(this, [&](StatType type) {
        announced.emplace_back(type, stats->StatSystem->GetStatAt(type));
        EXPECT_FALSE(effects[size_t(type)]->IsPlaying()) << "the effect plays after the announcement";
    });

    stats->ApplyStatUpgrade(StatType::Critical, 4.5f);

    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], std::make_pair(StatType::Critical, 4.5f));
    EXPECT_TRUE(effects[2]->Owner().ActiveSelf());
    EXPECT_TRUE(effects[2]->IsPlaying());
    EXPECT_FALSE(effects[0]->IsPlaying());
    // An upgrade activates its own stat's effect only; the others keep the inactive state
    // MakeLeader gave them.
    EXPECT_FALSE(effects[1]->Owner().ActiveSelf());
}

struct ScaleCase {
    int armySizeRow;  // the ArmySize value is the row + 1
    glm::vec3 scale;
};
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << "army size " << c.armySizeRow + 1; }

class PlayerStatParticleScaleTest : public PlayerStatTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PlayerStatParticleScaleTest, TheFirstFrameSizesEveryEffectByTheArmySize) {
    SaveLevels(0, 0, GetParam().armySizeRow, 0);
    MakeLeader();
    // Reset after waking, so the scale read below can only come from the frame that follows.
    for (engine::ParticleEffect* effect : effects) effect->Node().SetLocalScale({1, 1, 1});

    Frames(1);

    for (engine::ParticleEffect* effect : effects) EXPECT_EQ(effect->Node().LocalScale(), GetParam().scale);
}

// Sizes 4 and 5 lie on either side of the first step, and 20 shows that the scale grows no further
// than at 15.
INSTANTIATE_TEST_SUITE_P(Table, PlayerStatParticleScaleTest,
                         ::testing::Values(ScaleCase{3, {1, 1, 1}},    // 4: left as it was
                                           ScaleCase{4, {3, 2, 3}},    // 5
                                           ScaleCase{11, {4, 2, 4}},   // 12
                                           ScaleCase{14, {5, 2, 5}},   // 15
                                           ScaleCase{19, {5, 2, 5}}),  // 20
                         [](const auto& info) { return "ArmySize" + std::to_string(info.param.armySizeRow + 1); });

TEST_F(PlayerStatTest, AnArmySizeUpgradeResizesTheEffects) {
    SaveLevels(0, 0, 0, 0);
    PlayerStat* stats = MakeLeader();
    // Lets the first frame do its own sizing, so the new scale can come only from the upgrade; no
    // frame runs between the upgrade and the check.
    Frames(1);

    stats->ApplyStatUpgrade(StatType::ArmySize, 12);

    for (engine::ParticleEffect* effect : effects) EXPECT_EQ(effect->Node().LocalScale(), glm::vec3(4, 2, 4));
}

// A rank check goes by the saved levels, not the stat values, and the lowest of the three decides.
// Levels 4, 4, 3 fall one short; saving Critical at 4 completes the milestone, and the extra
// EarnExperience must not raise the rank again.
TEST_F(PlayerStatTest, TheLastMissingStatLevelRaisesTheRankOnceWithOneLogLine) {
    SaveLevels(0, 4, 4, 3);
    PlayerStat* stats = MakeLeader();
    EXPECT_FALSE(stats->CanLevelUp());

    DataPersistenceManager::SaveCriticalLevel(4);
    stats->ApplyStatUpgrade(StatType::Critical, 2);
    stats->EarnExperience();

    EXPECT_EQ(stats->Level(), 1);
    EXPECT_EQ(ranksRaised, std::vector<int>{1});
    EXPECT_EQ(DataPersistenceManager::LoadLevelEntity(), 1);
    EXPECT_EQ(Log().Count("Level up! Current level: 1"), 1u);

    // The next milestone needs every stat at 9.
    for (int power = 5; power <= 9; ++power) {
        // Power climbs alone to 9 and ArmySize follows, but Critical still stands at 4, so none of
        // these checks may raise the rank.
        DataPersistenceManager::SavePowerLevel(power);
        stats->EarnExperience();
    }
    DataPersistenceManager::SaveArmySizeLevel(9);
    stats->EarnExperience();
    EXPECT_EQ(stats->Level(), 1);
    EXPECT_EQ(ranksRaised, std::vector<int>{1});

    DataPersistenceManager::SaveCriticalLevel(9);
    stats->EarnExperience();
    EXPECT_EQ(ranksRaised, (std::vector<int>{1, 2}));
    EXPECT_EQ(LevelUpLines(), 2u);
}

// Levels of 19 pass both the milestone at 4 and the one at 9, yet a single check moves the rank
// from 0 to 1 and raises one event.
TEST_F(PlayerStatTest, OneCheckRaisesTheRankByOneEvenPastSeveralMilestones) {
    SaveLevels(0, 19, 19, 19);
    PlayerStat* stats = MakeLeader();

    stats->EarnExperience();

    EXPECT_EQ(stats->Level(), 1);
    EXPECT_EQ(ranksRaised, std::vector<int>{1});
}

// Rank 4 is the last, so neither an upgrade nor a check may change the rank, raise the event,
// write a log line or alter the save.
TEST_F(PlayerStatTest, TheTopRankNeverRises) {
    SaveLevels(4, 19, 19, 19);
    PlayerStat* stats = MakeLeader();

    stats->ApplyStatUpgrade(StatType::Power, 50);
    stats->EarnExperience();

    EXPECT_EQ(stats->Level(), 4);
    EXPECT_TRUE(ranksRaised.empty());
    EXPECT_EQ(LevelUpLines(), 0u);
    EXPECT_EQ(DataPersistenceManager::LoadLevelEntity(), 4);
}

// The lowest saved level is 4, which counts as 5, so a requirement of 5 is met and 6 is not.
TEST_F(PlayerStatTest, TheRequirementCountsStatLevelsFromOne) {
    SaveLevels(0, 4, 9, 14);
    PlayerStat* stats = MakeLeader();

    EXPECT_TRUE(stats->IsLevelRequirementMet(5));
    EXPECT_FALSE(stats->IsLevelRequirementMet(6));
}

// Counting from one by adding 1 to INT32_MAX would overflow a signed 32-bit integer, so the
// comparison has to hold without that sum. Waking the leader with these levels also exercises the
// fallback to the last row.
TEST_F(PlayerStatTest, TheRequirementHoldsForTheLargestSavedLevelsWithoutOverflow) {
    SaveLevels(0, INT32_MAX, INT32_MAX, INT32_MAX);
    PlayerStat* stats = MakeLeader();
    EXPECT_TRUE(stats->IsLevelRequirementMet(INT32_MAX));
}

}  // namespace
}  // namespace gametest
