/*
 * Each static call looks up the current engine's store and forwards to it, so settings belong to
 * an engine, not to the process.
 */
#include "engine/storage/Settings.h"

#include "engine/core/Engine.h"
#include "engine/storage/MemorySettingsStore.h"

namespace engine {

namespace {
// The engine keys services by type, so the store sits in a holder of its own type.
struct SettingsService {
    // Store() dereferences this unchecked, so Install needs a non-null store.
    std::unique_ptr<SettingsStore> store;
};
}  // namespace

SettingsStore& Settings::Store() {
    Engine& engine = Engine::Current();
    if (auto* service = engine.FindService<SettingsService>()) return *service->store;
    // The fallback is registered, not temporary, so later calls find the same store and the values
    // already written.
    return *engine.AddService(std::make_unique<SettingsService>(SettingsService{std::make_unique<MemorySettingsStore>()})).store;
}

void Settings::Install(Engine& engine, std::unique_ptr<SettingsStore> store) {
    if (auto* service = engine.FindService<SettingsService>()) {
        // Destroys the previous store: references from Store() dangle and its values are not
        // carried over.
        service->store = std::move(store);
        return;
    }
    engine.AddService(std::make_unique<SettingsService>(SettingsService{std::move(store)}));
}

SettingsRead Settings::Read(const std::string& key) { return Store().Read(key); }
std::string Settings::GetString(const std::string& key) { return Store().GetString(key); }
void Settings::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
// Forwarded whole, since separate SetString calls would lose the all-or-nothing guarantee.
void Settings::SetStrings(std::span<const SettingsWrite> writes) { Store().SetStrings(writes); }
bool Settings::HasKey(const std::string& key) { return Store().HasKey(key); }
void Settings::DeleteKey(const std::string& key) { Store().DeleteKey(key); }

}  // namespace engine
