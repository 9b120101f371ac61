#pragma once
// Damages a settings database the way a bad disk or a foreign writer can, from a second
// connection while the store has it open: the settings table's schema entry is pointed past the
// end of the file, so the store's next read fails as SQLite reports for a damaged file
// ("malformed database schema"). Repair points it back; nothing stored is changed by either.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace enginetest {

// Runs SQL on the database file from a connection of its own (the store's stays open).
inline void ExecSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << text;
}

class SettingsTableDamage {
public:
    explicit SettingsTableDamage(std::filesystem::path file) : _file(std::move(file)) {}

    void Damage() { MoveRootPages("+ 1000"); }
    void Repair() { MoveRootPages("- 1000"); }

private:
    // The schema version is bumped so that the store's open connection reloads the schema.
    void MoveRootPages(const std::string& shift) {
        ExecSql(_file, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = rootpage " + shift +
                           " WHERE tbl_name = 'settings'; PRAGMA schema_version = " + std::to_string(++_version) +
                           ";");
    }

    std::filesystem::path _file;
    int _version = 1000;
};

}  // namespace enginetest
