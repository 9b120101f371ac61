#pragma once
// SettingsStore: what a settings backend implements (SQLite file for real runs, memory for
// tests). It keeps strings only; what they mean is the caller's business.

#include <cstddef>
#include <span>
#include <string>
#include <utility>

namespace engine {

// What one read of a key gave. A read that failed (a busy or damaged database) says nothing
// about what is stored: a caller must not take it for an absent key and write over the key.
// A value over a caller's bound is TooLarge: its size is known, its text was not read.
struct SettingsRead {
    enum class Status { Found, Absent, Failed, TooLarge };

    Status status = Status::Absent;
    std::string value;  // the stored text when Found
    std::string error;  // why, when Failed
    size_t size = 0;    // the stored size in bytes, when Found or TooLarge

    static SettingsRead Found(std::string value) {
        const size_t size = value.size();
        return {Status::Found, std::move(value), {}, size};
    }
    static SettingsRead Absent() { return {}; }
    static SettingsRead Failed(std::string error) { return {Status::Failed, {}, std::move(error), 0}; }
    static SettingsRead TooLarge(size_t size) { return {Status::TooLarge, {}, {}, size}; }
};

// One record of a write that commits several together.
struct SettingsWrite {
    std::string key;
    std::string value;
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
    // Read, except that a value longer than `maxBytes` is not brought into memory: TooLarge.
    // A store that cannot tell a value's size without reading it reads it and then checks.
    virtual SettingsRead ReadAtMost(const std::string& key, size_t maxBytes) const {
        SettingsRead read = Read(key);
        if (read.status == SettingsRead::Status::Found && read.size > maxBytes) return SettingsRead::TooLarge(read.size);
        return read;
    }
    // The stored text; empty when the key is absent or the read failed (use Read to tell).
    std::string GetString(const std::string& key) const { return Read(key).value; }
    // Once this returns, the value is kept even if the process dies right after.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Stores every write, in order (a later write to a key wins), as one change: either all of
    // them are kept or, when it fails, none, and once it returns they survive the process dying.
    virtual void SetStrings(std::span<const SettingsWrite> writes) = 0;
    // False also when the lookup failed.
    virtual bool HasKey(const std::string& key) const = 0;
    // Deleting a missing key does nothing.
    virtual void DeleteKey(const std::string& key) = 0;
    // Puts the value of `from` under `to` (replacing what `to` held) and removes `from`. False
    // when `from` is absent or the move failed; a failed move leaves `from` as it was. This
    // fallback reads the value and may leave both keys holding it if the process dies midway;
    // a store that can rename in place does so in one change.
    virtual bool MoveKey(const std::string& from, const std::string& to) {
        if (from == to) return HasKey(from);  // else the delete below would take the value
        const SettingsRead read = Read(from);
        if (read.status != SettingsRead::Status::Found) return false;
        SetString(to, read.value);
        if (Read(to).value != read.value) return false;
        DeleteKey(from);
        return !HasKey(from);
    }
};

}  // namespace engine
