// The built-in player is killed right after each commit of its saves in turn, and every store
// left behind must be one the game passes through: coins plus what the stat levels held cost
// never fall, the campaign moves by at most one level at a time, and the count of levels won
// moves with it. The run starts on the last level of round 1 with coins to spend, so that one
// level holds purchases, rank-ups, a win that opens the next round, and the end page's claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Logger.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "tests/support/AppRunner.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kMostKillPoints = 400;  // a run that commits more than this is itself a fault
constexpr const char* kStats[] = {"Power", "Critical", "ArmySize"};
constexpr const char* kStatFields[] = {"powerLevel", "criticalLevel", "armySizeLevel"};

// What a store held, read the way the game reads it (absent records are their defaults).
struct SavedState {
    int64_t coins = 150;
    int64_t levelsWon = 0;
    int64_t round = 0;
    int64_t level = 0;
    int64_t rank = 0;
    int64_t statLevels[3] = {0, 0, 0};
    std::string text;  // every record, for messages

    bool SamePlace(const SavedState& other) const { return round == other.round && level == other.level; }
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class KilledRunTest : public enginetest::AppRunner {
protected:
    KilledRunTest() : AppRunner(SQUADRUN_BINARY, "squadrun-killed") {}

    // The price of each row of each stat's upgrade list in the shipped table, as coins paid.
    static std::vector<std::vector<int64_t>> Prices() {
        const std::string text = ReadText(fs::path(SQUADRUN_CONTENT_DIR) / "data" / "StatsUpgradeData.json");
        const json table = json::parse(std::regex_replace(text, std::regex("//[^\n]*"), ""));
        std::vector<std::vector<int64_t>> prices;
        for (const char* stat : kStats) {
            std::vector<int64_t>& rows = prices.emplace_back();
            for (const json& row : table[stat]) rows.push_back(int64_t(std::trunc(row["price"].get<double>())));
        }
        return prices;
    }

    // Coins plus the price of every stat level held.
    static int64_t Worth(const SavedState& state, const std::vector<std::vector<int64_t>>& prices) {
        int64_t worth = state.coins;
        for (size_t stat = 0; stat < 3; ++stat)
            for (int64_t row = 1; row <= state.statLevels[stat] && row < int64_t(prices[stat].size()); ++row)
                worth += prices[stat][size_t(row)];
        return worth;
    }

    static void Seed(const fs::path& saves) {
        engine::Logger log;
        log.SetEchoToStderr(false);
        auto store = engine::SqliteSettingsStore::Open(saves, log);
        ASSERT_NE(store, nullptr);
        store->SetString("user_data", R"({"coin":9000,"music":0,"sound":0,"level":4})");
        store->SetString("progress_data", R"({"round":0,"level":4})");
    }

    static SavedState Read(const fs::path& saves) {
        engine::Logger log;
        log.SetEchoToStderr(false);
        auto store = engine::SqliteSettingsStore::Open(saves, log);
        SavedState state;
        if (!store) {
            ADD_FAILURE() << "the store in " << saves << " does not open";
            return state;
        }
        EXPECT_TRUE(log.Captured().empty()) << "opening " << saves << " logged " << log.Captured()[0].text;
        const auto record = [&](const char* key) {
            const std::string text = store->GetString(key);
            state.text += std::string(key) + "=" + text + " ";
            if (text.empty()) return json::object();
            json parsed = json::parse(text, nullptr, false);
            EXPECT_TRUE(parsed.is_object()) << key << " is not a whole record: " << text;
            return parsed.is_object() ? parsed : json::object();
        };
        const json user = record("user_data");
        const json stats = record("user_state_data");
        const json progress = record("progress_data");
        state.coins = user.value("coin", state.coins);
        state.levelsWon = user.value("level", int64_t(0));
        state.round = progress.value("round", int64_t(0));
        state.level = progress.value("level", int64_t(0));
        state.rank = stats.value("levelEntity", int64_t(0));
        for (size_t stat = 0; stat < 3; ++stat) state.statLevels[stat] = stats.value(kStatFields[stat], int64_t(0));
        return state;
    }

    // Runs the player with a kill after commit `n` on a freshly seeded save; true when it was
    // killed, false when it finished first.
    bool RunKilledAfter(int n) const {
        const fs::path saves = Dir() / ("kill-" + std::to_string(n));
        Seed(saves);
        const Result run = RunApp("--headless --autoplay --levels 1 --seed 1 --save-dir " + saves.string(),
                                  "SQUADRUN_KILL_AFTER_COMMIT=" + std::to_string(n));
        // The shell reports a child killed by SIGKILL as 128 + 9.
        const bool killed = run.exitCode == 137 || run.exitCode == -1;
        EXPECT_TRUE(killed || run.exitCode == 0) << "kill point " << n << ": exit code " << run.exitCode << "\n"
                                                 << run.output;
        return killed;
    }
};

TEST_F(KilledRunTest, EveryKillAfterACommitLeavesAStateTheGamePassesThrough) {
    // Kill points run side by side; each worker takes the next one until a run outlives its kill.
    std::atomic<int> next{1};
    std::atomic<int> finishedAt{kMostKillPoints + 1};
    std::mutex guard;
    std::map<int, bool> killed;
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < workers; ++i) {
        pool.emplace_back([&] {
            for (int n = next++; n < finishedAt.load() && n <= kMostKillPoints; n = next++) {
                const bool wasKilled = RunKilledAfter(n);
                std::lock_guard<std::mutex> lock(guard);
                killed[n] = wasKilled;
                if (!wasKilled) finishedAt = std::min(finishedAt.load(), n);
            }
        });
    }
    for (std::thread& worker : pool) worker.join();
    const int commits = finishedAt.load() - 1;
    ASSERT_LE(commits, kMostKillPoints) << "the run never finished";
    for (int n = 1; n <= commits; ++n)
        ASSERT_TRUE(killed.at(n)) << "the run after kill point " << n << " finished: the runs are not repeatable";

    std::cout << "[ INFO     ] " << commits << " kill points\n";
    const std::vector<std::vector<int64_t>> prices = Prices();
    const fs::path start = Dir() / "start";
    Seed(start);
    SavedState before = Read(start);
    const SavedState first = before;
    for (int n = 1; n <= commits + 1; ++n) {
        const SavedState after = Read(Dir() / ("kill-" + std::to_string(n)));
        SCOPED_TRACE("after commit " + std::to_string(n) + " of " + std::to_string(commits) + ": " + after.text +
                     "\n  before it: " + before.text);
        EXPECT_GE(Worth(after, prices), Worth(before, prices)) << "coins were spent on nothing";
        const bool nextInRound = after.round == before.round && after.level == before.level + 1;
        const bool nextRound = after.round == before.round + 1 && after.level == 0;
        EXPECT_TRUE(after.SamePlace(before) || nextInRound || nextRound) << "the campaign jumped";
        EXPECT_EQ(after.levelsWon - before.levelsWon, after.SamePlace(before) ? 0 : 1)
            << "the count of levels won does not move with the campaign";
        EXPECT_GE(after.rank, before.rank);
        before = after;
    }
    // The run did what the sweep is for: it bought, ranked up and opened the next round.
    EXPECT_GT(before.statLevels[0] + before.statLevels[1] + before.statLevels[2], 0) << before.text;
    EXPECT_GT(before.rank, first.rank) << before.text;
    EXPECT_EQ(before.round, 1) << before.text;
    EXPECT_EQ(before.level, 0) << before.text;
}

}  // namespace
