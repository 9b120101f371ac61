// Kills a writing process at random moments and checks that the store it leaves behind opens
// cleanly with, for every key, a complete value from the writes that were committed (or the
// one in flight), never a torn or stale one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/SqliteSettingsStore.h"
#include "tests/engine/storage/StorageTestHelpers.h"

namespace {

using storage_test::ReadAck;

namespace fs = std::filesystem;
using storage_test::CorruptCopies;
using storage_test::ErrorLines;
using storage_test::TempDirectory;

constexpr int kKeys = 4;
constexpr int kRounds = 25;
// Operations of one round are numbered base + i; bases of rounds never overlap.
constexpr uint64_t kRoundStride = 1'000'000;

using State = std::optional<std::string>;  // nullopt: the key is absent

std::string KeyName(int key) { return "crash_key_" + std::to_string(key); }

int KeyOf(uint64_t op) { return int(op % kKeys); }
bool IsDelete(uint64_t op) { return op % 13 == 12; }

// Decided by (key, op) alone, long enough to span several pages, and closed by a checksum of
// the rest, so a value cut short or mixed from two writes cannot pass for a written one.
std::string MakeValue(int key, uint64_t op) {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    uint64_t state = op * 6364136223846793005ull + uint64_t(key) * 1442695040888963407ull + 1;
    std::string value = "key=" + std::to_string(key) + ";op=" + std::to_string(op) + ";";
    const size_t length = 100 + (state >> 33) % 12000;
    for (size_t i = 0; i < length; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        value += alphabet[(state >> 40) % 62];
    }
    uint64_t sum = 1469598103934665603ull;
    for (char c : value) sum = (sum ^ uint8_t(c)) * 1099511628211ull;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ";sum=%016llx", static_cast<unsigned long long>(sum));
    return value + suffix;
}

State StateAfter(uint64_t op) {
    if (IsDelete(op)) return std::nullopt;
    return MakeValue(KeyOf(op), op);
}

std::string Describe(const State& state) {
    if (!state) return "<absent>";
    return "\"" + state->substr(0, 40) + "...\" (" + std::to_string(state->size()) + " bytes)";
}

// Child side: writes until killed, acknowledging each finished call on the pipe.
[[noreturn]] void WriteUntilKilled(const fs::path& directory, uint64_t base, int ackFd) {
    engine::Logger log;
    log.SetEchoToStderr(false);
    auto store = engine::SqliteSettingsStore::Open(directory, log);
    if (!store || !log.Captured().empty()) _exit(3);
    for (uint64_t i = 0; i < kRoundStride; ++i) {
        const uint64_t op = base + i;
        if (IsDelete(op)) {
            store->DeleteKey(KeyName(KeyOf(op)));
        } else {
            store->SetString(KeyName(KeyOf(op)), MakeValue(KeyOf(op), op));
        }
        if (!log.Captured().empty()) _exit(4);
        if (write(ackFd, &i, sizeof i) != ssize_t(sizeof i)) _exit(5);
    }
    _exit(0);
}

TEST(SqliteSettingsStoreCrashTest, KilledWriterLeavesOnlyCompleteCommittedValues) {
    TempDirectory dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<State> stored(kKeys);  // what each key held after the last round
    int inFlightKept = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const uint64_t base = uint64_t(round) * kRoundStride;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(dir.Path(), base, fds[1]);
        }
        close(fds[1]);

        // Most rounds kill in the middle of the burst; every fourth may hit the open itself.
        uint64_t ack = 0;
        uint64_t acked = 0;
        const bool early = round % 4 == 3;
        if (early || ReadAck(fds[0], ack)) {
            acked = early ? 0 : 1;
            const int maxMicros = early ? 3000 : 15000;
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxMicros)(random)));
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        while (ReadAck(fds[0], ack)) {
            ASSERT_EQ(ack, acked) << "acknowledgements out of order";
            ++acked;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with exit code "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
            << " (3: open failed, 4: a call logged, 5: pipe)";

        engine::Logger log;
        log.SetEchoToStderr(false);
        auto store = engine::SqliteSettingsStore::Open(dir.Path(), log);
        ASSERT_NE(store, nullptr);
        for (const std::string& line : ErrorLines(log)) ADD_FAILURE() << "error on reopen: " << line;
        ASSERT_TRUE(CorruptCopies(dir.Path()).empty());

        // Every acknowledged call is committed; the next one may or may not have been.
        const uint64_t inFlight = base + acked;
        for (int key = 0; key < kKeys; ++key) {
            State committed = stored[key];
            for (uint64_t op = base; op < inFlight; ++op) {
                if (KeyOf(op) == key) committed = StateAfter(op);
            }
            const State actual = store->HasKey(KeyName(key)) ? State(store->GetString(KeyName(key)))
                                                             : std::nullopt;
            if (!actual) {
                EXPECT_EQ(store->GetString(KeyName(key)), "");
            }
            const bool isCommitted = actual == committed;
            const bool isInFlight = KeyOf(inFlight) == key && actual == StateAfter(inFlight);
            ASSERT_TRUE(isCommitted || isInFlight)
                << "key " << key << " holds " << Describe(actual) << "; last committed "
                << Describe(committed) << " after " << acked << " acknowledged calls";
            if (!isCommitted) ++inFlightKept;
            stored[key] = actual;
        }
    }
    RecordProperty("inFlightWritesKept", inFlightKept);
}

// Child side: commits the pair (key 0, key 1) as one batch, over and over, both from the same op.
[[noreturn]] void WritePairsUntilKilled(const fs::path& directory, uint64_t base, int ackFd) {
    engine::Logger log;
    log.SetEchoToStderr(false);
    auto store = engine::SqliteSettingsStore::Open(directory, log);
    if (!store || !log.Captured().empty()) _exit(3);
    for (uint64_t i = 0; i < kRoundStride; ++i) {
        const uint64_t op = base + i;
        const std::vector<engine::SettingsWrite> pair = {{KeyName(0), MakeValue(0, op)}, {KeyName(1), MakeValue(1, op)}};
        store->SetStrings(pair);
        if (!log.Captured().empty()) _exit(4);
        if (write(ackFd, &i, sizeof i) != ssize_t(sizeof i)) _exit(5);
    }
    _exit(0);
}

TEST(SqliteSettingsStoreCrashTest, KilledWriterKeepsEachBatchWholeOrNotAtAll) {
    TempDirectory dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);

    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const uint64_t base = uint64_t(round) * kRoundStride;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WritePairsUntilKilled(dir.Path(), base, fds[1]);
        }
        close(fds[1]);
        uint64_t ack = 0;
        uint64_t acked = 0;
        ASSERT_TRUE(ReadAck(fds[0], ack)) << "the writer stopped before its first batch";
        acked = 1;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        while (ReadAck(fds[0], ack)) ++acked;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        engine::Logger log;
        log.SetEchoToStderr(false);
        auto store = engine::SqliteSettingsStore::Open(dir.Path(), log);
        ASSERT_NE(store, nullptr);
        for (const std::string& line : ErrorLines(log)) ADD_FAILURE() << "error on reopen: " << line;
        // The last acknowledged batch, or the one in flight: both keys from the same op.
        const uint64_t lastAcked = base + acked - 1;
        const std::string first = store->GetString(KeyName(0));
        const std::string second = store->GetString(KeyName(1));
        const bool atAck = first == MakeValue(0, lastAcked) && second == MakeValue(1, lastAcked);
        const bool inFlight = first == MakeValue(0, lastAcked + 1) && second == MakeValue(1, lastAcked + 1);
        ASSERT_TRUE(atAck || inFlight) << "key 0 holds " << Describe(first) << ", key 1 holds " << Describe(second)
                                       << " after " << acked << " acknowledged batches";
    }
}

}  // namespace

namespace {

// The killed-run sweep steps through every commit a run makes: each operation that changes the
// file must count as one commit, and one that changes nothing must not.
TEST(SqliteSettingsStoreCrashTest, EveryChangeCountsAsOneCommitForTheKillSwitch) {
    using Operation = void (*)(engine::SqliteSettingsStore&);
    const struct {
        const char* name;
        Operation second;  // what follows the first commit, a SetString of "a"
        bool commits;
    } cases[] = {
        {"SetString", [](engine::SqliteSettingsStore& s) { s.SetString("b", "2"); }, true},
        {"SetStrings",
         [](engine::SqliteSettingsStore& s) {
             const std::vector<engine::SettingsWrite> pair = {{"b", "2"}, {"c", "3"}};
             s.SetStrings(pair);
         },
         true},
        {"SetStrings of nothing", [](engine::SqliteSettingsStore& s) { s.SetStrings({}); }, false},
        {"DeleteKey", [](engine::SqliteSettingsStore& s) { s.DeleteKey("a"); }, true},
        {"DeleteKey of a missing key", [](engine::SqliteSettingsStore& s) { s.DeleteKey("missing"); }, false},
        {"MoveKey", [](engine::SqliteSettingsStore& s) { s.MoveKey("a", "a.toolarge"); }, true},
        {"MoveKey of a missing key", [](engine::SqliteSettingsStore& s) { s.MoveKey("missing", "b"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("SQUADRUN_KILL_AFTER_COMMIT", "2", 1);
            engine::Logger log;
            log.SetEchoToStderr(false);
            auto store = engine::SqliteSettingsStore::Open(dir.Path(), log);
            if (!store) _exit(3);
            store->SetString("a", "1");
            c.second(*store);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_EQ(killed, c.commits) << "exit status " << status;
        if (!killed) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
        }
    }
}

}  // namespace
