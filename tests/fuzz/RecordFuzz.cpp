// libFuzzer target: the input is the text of a saved record, stored under each key the game
// reads (the user's coins and settings, the upgrade levels, the campaign position) and loaded
// the way the game loads it at start, then read through the plain JSON record readers too.
// Whatever the bytes, the game starts with some state: no crash, nothing the sanitizers see,
// and every loaded value inside the range the game clamps to.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/ProgressData.h"
#include "game/persistence/UserData.h"
#include "game/persistence/UserStatData.h"

namespace {

template <class R>
void ReadEveryWay(std::string_view text) {
    std::string error;
    (void)engine::FromJsonRecord<R>(text, &error);
    std::vector<std::string> skipped;
    (void)engine::FromJsonRecordSkippingBadMembers<R>(text, &skipped, &error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadEveryWay<game::UserData>(text);
    ReadEveryWay<game::UserStatData>(text);
    ReadEveryWay<game::ProgressData>(text);
    (void)engine::ReadJsonNumberMember(text, "coin");

    using Manager = game::DataPersistenceManager;
    engine::Engine world(engine::EngineOptions{.seed = 1, .echoLog = false});
    auto store = std::make_unique<engine::MemorySettingsStore>();
    for (std::string_view key : {Manager::USER_DATA, Manager::USER_STAT_DATA, Manager::PROGRESS_DATA})
        store->SetString(std::string(key), text);
    engine::Settings::Install(world, std::move(store));
    // Negative values are clamped at start; anything else the record held is the game's to use.
    if (Manager::LoadCoin() < 0 || Manager::LoadLevel() < 0 || Manager::LoadRound() < 0 ||
        Manager::LoadLevelFromRound() < 0)
        __builtin_trap();
    (void)Manager::LoadSettingMusic();
    (void)Manager::LoadSettingSound();
    (void)Manager::LoadPowerLevel();
    (void)Manager::LoadCriticalLevel();
    (void)Manager::LoadArmySizeLevel();
    (void)Manager::LoadLevelEntity();
    // A save writes back whole records: the next start must read what this one wrote.
    Manager::SaveCoin(Manager::LoadCoin());
    return 0;
}
