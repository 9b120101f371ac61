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
//
// A stored text longer than kMaxRecordBytes is never read: it is moved, in the store, to
// "<key>.toolarge" (then ".toolarge.2", ...), a warning names the key and its size, and the record
// starts from its defaults, like a text that is not an object.
//
// One game event, one commit: the saves made while a SaveBatch is alive are held and written to
// the store together, as one transaction, when the outermost batch ends. A purchase (coins, stat
// level, rank) or a won level (campaign position, levels-won count) is then never half saved.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/SettingsStore.h"

#include "game/persistence/ProgressData.h"
#include "game/persistence/UserData.h"
#include "game/persistence/UserStatData.h"

namespace game {

class DataPersistenceManager {
public:
    static constexpr std::string_view USER_DATA = "user_data";
    static constexpr std::string_view USER_STAT_DATA = "user_state_data";
    static constexpr std::string_view PROGRESS_DATA = "progress_data";
    // The three records are a few dozen bytes; anything near this is not a record the game wrote.
    static constexpr size_t kMaxRecordBytes = size_t(1) << 20;

    // Holds the saves made while it lives and commits them as one change when the outermost one
    // ends. Make it on the stack around everything one game event saves.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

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
        // Open batches, and the record texts they hold (one per key, in first-saved order).
        int batchDepth = 0;
        std::vector<engine::SettingsWrite> held;
    };

    static Records& Data();
    static void Load(Records& records);
    // Writes the text now, or holds it for the open batch.
    static void Write(Records& records, std::string_view key, std::string text);
    static void CommitHeld(Records& records);
};

}  // namespace game
