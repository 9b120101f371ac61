// A process saving coins is killed at random moments; the record it leaves must always be a
// whole, valid text holding a value the process saved (the last acknowledged one, or the one in
// flight), and the next process must carry on from it.

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Settings.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/persistence/DataPersistenceManager.h"
#include "tests/engine/storage/StorageTestHelpers.h"

namespace {

using storage_test::ReadAck;

using game::DataPersistenceManager;

// Child side: raises the saved coins by one, over and over, acknowledging each finished save.
[[noreturn]] void SaveCoinsUntilKilled(const std::filesystem::path& directory, int ackFd) {
    engine::Engine world(engine::EngineOptions{.seed = 0, .echoLog = false});
    auto store = engine::SqliteSettingsStore::Open(directory, world.Log());
    if (!store) _exit(3);
    engine::Settings::Install(world, std::move(store));
    for (;;) {
        const int32_t coin = DataPersistenceManager::LoadCoin() + 1;
        DataPersistenceManager::SaveCoin(coin);
        if (!world.Log().Captured().empty()) _exit(4);
        if (write(ackFd, &coin, sizeof coin) != ssize_t(sizeof coin)) _exit(5);
    }
}

TEST(KilledSaveTest, KilledProcessLeavesAWholeRecordWithASavedValue) {
    storage_test::TempDirectory dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int32_t stored = 150;  // what the record held after the previous round

    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveCoinsUntilKilled(dir.Path(), fds[1]);
        }
        close(fds[1]);

        int32_t ack = 0;
        int32_t lastAck = 0;
        ASSERT_TRUE(ReadAck(fds[0], ack)) << "the saving process stopped before its first save";
        EXPECT_EQ(ack, stored + 1) << "the process did not carry on from the record it found";
        lastAck = ack;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        while (ReadAck(fds[0], ack)) {
            ASSERT_EQ(ack, lastAck + 1) << "saves acknowledged out of order";
            lastAck = ack;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving process stopped by itself with exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
            << " (3: open failed, 4: something was logged, 5: pipe)";

        engine::Logger log;
        log.SetEchoToStderr(false);
        auto store = engine::SqliteSettingsStore::Open(dir.Path(), log);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(log.Captured().empty());
        const std::string text = store->GetString(std::string(DataPersistenceManager::USER_DATA));
        const auto record = engine::FromJsonRecord<game::UserData>(text);
        ASSERT_TRUE(record) << "not a whole record: " << text;
        // The save in flight when the process died may or may not have landed.
        EXPECT_TRUE(record->coin == lastAck || record->coin == lastAck + 1)
            << "holds " << record->coin << ", last acknowledged save " << lastAck;
        EXPECT_EQ(text, engine::ToJsonRecord(game::UserData(record->coin, 0, 0, 0)));
        EXPECT_EQ(store->GetString(std::string(DataPersistenceManager::PROGRESS_DATA)), R"({"round":0,"level":0})");
        stored = record->coin;
    }
}

}  // namespace
