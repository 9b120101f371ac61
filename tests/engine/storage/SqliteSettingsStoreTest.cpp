// What the SQLite store does with its file: keeps values across runs, reports paths it cannot
// use, and sets damaged or foreign files aside untouched instead of losing them.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/SqliteSettingsStore.h"
#include "tests/engine/storage/StorageTestHelpers.h"
#include "tests/support/SettingsTableDamage.h"

namespace {

namespace fs = std::filesystem;
using enginetest::ExecSql;
using storage_test::CorruptCopies;
using storage_test::ErrorLines;
using storage_test::ReadBytes;
using storage_test::TempDirectory;
using storage_test::WriteBytes;

// Google Test builds a new fixture for each test, so no test sees another's files or log lines.
// Stores are locals of the test bodies, which closes them before the fixture's members go and the
// directory is removed.
class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    // Many tests provoke errors on purpose. With the echo off the lines are still captured, and
    // ErrorLines reads them from there.
    void SetUp() override { log.SetEchoToStderr(false); }

    // Null means the store could not be opened, so callers check before use. Opening the same
    // directory again after closing the store stands in for the next run of the program.
    std::unique_ptr<engine::SqliteSettingsStore> Open() {
        return engine::SqliteSettingsStore::Open(dir.Path(), log);
    }
    // The store picks this file name itself inside the directory it is given, so the two must stay
    // equal.
    fs::path File() const { return dir.Path() / "settings.db"; }

    TempDirectory dir;
    engine::Logger log;
};

::testing::AssertionResult HasLineNaming(const std::vector<std::string>& lines,
                                         const std::vector<std::string>& names) {
    // All the names must stand on one line; matches spread over two lines do not count. With no
    // lines the result is always a failure.
    for (const std::string& line : lines) {
        bool all = true;
        for (const std::string& name : names) all = all && line.find(name) != std::string::npos;
        if (all) return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure() << "no line names all of:";
    for (const std::string& name : names) failure << " \"" << name << "\"";
    for (const std::string& line : lines) failure << "\n  line: " << line;
    return failure;
}

// Reads the first column of the first row through a connection of its own, independent of the
// store. If opening, preparing or stepping fails, the chain stops and "<no row>" comes back, which
// then shows up in the caller's comparison.
std::string QueryText(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result = "<no row>";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one. Finalizing a null statement does nothing, so the failure paths may come through here
    // too.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// The standard fixes the sequence mt19937 gives for a seed, so the same seed and size yield the
// same bytes on every run. Tests that need files they can tell apart use different seeds.
std::string Garbage(unsigned seed, size_t size) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = char(random() & 0xff);
    return bytes;
}

TEST_F(SqliteSettingsStoreTest, KeepsValuesAcrossCloseAndReopenInANewDirectory) {
    // Neither level exists yet, so Open has to create both, and the path contains a space.
    const fs::path nested = dir.Path() / "saves" / "player one";
    const std::string large(300000, 'x');
    {
        // The inner scope destroys this store before the second Open, so the values checked below
        // can only come from the file.
        auto store = engine::SqliteSettingsStore::Open(nested, log);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->FilePath(), nested / "settings.db");
        store->SetString("user_data", R"({"coin":120,"music":0,"sound":1,"level":3})");
        store->SetString("progress_data", "first");
        // The second write to the same key must replace the first, not fail or add a row.
        store->SetString("progress_data", R"({"round":2,"level":0})");
        store->SetString("名字", "小明");
        store->SetString("large", large);
        store->SetString("temporary", "gone soon");
        store->DeleteKey("temporary");
    }
    EXPECT_TRUE(fs::is_regular_file(nested / "settings.db"));

    auto store = engine::SqliteSettingsStore::Open(nested, log);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("user_data"), R"({"coin":120,"music":0,"sound":1,"level":3})");
    EXPECT_EQ(store->GetString("progress_data"), R"({"round":2,"level":0})");
    EXPECT_EQ(store->GetString("名字"), "小明");
    // Compared inside EXPECT_TRUE so that a failure does not print 300000 characters.
    EXPECT_TRUE(store->GetString("large") == large);
    EXPECT_FALSE(store->HasKey("temporary"));
    EXPECT_TRUE(ErrorLines(log).empty());
    EXPECT_TRUE(CorruptCopies(nested).empty());
}

// The size of a huge value comes from its row's header: SQLite's memory never holds the value.
TEST_F(SqliteSettingsStoreTest, ReadAtMostFindsAHugeValueTooLargeWithoutLoadingIt) {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    const size_t huge = size_t(16) << 20;
    // Every stretch differs, so a piece copied from the wrong place shows.
    std::string value(huge, ' ');
    // The alphabet slips one letter every 4093 bytes. Byte 4092 is 'k' (4092 % 26 = 10), and byte
    // 4093 is 'm' ((1 + 4093) % 26 = 12), where a plain repeat would give 'l'.
    for (size_t i = 0; i < huge; ++i) value[i] = char('a' + (i / 4093 + i) % 26);
    store->SetString("user_data", value);
    store.reset();
    store = Open();  // a fresh page cache
    ASSERT_NE(store, nullptr);

    const sqlite3_int64 before = sqlite3_memory_used();
    // Passing 1 resets the high-water mark to the present use; passing 0 later reads it without a
    // reset. Subtracting the use noted just before leaves only the growth caused by the read.
    sqlite3_memory_highwater(1);
    const engine::SettingsRead read = store->ReadAtMost("user_data", size_t(1) << 20);
    const sqlite3_int64 peak = sqlite3_memory_highwater(0) - before;
    EXPECT_EQ(read.status, engine::SettingsRead::Status::TooLarge);
    EXPECT_EQ(read.size, huge);
    // The value takes 16 MiB, so one full copy of it inside SQLite would break this bound, as it
    // would the 8 MiB bound for the move.
    EXPECT_LT(peak, sqlite3_int64(4) << 20) << "SQLite held " << peak << " bytes to size the value";

    // Moved aside in pieces, not by rebuilding the row in memory.
    sqlite3_memory_highwater(1);
    EXPECT_TRUE(store->MoveKey("user_data", "user_data.toolarge"));
    // Still measured from the use before the first read, so pages which that read left in the
    // cache count against the bound as well.
    const sqlite3_int64 movePeak = sqlite3_memory_highwater(0) - before;
    EXPECT_LT(movePeak, sqlite3_int64(8) << 20) << "SQLite held " << movePeak << " bytes to move the value";
    EXPECT_FALSE(store->HasKey("user_data"));
    // A limit one byte short of the size makes this another too-large answer, which gives the size
    // without the value.
    EXPECT_EQ(store->ReadAtMost("user_data.toolarge", huge - 1).size, huge);
    store.reset();
    store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->GetString("user_data.toolarge") == value) << "the move was not committed whole";
    EXPECT_TRUE(ErrorLines(log).empty());
}

// A database that refuses one write of a batch (here a trigger) must keep none of the batch,
// say which keys were lost, and take the next write as usual.
TEST_F(SqliteSettingsStoreTest, ABatchWithARefusedWriteKeepsNoneOfItAndTheStoreGoesOn) {
    {
        // This first open creates the settings table, which must exist before a trigger can be put
        // on it.
        auto store = Open();
        ASSERT_NE(store, nullptr);
        store->SetString("user_data", R"({"coin":150})");
    }
    ExecSql(File(),
            "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'user_state_data' "
            "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");
    auto store = Open();
    ASSERT_NE(store, nullptr);
    // The refused key comes second on purpose: the write of 90 has already been made when the
    // trigger fires, so only undoing the whole batch brings 150 back.
    const std::vector<engine::SettingsWrite> purchase = {{"user_data", R"({"coin":90})"},
                                                         {"user_state_data", R"({"powerLevel":1})"}};
    store->SetStrings(purchase);
    EXPECT_EQ(store->GetString("user_data"), R"({"coin":150})") << "half of the batch was kept";
    EXPECT_FALSE(store->HasKey("user_state_data"));
    EXPECT_TRUE(HasLineNaming(ErrorLines(log), {"\"user_data\", \"user_state_data\"", File().string(),
                                                "refused by the test", "none of them was changed"}));

    const std::vector<engine::SettingsWrite> next = {{"user_data", R"({"coin":80})"}, {"progress_data", "{}"}};
    store->SetStrings(next);
    EXPECT_EQ(store->GetString("user_data"), R"({"coin":80})");
    // The same connection would read its own uncommitted 80. Only a reopened store shows whether
    // the batch reached the file.
    store.reset();
    store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("user_data"), R"({"coin":80})") << "the batch after a failed one was not committed";
    EXPECT_EQ(store->GetString("progress_data"), "{}");
}

// A move the database refuses leaves the value where it was, says so, and leaves no transaction
// open that would swallow the writes after it.
TEST_F(SqliteSettingsStoreTest, ARefusedMoveKeepsTheValueAndTheStoreGoesOn) {
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        store->SetString("user_data", "huge");
    }
    ExecSql(File(),
            "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'user_data.toolarge' "
            "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");
    auto store = Open();
    ASSERT_NE(store, nullptr);
    // The trigger fires when a row with the new key is inserted, so the move fails at that point
    // and the old row must survive.
    EXPECT_FALSE(store->MoveKey("user_data", "user_data.toolarge"));
    EXPECT_EQ(store->GetString("user_data"), "huge");
    EXPECT_TRUE(HasLineNaming(ErrorLines(log), {"\"user_data\" to \"user_data.toolarge\"", "refused by the test",
                                                "it was left where it was"}));

    // The trigger ignores this key, so the write itself succeeds; after the reopen it is there
    // only if it was really committed.
    store->SetString("progress_data", "{}");
    store.reset();
    store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("progress_data"), "{}") << "the write after the refused move was not committed";
    EXPECT_EQ(store->GetString("user_data"), "huge");
}

TEST_F(SqliteSettingsStoreTest, AReadOfADamagedDatabaseFailsInsteadOfLookingAbsent) {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    store->SetString("user_data", R"({"coin":900})");
    // The damage is done while the store stays open, so this tests a failing read and not the
    // checks made on opening.
    enginetest::SettingsTableDamage damage(File());
    damage.Damage();

    const engine::SettingsRead failed = store->Read("user_data");
    EXPECT_EQ(failed.status, engine::SettingsRead::Status::Failed);
    EXPECT_NE(failed.error.find("malformed"), std::string::npos) << failed.error;
    // An empty value alone could pass for a stored empty string; the status is what tells a failed
    // read apart.
    EXPECT_EQ(failed.value, "");
    EXPECT_TRUE(HasLineNaming(ErrorLines(log), {"Could not read setting \"user_data\"", File().string(), failed.error}));

    // The same store reads again without being reopened, so one failed read must not leave it
    // unusable.
    damage.Repair();
    const engine::SettingsRead repaired = store->Read("user_data");
    EXPECT_EQ(repaired.status, engine::SettingsRead::Status::Found);
    EXPECT_EQ(repaired.value, R"({"coin":900})");
}

TEST_F(SqliteSettingsStoreTest, ReportsADirectoryThatCannotBeCreated) {
    // A plain file in the middle of the path stops directory creation for every user, root
    // included, so no change of user is needed here.
    const fs::path blocker = dir.Path() / "not-a-directory";
    WriteBytes(blocker, "plain file");
    const fs::path wanted = blocker / "saves";

    EXPECT_EQ(engine::SqliteSettingsStore::Open(wanted, log), nullptr);
    EXPECT_TRUE(HasLineNaming(ErrorLines(log), {wanted.string()}));
    EXPECT_EQ(ReadBytes(blocker), "plain file");
}

// Run in a child that is not root (root may write anywhere), so the folder's mode counts.
TEST_F(SqliteSettingsStoreTest, ReportsAFolderThatExistsButCannotBeWritten) {
    const fs::path saves = dir.Path() / "saves";
    fs::create_directory(saves);
    // mkdtemp makes the directory for its owner alone. Others need to pass through it, or the
    // child would fail on the parent folder and not on the one under test.
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    // Not even the owner may write, so the test also holds when it is started by an ordinary user
    // and the child keeps that user.
    fs::permissions(saves, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // The group has to change first: once setuid has given up root, setgid would be refused.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        // After fork the child works on a copy of memory, so nothing it logs reaches the parent's
        // log. It collects lines in its own logger and sends them through the pipe.
        engine::Logger childLog;
        childLog.SetEchoToStderr(false);
        const bool opened = engine::SqliteSettingsStore::Open(saves, childLog) != nullptr;
        std::string lines;
        for (const std::string& line : ErrorLines(childLog)) lines += line + "\n";
        if (write(fds[1], lines.data(), lines.size()) != ssize_t(lines.size())) _exit(4);
        // _exit skips destructors and exit handlers. A normal return would run the fixture's
        // cleanup in the child and delete the directory the parent still uses.
        _exit(opened ? 5 : 0);
    }
    // While the parent held its own copy of the write end, the loop below would never see end of
    // file.
    close(fds[1]);
    std::string lines;
    char buffer[512];
    // Reads to the end before waiting, since a child blocked on a full pipe would never exit.
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) lines.append(buffer, size_t(got));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "3: could not leave root, 5: the store opened; log:\n" << lines;
    // Comparing the whole text also proves that exactly one error line was logged.
    EXPECT_EQ(lines, "Cannot keep saved data in \"" + saves.string() +
                         "\": the folder exists but cannot be written (Permission denied)\n");
    EXPECT_FALSE(fs::exists(saves / "settings.db"));
}

// Being unable to open the file says nothing about its content: it is left where it is.
TEST_F(SqliteSettingsStoreTest, ReportsADatabasePathThatCannotBeOpenedAndMovesNothing) {
    // A directory in the place of the database file cannot be opened by SQLite, whoever runs the
    // test.
    fs::create_directory(File());
    WriteBytes(File() / "inside", "kept");

    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(HasLineNaming(ErrorLines(log), {File().string()}));
    EXPECT_EQ(ReadBytes(File() / "inside"), "kept");
    EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
}

TEST_F(SqliteSettingsStoreTest, KeepsEveryDamagedFileWhenItHappensAgain) {
    const std::string first = Garbage(1, 5000);
    const std::string second = Garbage(2, 7000);
    WriteBytes(File(), first);
    // The returned store is a temporary that is destroyed with this statement, so the file is
    // closed before the next garbage overwrites the fresh database.
    ASSERT_NE(Open(), nullptr);
    WriteBytes(File(), second);
    ASSERT_NE(Open(), nullptr);

    const std::vector<fs::path> copies = CorruptCopies(dir.Path());
    ASSERT_EQ(copies.size(), 2u);
    // A set, because the order of the copies by name need not be the order in which they were
    // made.
    const std::set<std::string> kept{ReadBytes(copies[0]), ReadBytes(copies[1])};
    EXPECT_TRUE(kept == (std::set<std::string>{first, second}))
        << "the kept copies are not the two damaged files";
    EXPECT_EQ(ErrorLines(log).size(), 2u);
}

// A log left beside a damaged file belongs to it; replayed into the fresh file it would
// bring the damage back.
TEST_F(SqliteSettingsStoreTest, MovesTheWriteAheadLogWithTheDamagedFile) {
    const std::string damaged = Garbage(3, 4096);
    const std::string staleLog = Garbage(4, 8192);
    WriteBytes(File(), damaged);
    WriteBytes(dir.Path() / "settings.db-wal", staleLog);

    auto store = Open();
    ASSERT_NE(store, nullptr);
    // The fresh store must also take writes, which shows that the old log does not get in its way.
    store->SetString("coins", "3");
    EXPECT_EQ(store->GetString("coins"), "3");

    const std::vector<fs::path> copies = CorruptCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadBytes(copies[0]) == damaged) << "the kept file differs";
    // SQLite finds a log by adding "-wal" to the database's name, so the kept log must carry the
    // copy's full name to remain its partner.
    EXPECT_TRUE(ReadBytes(copies[0].string() + "-wal") == staleLog) << "the log was not kept beside it";
    // ReadBytes gives an empty string for a missing file, so this holds whether the log is gone or
    // a new one has replaced it.
    EXPECT_FALSE(ReadBytes(dir.Path() / "settings.db-wal") == staleLog)
        << "the stale log is still beside the fresh file";
}

// One starting state of the database file. `make` writes it at the given path, in a directory that
// holds nothing else yet.
struct FileCase {
    // Also becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    std::function<void(const fs::path& file)> make;
    // True when the file must be set aside; false when the store adopts it.
    bool setAside;
    // Extra checks on an adopted file, after the store has been used and closed.
    std::function<void(const fs::path& file)> checkAdopted;
};

// Google Test finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const FileCase& fileCase, std::ostream* out) { *out << fileCase.name; }

class SettingsFileCaseTest : public SqliteSettingsStoreTest,
                             public ::testing::WithParamInterface<FileCase> {};

// Builds a real store and then ruins one page of it. Page 1, with the file header, stays intact,
// so the file still looks like a database and the damage shows only when the table is read.
void MakeDamagedStore(const fs::path& file) {
    // A separate log keeps this setup's lines out of the one whose errors the test counts.
    engine::Logger log;
    log.SetEchoToStderr(false);
    {
        auto store = engine::SqliteSettingsStore::Open(file.parent_path(), log);
        ASSERT_NE(store, nullptr);
        store->SetString("coins", "120");
        // 60 values of 500 bytes make 30000 bytes, more than seven pages of 4096, so the file
        // surely has the three pages required below.
        for (int i = 0; i < 60; ++i) store->SetString("filler" + std::to_string(i), std::string(500, 'f'));
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 3u * 4096u);
    // Page 2 is the root of the settings table.
    std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\x5a');
    WriteBytes(file, bytes);
}

const FileCase kFileCases[] = {
    {"Garbage", [](const fs::path& file) { WriteBytes(file, Garbage(5, 3000)); }, true, {}},
    {"DamagedPages", MakeDamagedStore, true, {}},
    {"TableWithOtherColumns",
     [](const fs::path& file) {
         ExecSql(file, "CREATE TABLE settings (id INTEGER PRIMARY KEY, coins INTEGER);"
                       "INSERT INTO settings VALUES (1, 120);");
     },
     true, {}},
    {"TableWithAnExtraRequiredColumn",
     [](const fs::path& file) {
         // Key and value are both there, but an insert that gives only those two would break the
         // NOT NULL rule on owner.
         ExecSql(file, "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL,"
                       " owner TEXT NOT NULL); INSERT INTO settings VALUES ('coins', '120', 'ann');");
     },
     true, {}},
    {"KeyNotThePrimaryKey",
     [](const fs::path& file) {
         // Without a primary key nothing stops two rows from having the same key.
         ExecSql(file, "CREATE TABLE settings (key TEXT, value TEXT);"
                       "INSERT INTO settings VALUES ('coins', '120');");
     },
     true, {}},
    {"SettingsIsAView",
     [](const fs::path& file) {
         // The view answers a query for key and value like the real table would, but SQLite does
         // not allow writing to a view.
         ExecSql(file, "CREATE TABLE other (x TEXT); INSERT INTO other VALUES ('coins');"
                       "CREATE VIEW settings AS SELECT x AS key, x AS value FROM other;");
     },
     true, {}},
    // SQLite leaves a zero-length file when a first run is killed before its first write.
    {"ZeroLength", [](const fs::path& file) { WriteBytes(file, ""); }, false, {}},
    {"DatabaseWithoutTheTable",
     [](const fs::path& file) {
         // A healthy database that merely lacks the settings table: the store is to add its own
         // and leave the rest alone.
         ExecSql(file, "CREATE TABLE scores (name TEXT, points INTEGER);"
                       "INSERT INTO scores VALUES ('ann', 3);");
     },
     false,
     [](const fs::path& file) {
         // Joining the columns gives "ann:3" only if the table and its row survived the store's
         // use of the file.
         EXPECT_EQ(QueryText(file, "SELECT name || ':' || points FROM scores"), "ann:3");
     }},
};

TEST_P(SettingsFileCaseTest, OpensAnEmptyUsableStoreAndKeepsWhatWasThere) {
    const FileCase& fileCase = GetParam();
    // An ASSERT inside `make` only leaves that function, so this wrapper is what stops the test
    // when the setup fails.
    ASSERT_NO_FATAL_FAILURE(fileCase.make(File()));
    const std::string before = ReadBytes(File());

    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        // Several cases hold a coins entry of their own; none of it may show through in the opened
        // store.
        EXPECT_FALSE(store->HasKey("coins"));
        store->SetString("coins", "7");
    }
    // The second open must accept the file the first one left. Were it set aside again, the counts
    // of copies and errors below would be too high.
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("coins"), "7");
    // Closed before the file is examined, so checkAdopted sees the finished database.
    store.reset();

    const std::vector<fs::path> copies = CorruptCopies(dir.Path());
    const std::vector<std::string> errors = ErrorLines(log);
    if (fileCase.setAside) {
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(ReadBytes(copies[0]) == before) << "the kept copy differs from the file";
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(HasLineNaming(errors, {File().string(), copies[0].string()}));
    } else {
        EXPECT_TRUE(copies.empty());
        for (const std::string& line : errors) ADD_FAILURE() << "unexpected error: " << line;
        // Cases with nothing more to check leave this empty, and calling an empty std::function
        // throws.
        if (fileCase.checkAdopted) fileCase.checkAdopted(File());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFileCaseTest, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                             // Names each test after its case, where the default would be a bare
                             // index.
                             return std::string(info.param.name);
                         });

}  // namespace
