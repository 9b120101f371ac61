// The behaviour every settings store backend shares, run against each of them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "tests/engine/storage/StorageTestHelpers.h"

namespace {

using storage_test::ErrorLines;
using storage_test::TempDirectory;

// Needs neither directory nor log, but takes them so that the fixture can call Make the same way
// on both backends.
struct MemoryBackend {
    static std::unique_ptr<engine::SettingsStore> Make(const std::filesystem::path&, engine::Logger&) {
        return std::make_unique<engine::MemorySettingsStore>();
    }
};

struct SqliteBackend {
    static std::unique_ptr<engine::SettingsStore> Make(const std::filesystem::path& directory,
                                                       engine::Logger& log) {
        // The result may be null, which SetUp checks before a test body uses the store.
        return engine::SqliteSettingsStore::Open(directory, log);
    }
};

// GoogleTest asks this for the suffix of each typed suite, which would otherwise be a bare number.
// Whatever is not MemoryBackend is called "Sqlite", so a third backend needs its own branch.
struct BackendNames {
    template <class Backend>
    static std::string GetName(int) {
        return std::is_same_v<Backend, MemoryBackend> ? "Memory" : "Sqlite";
    }
};

// Runs a test body on a fresh store of the given backend. The store is declared last and so
// destroyed first, while the log and directory it was opened with still exist.
template <class Backend>
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.SetEchoToStderr(false);
        store = Backend::Make(dir.Path(), log);
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use store
        // without checking it.
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override {
        // Turns each logged error into a failure, so a test also fails when the store returns the
        // right values but complains on the way.
        for (const std::string& line : ErrorLines(log)) ADD_FAILURE() << "unexpected error: " << line;
    }

    TempDirectory dir;
    engine::Logger log;
    std::unique_ptr<engine::SettingsStore> store;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(SettingsStoreTest, Backends, BackendNames);

// Compares without printing a megabyte when a large value differs.
::testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // Ends at the first differing byte, or at the shorter length when one text is a prefix of the
    // other: "abc" against "abcd" reports byte 3.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << "got " << actual.size() << " bytes, expected "
                                         << expected.size() << ", first difference at byte " << at
                                         << ": \"" << actual.substr(0, 60) << "\"";
}

std::string LargeValue() {
    std::string value;
    value.reserve(1 << 20);
    // Builds the same text on each call, so a test can compare against a second copy. The letters
    // step by 15 places modulo 26 (a, p, e, ...), and the multibyte characters put in at every
    // thousandth step make byte and character counts differ. The size is tested before each step,
    // so the result is at least 1 MiB and may run a few bytes over.
    for (size_t i = 0; value.size() < (1u << 20); ++i) {
        value += char('a' + (i * 7919) % 26);
        if (i % 1000 == 0) value += "金币";
    }
    return value;
}

TYPED_TEST(SettingsStoreTest, MissingKeyReadsEmptyAndDeletingItDoesNothing) {
    EXPECT_EQ(this->store->GetString("user_data"), "");
    EXPECT_FALSE(this->store->HasKey("user_data"));
    this->store->DeleteKey("user_data");
    EXPECT_FALSE(this->store->HasKey("user_data"));
    EXPECT_EQ(this->store->GetString("user_data"), "");
    // GetString gives "" for a missing key and for a stored empty value alike; only HasKey or the
    // status from Read separates them.
    EXPECT_EQ(this->store->Read("user_data").status, engine::SettingsRead::Status::Absent);
}

TYPED_TEST(SettingsStoreTest, ReadTellsAStoredEmptyValueFromAnAbsentKey) {
    this->store->SetString("sound", "");
    this->store->SetString("coins", "120");
    const engine::SettingsRead empty = this->store->Read("sound");
    EXPECT_EQ(empty.status, engine::SettingsRead::Status::Found);
    EXPECT_EQ(empty.value, "");
    const engine::SettingsRead coins = this->store->Read("coins");
    EXPECT_EQ(coins.status, engine::SettingsRead::Status::Found);
    EXPECT_EQ(coins.value, "120");
    this->store->DeleteKey("coins");
    EXPECT_EQ(this->store->Read("coins").status, engine::SettingsRead::Status::Absent);
}

TYPED_TEST(SettingsStoreTest, SetOverwriteAndDeleteTouchOnlyTheirKey) {
    engine::SettingsStore& store = *this->store;
    store.SetString("coins", "120");
    // Differs from "coins" only in case. Its value must survive the overwrite and the deletion of
    // "coins" below, which a lookup that ignores case would break.
    store.SetString("Coins", "7");
    store.SetString("sound", "");

    EXPECT_EQ(store.GetString("coins"), "120");
    EXPECT_EQ(store.GetString("Coins"), "7") << "keys are case sensitive";
    EXPECT_TRUE(store.HasKey("sound")) << "an empty value is still a value";
    EXPECT_EQ(store.GetString("sound"), "");

    store.SetString("coins", "95");
    EXPECT_EQ(store.GetString("coins"), "95");
    EXPECT_EQ(store.GetString("Coins"), "7");

    store.DeleteKey("coins");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetString("coins"), "");
    EXPECT_TRUE(store.HasKey("Coins"));
    EXPECT_TRUE(store.HasKey("sound"));

    store.SetString("coins", "1");
    EXPECT_EQ(store.GetString("coins"), "1") << "a deleted key can be set again";
}

TYPED_TEST(SettingsStoreTest, KeepsAwkwardKeysAndValuesByteForByte) {
    // The two entries with a nul byte pass their length (12 and 4), because a std::string built
    // from a bare literal would stop at the nul. The empty string is a valid key here as well as a
    // valid value.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"quotes", R"(it's a "quoted" value)"},
        {"sql", "'); DROP TABLE settings; --"},
        {"json", R"({"coin":120,"music":0,"sound":1})"},
        {"chinese", "玩家金币：一百二十"},
        {"emoji", "🎮 ✓"},
        {"empty", ""},
        {"control", "line one\nline two\r\n\ttabbed"},
        {"nul", std::string("before\0after", 12)},
        {"large", LargeValue()},
        {R"(key's "quoted")", "quoted key"},
        {"存档", "chinese key"},
        {"", "empty key"},
        {std::string("k\0ey", 4), "key with a nul"},
    };
    // All written before any is read, so that one entry overwriting another shows.
    for (const auto& [key, value] : entries) this->store->SetString(key, value);
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE("key \"" + key + "\"");
        EXPECT_TRUE(this->store->HasKey(key));
        EXPECT_TRUE(SameText(this->store->GetString(key), value));
    }
    // "k" was never written, so finding it would mean that the key "k\0ey" had been stored only up
    // to its nul.
    EXPECT_FALSE(this->store->HasKey("k")) << "a key must not be cut at its nul byte";
}

TYPED_TEST(SettingsStoreTest, SetStringsStoresEveryWriteInOrderSoTheLaterOfTwoToAKeyWins) {
    engine::SettingsStore& store = *this->store;
    store.SetString("user_data", "old");
    store.SetString("untouched", "kept");
    // The batch names user_data twice, with coin 60 and then 50. Reading 50 afterwards shows that
    // the writes are applied in list order and duplicates are not rejected.
    const std::vector<engine::SettingsWrite> writes = {
        {"user_data", R"({"coin":60})"}, {"user_state_data", R"({"powerLevel":1})"}, {"user_data", R"({"coin":50})"}};
    store.SetStrings(writes);
    EXPECT_EQ(store.GetString("user_data"), R"({"coin":50})");
    EXPECT_EQ(store.GetString("user_state_data"), R"({"powerLevel":1})");
    EXPECT_EQ(store.GetString("untouched"), "kept");
    // An empty batch is allowed and leaves the stored values alone.
    store.SetStrings({});
    EXPECT_EQ(store.GetString("user_data"), R"({"coin":50})");
}

TYPED_TEST(SettingsStoreTest, ReadAtMostTellsTheSizeOfAValueOverTheBoundInsteadOfItsText) {
    engine::SettingsStore& store = *this->store;
    const std::string large = LargeValue();
    store.SetString("large", large);
    store.SetString("small", "12345");

    // The bound is inclusive and counts bytes. One byte below the value's size gives TooLarge with
    // the true size and no text, while the exact size returns the whole value. Likewise "12345"
    // fits a bound of 5 but not 4.
    const engine::SettingsRead over = store.ReadAtMost("large", large.size() - 1);
    EXPECT_EQ(over.status, engine::SettingsRead::Status::TooLarge);
    EXPECT_EQ(over.size, large.size());
    EXPECT_TRUE(over.value.empty());
    const engine::SettingsRead at = store.ReadAtMost("large", large.size());
    EXPECT_EQ(at.status, engine::SettingsRead::Status::Found);
    EXPECT_TRUE(SameText(at.value, large));
    EXPECT_EQ(store.ReadAtMost("small", 5).value, "12345");
    EXPECT_EQ(store.ReadAtMost("small", 4).status, engine::SettingsRead::Status::TooLarge);
    // A bound of 0 still tells the cases apart: a missing key is Absent, not TooLarge, and a
    // stored empty value is Found because its 0 bytes fit.
    EXPECT_EQ(store.ReadAtMost("missing", 0).status, engine::SettingsRead::Status::Absent);
    store.SetString("empty", "");
    EXPECT_EQ(store.ReadAtMost("empty", 0).status, engine::SettingsRead::Status::Found);
}

TYPED_TEST(SettingsStoreTest, MoveKeyRenamesAValueOverWhateverTheTargetHeld) {
    engine::SettingsStore& store = *this->store;
    const std::string large = LargeValue();
    store.SetString("progress_data", large);
    store.SetString("progress_data.toolarge", "older");

    // The target already holds "older", so the move has to replace that value and remove the
    // source key.
    EXPECT_TRUE(store.MoveKey("progress_data", "progress_data.toolarge"));
    EXPECT_FALSE(store.HasKey("progress_data"));
    EXPECT_TRUE(SameText(store.GetString("progress_data.toolarge"), large));
    // The source is gone after the first move. The call reports this with false and must not
    // create the target as an empty entry.
    EXPECT_FALSE(store.MoveKey("progress_data", "elsewhere")) << "nothing to move";
    EXPECT_FALSE(store.HasKey("elsewhere"));
    // Source and target are the same key here, so clearing the target before copying, or deleting
    // the source afterwards, would lose the value.
    EXPECT_TRUE(store.MoveKey("progress_data.toolarge", "progress_data.toolarge")) << "a move onto itself";
    EXPECT_TRUE(SameText(store.GetString("progress_data.toolarge"), large));
}

}  // namespace
