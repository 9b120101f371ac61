#pragma once
// SettingsStore: what a settings backend implements (SQLite file for real runs, memory for
// tests). It keeps strings only; what they mean is the caller's business.

#include <string>

namespace engine {

// A key-value store of strings. A missing key reads as the empty string; HasKey tells a missing
// key from one holding an empty value. Main thread only.
class SettingsStore {
public:
    SettingsStore() = default;
    virtual ~SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    virtual std::string GetString(const std::string& key) const = 0;
    // Once this returns, the value is kept even if the process dies right after.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Deleting a missing key does nothing.
    virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace engine
