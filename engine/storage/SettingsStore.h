#pragma once
// SettingsStore: what a settings backend implements (SQLite file for real runs, memory for
// tests). It keeps strings only; what they mean is the caller's business.

#include <string>
#include <utility>

namespace engine {

// What one read of a key gave. A read that failed (a busy or damaged database) says nothing
// about what is stored: a caller must not take it for an absent key and write over the key.
struct SettingsRead {
    enum class Status { Found, Absent, Failed };

    Status status = Status::Absent;
    std::string value;  // the stored text when Found
    std::string error;  // why, when Failed

    static SettingsRead Found(std::string value) { return {Status::Found, std::move(value), {}}; }
    static SettingsRead Absent() { return {}; }
    static SettingsRead Failed(std::string error) { return {Status::Failed, {}, std::move(error)}; }
};

// A key-value store of strings. A missing key reads as the empty string; HasKey tells a missing
// key from one holding an empty value. Main thread only.
class SettingsStore {
public:
    SettingsStore() = default;
    virtual ~SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    virtual SettingsRead Read(const std::string& key) const = 0;
    // The stored text; empty when the key is absent or the read failed (use Read to tell).
    std::string GetString(const std::string& key) const { return Read(key).value; }
    // Once this returns, the value is kept even if the process dies right after.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // False also when the lookup failed.
    virtual bool HasKey(const std::string& key) const = 0;
    // Deleting a missing key does nothing.
    virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace engine
