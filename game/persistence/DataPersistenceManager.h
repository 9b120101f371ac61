#pragma once
// DataPersistenceManager: everything the game keeps on the device: three small records (the
// player's profile, the upgrade levels, the place in the campaign), each held in memory and
// written whole as one compact JSON text under its key of the engine's settings store. Nothing
// else in the game touches the store. The records are read once, on the first use of any
// operation, and live as long as the current Engine; afterwards the store is only written.
//
// Stored text that is not a JSON object is kept under "<key>.corrupt" (never overwritten: a
// second bad text goes to "<key>.corrupt.2", ...), a warning names the key, and the record starts
// from its defaults, which are written at once. A member of the wrong kind inside a good object
// reads as 0 with a warning naming it, like a missing member; the text is left as it is until
// one of that record's fields is saved.

#include <cstdint>
#include <string_view>

#include "game/persistence/ProgressData.h"
#include "game/persistence/UserData.h"
#include "game/persistence/UserStatData.h"

namespace game {

class DataPersistenceManager {
public:
    static constexpr std::string_view USER_DATA = "user_data";
    static constexpr std::string_view USER_STAT_DATA = "user_state_data";
    static constexpr std::string_view PROGRESS_DATA = "progress_data";

    // Loads return the in-memory value; saves store it and write the whole record at once.
    // Arithmetic stays with the caller: SaveCoin(LoadCoin() - price).
    static int32_t LoadCoin();
    static void SaveCoin(int32_t coin);
    static int32_t LoadSettingMusic();
    static void SaveSettingMusic(int32_t music);
    static int32_t LoadSettingSound();
    static void SaveSettingSound(int32_t sound);
    static int32_t LoadLevel();
    static void SaveLevel(int32_t level);

    static int32_t LoadLevelEntity();
    static void SaveLevelEntity(int32_t levelEntity);
    static int32_t LoadPowerLevel();
    static void SavePowerLevel(int32_t powerLevel);
    static int32_t LoadCriticalLevel();
    static void SaveCriticalLevel(int32_t criticalLevel);
    static int32_t LoadArmySizeLevel();
    static void SaveArmySizeLevel(int32_t armySizeLevel);

    static int32_t LoadRound();
    static void SaveRound(int32_t round);
    static int32_t LoadLevelFromRound();
    static void SaveLevelToRound(int32_t level);

    static void SaveUserData();
    static void SaveUserStatData();
    static void SaveProgressData();

private:
    // The current engine's records, loaded on first use.
    struct Records {
        bool loaded = false;
        UserData _userData;
        UserStatData _userStatData;
        ProgressData _progressData;
    };

    static Records& Data();
    static void Load(Records& records);
};

}  // namespace game
