/*
 * Keeps settings as strings in a map in memory, where a write replaces the key's earlier value.
 */
#include "engine/storage/MemorySettingsStore.h"

namespace engine {

// Looks up without inserting, so reading an absent key does not create it.
SettingsRead MemorySettingsStore::Read(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? SettingsRead::Absent() : SettingsRead::Found(it->second);
}

void MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
}

// Applied in order: the last write to a repeated key wins.
void MemorySettingsStore::SetStrings(std::span<const SettingsWrite> writes) {
    for (const SettingsWrite& write : writes) _values[write.key] = write.value;
}

bool MemorySettingsStore::HasKey(const std::string& key) const { return _values.count(key) > 0; }

void MemorySettingsStore::DeleteKey(const std::string& key) { _values.erase(key); }

}  // namespace engine
