#pragma once
// SqliteSettingsStore: the settings store kept in `settings.db` inside the save directory.
// Every SetString/DeleteKey, and every SetStrings as a whole, is one committed transaction,
// synced to disk before it returns (WAL journal, synchronous=FULL), so a killed process or a
// power cut keeps the last committed value of each key and never a half-written one, nor half
// of a SetStrings. Reads go to the database; there is no cache to drift from it.
//
// For the tests that kill a real run after each commit in turn: when the environment holds
// SQUADRUN_KILL_AFTER_COMMIT=N (N >= 1) at Open, the process sends itself SIGKILL as soon as the
// store's Nth commit of a change has returned from SQLite.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Logger;

class SqliteSettingsStore final : public SettingsStore {
public:
    // Creates `directory` if needed and opens `directory/settings.db`. A file there that is not
    // a usable settings database is never deleted: it is renamed aside to
    // `settings.db.corrupt-YYYYMMDD-HHMMSS[-N]` (with its -wal/-shm/-journal companions), the
    // move is logged as an error, and a fresh empty store is opened.
    // Returns nullptr, after logging the path and the reason, when the directory cannot be
    // created, exists but cannot be written, or the database cannot be opened for writing at all; the caller then runs on a
    // MemorySettingsStore, so the session plays but saves nothing.
    // `log` must outlive the store: failed reads and writes are reported there too.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& directory,
                                                     Logger& log);

    ~SqliteSettingsStore() override;

    // A busy, locked or damaged database is a Failed read (also logged), never an absent key.
    SettingsRead Read(const std::string& key) const override;
    // A value's size is found from the row's header, so a huge one is never read.
    SettingsRead ReadAtMost(const std::string& key, size_t maxBytes) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetStrings(std::span<const SettingsWrite> writes) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    // One statement: the value is renamed in place and never passes through the caller.
    bool MoveKey(const std::string& from, const std::string& to) override;

    const std::filesystem::path& FilePath() const { return _file; }

    // Owning handles, public so that the opening code in the source file can build them.
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using DatabasePtr = std::unique_ptr<sqlite3, CloseDatabase>;
    using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

private:
    SqliteSettingsStore(std::filesystem::path file, Logger& log, DatabasePtr db, StatementPtr get,
                        StatementPtr has, StatementPtr put, StatementPtr erase);

    // Logs a failed call with the key, the file and SQLite's message.
    void ReportFailure(const char* action, const std::string& key) const;
    // Binds and runs the upsert; false (nothing reported yet) when it failed.
    bool Put(const std::string& key, const std::string& value);
    // Counts a commit of a change; see SQUADRUN_KILL_AFTER_COMMIT above.
    void Committed();

    std::filesystem::path _file;
    Logger& _log;
    // Statements are finalized before the database is closed: declared after it.
    DatabasePtr _db;
    StatementPtr _get;
    StatementPtr _has;
    StatementPtr _put;
    StatementPtr _erase;
    long _killAfterCommit = 0;  // 0: never
    long _commits = 0;
};

}  // namespace engine
