#pragma once
// Settings: static facade over the current engine's settings store. The app installs the
// SQLite store at start-up; a world without one (tests) gets an in-memory store on first use.

#include <memory>
#include <string>

#include "engine/storage/SettingsStore.h"

namespace engine {

class Engine;

struct Settings {
    static SettingsRead Read(const std::string& key);
    static std::string GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static void SetStrings(std::span<const SettingsWrite> writes);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    static SettingsStore& Store();
    // Replaces the store of `engine`; only before anything has read settings.
    static void Install(Engine& engine, std::unique_ptr<SettingsStore> store);
};

}  // namespace engine
