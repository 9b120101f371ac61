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
// one of that record's fields is saved. Values no game rule produces are clamped the same way,
// in memory, with a warning naming the key and the value read: a negative round, level, count
// of levels won or coin count reads as 0, and a coin count too large for 32 bits as the largest.
// (The round beyond the last and the upgrade levels are checked where the lists are known.)
//
// A record whose read failed (a busy or damaged store) is not the same as a missing one: the
// session plays with that record's defaults in memory, says so in an error line, and never
// writes that record, so the stored text is still there for the next start. Its Save operations
// change only the memory record; the other records are saved as usual.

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
        // Set when the stored text could not be read: the record is then never written.
        bool userDataUnreadable = false;
        bool userStatDataUnreadable = false;
        bool progressDataUnreadable = false;
    };

    static Records& Data();
    static void Load(Records& records);
};

}  // namespace game
