#include "engine/storage/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"

namespace engine {

namespace fs = std::filesystem;

void SqliteSettingsStore::CloseDatabase::operator()(sqlite3* db) const {
    // close_v2 waits for any statement still alive instead of failing with SQLITE_BUSY.
    sqlite3_close_v2(db);
}

void SqliteSettingsStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace {

using DatabasePtr = SqliteSettingsStore::DatabasePtr;
using StatementPtr = SqliteSettingsStore::StatementPtr;

constexpr const char* kFileName = "settings.db";
// SQLite's own companion files hold part of the database: they move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

enum class Verdict { Ready, Unusable, Failed };

struct Attempt {
    Verdict verdict = Verdict::Failed;
    std::string reason;
    // Declared before the statements so that they are finalized first.
    DatabasePtr db;
    StatementPtr get;
    StatementPtr has;
    StatementPtr put;
    StatementPtr erase;
};

struct QueryResult {
    int code = SQLITE_OK;
    std::string message;
    std::vector<std::vector<std::string>> rows;
};

// Only SQLite saying the content is damaged or foreign condemns the file. Busy, I/O or
// permission errors say nothing about the content, so a file is never moved for those.
bool IsDamaged(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt Reject(Attempt& attempt, int code, std::string reason) {
    attempt.verdict = IsDamaged(code) ? Verdict::Unusable : Verdict::Failed;
    attempt.reason = std::move(reason);
    return std::move(attempt);
}

Attempt Unusable(Attempt& attempt, std::string reason) {
    attempt.verdict = Verdict::Unusable;
    attempt.reason = std::move(reason);
    return std::move(attempt);
}

// Runs one constant statement and keeps its rows as text.
QueryResult Query(sqlite3* db, const char* sql) {
    QueryResult result;
    sqlite3_stmt* raw = nullptr;
    result.code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StatementPtr statement(raw);
    if (result.code == SQLITE_OK) {
        while ((result.code = sqlite3_step(raw)) == SQLITE_ROW) {
            std::vector<std::string>& row = result.rows.emplace_back();
            for (int i = 0, count = sqlite3_column_count(raw); i < count; ++i) {
                const unsigned char* text = sqlite3_column_text(raw, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        if (result.code == SQLITE_DONE) result.code = SQLITE_OK;
    }
    if (result.code != SQLITE_OK) result.message = sqlite3_errmsg(db);
    return result;
}

// The first column of the first row, empty when there is none.
std::string FirstCell(const QueryResult& result) {
    return result.rows.empty() || result.rows[0].empty() ? std::string() : result.rows[0][0];
}

StatementPtr Prepare(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return StatementPtr(raw);
}

bool SameName(const std::string& a, const char* b) { return sqlite3_stricmp(a.c_str(), b) == 0; }

// The table must read and upsert as (key TEXT PRIMARY KEY, value TEXT); anything else would
// fail on the first write, or worse, half work. Returns what is wrong, empty when it fits.
std::string CheckColumns(const std::vector<std::vector<std::string>>& columns) {
    // PRAGMA table_info rows: cid, name, type, notnull, dflt_value, pk.
    bool fits = columns.size() == 2;
    for (size_t i = 0; fits && i < 2; ++i) {
        const std::vector<std::string>& column = columns[i];
        const char* name = i == 0 ? "key" : "value";
        const char* pk = i == 0 ? "1" : "0";
        fits = column.size() >= 6 && SameName(column[1], name) && SameName(column[2], "TEXT") &&
               column[5] == pk;
    }
    if (fits) return {};
    std::string found;
    for (const std::vector<std::string>& column : columns) {
        if (column.size() < 6) continue;
        if (!found.empty()) found += ", ";
        found += column[1] + (column[2].empty() ? "" : " " + column[2]) +
                 (column[5] != "0" ? " PRIMARY KEY" : "");
    }
    return "its \"settings\" table has columns (" + found +
           ") instead of (key TEXT PRIMARY KEY, value TEXT)";
}

Attempt TryOpen(const fs::path& file, Logger& log) {
    Attempt attempt;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    attempt.db.reset(raw);
    if (code != SQLITE_OK) {
        std::string reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        // SQLite's "unable to open database file" does not say why; the system does.
        if (const int systemError = raw ? sqlite3_system_errno(raw) : 0; systemError != 0) {
            reason += std::string(" (") + std::strerror(systemError) + ")";
        }
        return Reject(attempt, code, reason);
    }
    sqlite3_extended_result_codes(raw, 1);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return Reject(attempt, SQLITE_READONLY, "the file is read-only, settings could not be saved");
    }
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(raw, 2000);

    // Checks that only read come first, so that a file found unusable is kept byte for byte.
    // FULL makes each commit sync the WAL before returning: durable across a power cut.
    QueryResult result = Query(raw, "PRAGMA synchronous = FULL");
    if (result.code != SQLITE_OK) return Reject(attempt, result.code, result.message);
    // The file holds a few small records, so checking every page on open costs little and
    // catches damage that the first lookups would not reach.
    result = Query(raw, "PRAGMA quick_check");
    if (result.code != SQLITE_OK) return Reject(attempt, result.code, result.message);
    if (FirstCell(result) != "ok") {
        return Unusable(attempt, "it fails the integrity check: " + FirstCell(result));
    }
    // Tables, views and indexes share one namespace, compared without case.
    result = Query(raw, "SELECT type FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE");
    if (result.code != SQLITE_OK) return Reject(attempt, result.code, result.message);
    const bool haveTable = !result.rows.empty();
    if (haveTable) {
        const std::string type = FirstCell(result);
        if (type != "table") {
            return Unusable(attempt, "its \"settings\" is a " + type + ", not a table");
        }
        result = Query(raw, "PRAGMA table_info(settings)");
        if (result.code != SQLITE_OK) return Reject(attempt, result.code, result.message);
        std::string wrongShape = CheckColumns(result.rows);
        if (!wrongShape.empty()) return Unusable(attempt, wrongShape);
    }

    // WAL: a commit is one append and one sync of the log instead of rollback mode's journal
    // write, sync, database write, sync and journal delete; a killed writer's partial frames
    // fail their checksums and are ignored on the next open.
    result = Query(raw, "PRAGMA journal_mode = WAL");
    if (result.code != SQLITE_OK) return Reject(attempt, result.code, result.message);
    if (FirstCell(result) != "wal") {
        log.Warning("Settings database \"" + file.string() + "\" stays in journal mode \"" +
                    FirstCell(result) + "\"; writes are still synced on every change.");
    }
    if (!haveTable) {
        result = Query(raw,
                       "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
        if (result.code != SQLITE_OK) return Reject(attempt, result.code, result.message);
    }

    attempt.get = Prepare(raw, "SELECT value FROM settings WHERE key = ?1", code);
    if (code == SQLITE_OK) attempt.has = Prepare(raw, "SELECT 1 FROM settings WHERE key = ?1", code);
    if (code == SQLITE_OK) {
        attempt.put = Prepare(raw,
                              "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                              code);
    }
    if (code == SQLITE_OK) attempt.erase = Prepare(raw, "DELETE FROM settings WHERE key = ?1", code);
    if (code != SQLITE_OK) return Reject(attempt, code, sqlite3_errmsg(raw));

    attempt.verdict = Verdict::Ready;
    return attempt;
}

// Anything at the name, even a dangling link or something we may not look at, counts as taken.
bool Occupied(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// Returns 0 or an errno value; never replaces an existing file.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    const int error = errno;
    if (error != EINVAL && error != ENOSYS) return error;
#endif
    // Systems or file systems without the flag: the name was checked free just before.
    if (Occupied(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves `file` and its companions to a free `<file>.corrupt-<time>[-N]` name. Returns the new
// name, or an empty path with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error) {
    const std::string stem = file.string() + ".corrupt-" + Timestamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string target = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        bool taken = Occupied(target);
        for (const char* suffix : kCompanionSuffixes) taken = taken || Occupied(target + suffix);
        if (taken) continue;
        int code = RenameNoReplace(file, target);
        if (code == EEXIST) continue;
        if (code != 0) {
            error = std::strerror(code);
            return {};
        }
        for (const char* suffix : kCompanionSuffixes) {
            const fs::path companion = file.string() + suffix;
            if (!Occupied(companion)) continue;
            // A log left beside the fresh file would be replayed into it.
            code = RenameNoReplace(companion, target + suffix);
            if (code != 0) {
                error = "moved the file to \"" + target + "\" but not \"" + companion.string() +
                        "\": " + std::strerror(code);
                return {};
            }
        }
        return target;
    }
    error = "no free name beside it";
    return {};
}

// A new file's name survives a power cut only once its directory is synced; SQLite syncs the
// file's content, not the directory entry of the database itself. Best effort.
void SyncDirectory(const fs::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Leaves a statement ready for the next call on every way out of the caller.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : _statement(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* _statement;
};

// The bound text is only used before ResetOnExit clears it, inside the caller.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// SQUADRUN_KILL_AFTER_COMMIT as a commit count; 0 (never) unless it is a whole number >= 1.
long KillAfterCommitFromEnvironment() {
    const char* text = std::getenv("SQUADRUN_KILL_AFTER_COMMIT");
    if (!text || !*text) return 0;
    char* end = nullptr;
    errno = 0;
    const long count = std::strtol(text, &end, 10);
    return errno == 0 && *end == '\0' && count > 0 ? count : 0;
}

std::string QuotedKeys(std::span<const SettingsWrite> writes) {
    std::string keys;
    for (const SettingsWrite& write : writes) keys += (keys.empty() ? "\"" : ", \"") + write.key + "\"";
    return keys;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const fs::path& directory,
                                                               Logger& log) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        log.Error("Cannot create save directory \"" + directory.string() + "\": " + error.message());
        return nullptr;
    }
    // SQLite would blame the database file ("read-only", "unable to open"), even when there is
    // none: the folder is what cannot take the file and its write-ahead log.
    if (::access(directory.c_str(), W_OK | X_OK) != 0) {
        log.Error("Cannot keep saved data in \"" + directory.string() + "\": the folder exists but cannot be written (" +
                  std::strerror(errno) + ")");
        return nullptr;
    }
    const fs::path file = directory / kFileName;
    bool created = !Occupied(file);
    Attempt attempt = TryOpen(file, log);
    if (attempt.verdict == Verdict::Unusable) {
        // Closing would otherwise checkpoint a log into the file we are about to keep.
        sqlite3_db_config(attempt.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        const std::string reason = attempt.reason;
        attempt = Attempt{};
        std::string moveError;
        const fs::path moved = MoveAside(file, moveError);
        if (moved.empty()) {
            log.Error("Settings file \"" + file.string() + "\" is not a usable settings database (" +
                      reason + ") and could not be moved aside: " + moveError +
                      ". It was left as it is.");
            return nullptr;
        }
        log.Error("Settings file \"" + file.string() + "\" is not a usable settings database (" +
                  reason + "); it was moved to \"" + moved.string() +
                  "\" and the game starts with empty settings.");
        created = true;
        attempt = TryOpen(file, log);
    }
    if (attempt.verdict != Verdict::Ready) {
        log.Error("Cannot open settings database \"" + file.string() + "\": " + attempt.reason);
        return nullptr;
    }
    if (created) SyncDirectory(directory);
    return std::unique_ptr<SqliteSettingsStore>(
        new SqliteSettingsStore(file, log, std::move(attempt.db), std::move(attempt.get),
                                std::move(attempt.has), std::move(attempt.put),
                                std::move(attempt.erase)));
}

SqliteSettingsStore::SqliteSettingsStore(fs::path file, Logger& log, DatabasePtr db,
                                         StatementPtr get, StatementPtr has, StatementPtr put,
                                         StatementPtr erase)
    : _file(std::move(file)),
      _log(log),
      _db(std::move(db)),
      _get(std::move(get)),
      _has(std::move(has)),
      _put(std::move(put)),
      _erase(std::move(erase)),
      _killAfterCommit(KillAfterCommitFromEnvironment()) {}

SqliteSettingsStore::~SqliteSettingsStore() = default;

void SqliteSettingsStore::ReportFailure(const char* action, const std::string& key) const {
    _log.Error(std::string("Could not ") + action + " setting \"" + key + "\" in \"" +
               _file.string() + "\": " + sqlite3_errmsg(_db.get()));
}

SettingsRead SqliteSettingsStore::Read(const std::string& key) const {
    sqlite3_stmt* statement = _get.get();
    ResetOnExit reset(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        // Text first, then its length: the length is of the converted text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const int size = sqlite3_column_bytes(statement, 0);
        return SettingsRead::Found(text ? std::string(text, size_t(size)) : std::string());
    }
    if (code == SQLITE_DONE) return SettingsRead::Absent();
    ReportFailure("read", key);
    return SettingsRead::Failed(sqlite3_errmsg(_db.get()));
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
    sqlite3_stmt* statement = _has.get();
    ResetOnExit reset(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) ReportFailure("look up", key);
    return false;
}

SettingsRead SqliteSettingsStore::ReadAtMost(const std::string& key, size_t maxBytes) const {
    sqlite3* db = _db.get();
    int code = SQLITE_OK;
    // A table made WITHOUT ROWID (it passes the column check) has no rowid to open a blob on.
    const StatementPtr find(Prepare(db, "SELECT rowid FROM settings WHERE key = ?1", code));
    if (code != SQLITE_OK) return SettingsStore::ReadAtMost(key, maxBytes);
    code = BindText(find.get(), 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(find.get());
    if (code == SQLITE_DONE) return SettingsRead::Absent();
    if (code != SQLITE_ROW) {
        ReportFailure("read", key);
        return SettingsRead::Failed(sqlite3_errmsg(db));
    }
    // Opening the value as a blob reads the row's header, not the value itself.
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db, "main", "settings", "value", sqlite3_column_int64(find.get(), 0), 0, &blob) ==
        SQLITE_OK) {
        const size_t size = size_t(sqlite3_blob_bytes(blob));
        sqlite3_blob_close(blob);
        if (size > maxBytes) return SettingsRead::TooLarge(size);
    } else {
        sqlite3_blob_close(blob);  // a null value, say: the plain read below deals with it
    }
    return SettingsStore::ReadAtMost(key, maxBytes);
}

bool SqliteSettingsStore::Put(const std::string& key, const std::string& value) {
    sqlite3_stmt* statement = _put.get();
    ResetOnExit reset(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = BindText(statement, 2, value);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    return code == SQLITE_DONE;
}

void SqliteSettingsStore::Committed() {
    if (_killAfterCommit > 0 && ++_commits == _killAfterCommit) std::raise(SIGKILL);
}

void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
    if (!Put(key, value)) {
        ReportFailure("save", key);
        return;
    }
    Committed();
}

void SqliteSettingsStore::SetStrings(std::span<const SettingsWrite> writes) {
    if (writes.empty()) return;
    sqlite3* db = _db.get();
    // IMMEDIATE takes the write lock now, so a busy database fails here and not at COMMIT.
    QueryResult result = Query(db, "BEGIN IMMEDIATE");
    for (size_t i = 0; result.code == SQLITE_OK && i < writes.size(); ++i) {
        if (Put(writes[i].key, writes[i].value)) continue;
        result.code = sqlite3_errcode(db);
        result.message = "at \"" + writes[i].key + "\": " + sqlite3_errmsg(db);
    }
    if (result.code == SQLITE_OK) result = Query(db, "COMMIT");
    if (result.code == SQLITE_OK) {
        Committed();
        return;
    }
    if (sqlite3_get_autocommit(db) == 0) Query(db, "ROLLBACK");
    _log.Error("Could not save settings " + QuotedKeys(writes) + " together in \"" + _file.string() +
               "\": " + result.message + "; none of them was changed");
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    sqlite3_stmt* statement = _erase.get();
    ResetOnExit reset(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        ReportFailure("delete", key);
        return;
    }
    if (sqlite3_changes(_db.get()) > 0) Committed();
}

bool SqliteSettingsStore::MoveKey(const std::string& from, const std::string& to) {
    if (from == to) return HasKey(from);
    sqlite3* db = _db.get();
    // Runs one statement on up to two texts; its rowid or changes are read by the caller.
    const auto run = [db](const char* sql, const std::string* first, const std::string* second, sqlite3_int64* rowid) {
        int code = SQLITE_OK;
        const StatementPtr statement(Prepare(db, sql, code));
        if (code == SQLITE_OK && first) code = BindText(statement.get(), 1, *first);
        if (code == SQLITE_OK && second) code = BindText(statement.get(), 2, *second);
        if (code == SQLITE_OK) code = sqlite3_step(statement.get());
        if (code == SQLITE_ROW && rowid) *rowid = sqlite3_column_int64(statement.get(), 0);
        return code;
    };
    // Renaming the key in place would make SQLite rebuild the whole row in memory, twice the
    // value's size; the value is copied a megabyte at a time instead, inside one transaction.
    std::string failure;
    QueryResult result = Query(db, "BEGIN IMMEDIATE");
    sqlite3_int64 source = 0;
    bool found = false;
    if (result.code == SQLITE_OK) {
        const int code = run("SELECT rowid FROM settings WHERE key = ?1", &from, nullptr, &source);
        found = code == SQLITE_ROW;
        if (code != SQLITE_ROW && code != SQLITE_DONE) failure = sqlite3_errmsg(db);
    } else {
        failure = result.message;
    }
    sqlite3_blob* reader = nullptr;
    sqlite3_blob* writer = nullptr;
    if (found && failure.empty() && sqlite3_blob_open(db, "main", "settings", "value", source, 0, &reader) != SQLITE_OK)
        failure = sqlite3_errmsg(db);
    const int size = reader ? sqlite3_blob_bytes(reader) : 0;
    if (found && failure.empty() && run("DELETE FROM settings WHERE key = ?1", &to, nullptr, nullptr) != SQLITE_DONE)
        failure = sqlite3_errmsg(db);
    if (found && failure.empty()) {
        const std::string length = std::to_string(size);
        if (run("INSERT INTO settings (key, value) VALUES (?1, zeroblob(CAST(?2 AS INTEGER)))", &to, &length,
                nullptr) != SQLITE_DONE ||
            sqlite3_blob_open(db, "main", "settings", "value", sqlite3_last_insert_rowid(db), 1, &writer) != SQLITE_OK)
            failure = sqlite3_errmsg(db);
    }
    std::vector<char> chunk(found && failure.empty() ? size_t(1) << 20 : 0);
    for (int offset = 0; found && failure.empty() && offset < size;) {
        const int count = std::min(size - offset, int(chunk.size()));
        if (sqlite3_blob_read(reader, chunk.data(), count, offset) != SQLITE_OK ||
            sqlite3_blob_write(writer, chunk.data(), count, offset) != SQLITE_OK) {
            failure = sqlite3_errmsg(db);
        }
        offset += count;
    }
    sqlite3_blob_close(reader);
    sqlite3_blob_close(writer);
    if (found && failure.empty()) {
        const std::string rowid = std::to_string(source);
        if (run("DELETE FROM settings WHERE rowid = CAST(?1 AS INTEGER)", &rowid, nullptr, nullptr) != SQLITE_DONE)
            failure = sqlite3_errmsg(db);
    }
    if (found && failure.empty()) {
        result = Query(db, "COMMIT");
        if (result.code == SQLITE_OK) {
            Committed();
            return true;
        }
        failure = result.message;
    }
    if (sqlite3_get_autocommit(db) == 0) Query(db, "ROLLBACK");
    if (!failure.empty())
        _log.Error("Could not move setting \"" + from + "\" to \"" + to + "\" in \"" + _file.string() + "\": " +
                   failure + "; it was left where it was");
    return false;
}

}  // namespace engine
