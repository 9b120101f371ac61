#pragma once
// MemorySettingsStore: a settings store that lives and dies with the object. Used by tests and
// as the fallback when the settings file cannot be opened (nothing is then saved).

#include <map>
#include <string>

#include "engine/storage/SettingsStore.h"

namespace engine {

class MemorySettingsStore final : public SettingsStore {
public:
    SettingsRead Read(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetStrings(std::span<const SettingsWrite> writes) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;

private:
    std::map<std::string, std::string> _values;
};

}  // namespace engine
