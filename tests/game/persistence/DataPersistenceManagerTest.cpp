/*
 * Checks how three JSON records (user data, stats and progress) travel between a key-value store
 * and the static DataPersistenceManager. A test builds a SaveWorld, usually with some stored
 * texts, and the first manager call then loads all three records, replacing or repairing what it
 * cannot use. From then on loads answer from memory and a save writes its whole record back. The
 * store exposes its current texts, its writes and its commits, so the tests can tell what was
 * stored, in which order and in which groups. Failing reads must be set up before that first
 * manager call.
 */
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/persistence/DataPersistenceManager.h"
#include "tests/game/persistence/SaveWorld.h"

namespace persistencetest {
namespace {

using game::DataPersistenceManager;
using Manager = DataPersistenceManager;

// The exact texts the manager writes for a fresh start. They are compared as strings, so member
// order and the lack of spaces matter. Coin is the one default that is not 0.
const std::string kUserDefault = R"({"coin":150,"music":0,"sound":0,"level":0})";
const std::string kStatDefault = R"({"levelEntity":0,"powerLevel":0,"criticalLevel":0,"armySizeLevel":0})";
const std::string kProgressDefault = R"({"round":0,"level":0})";

struct Load {
    const char* name;
    int32_t (*load)();
};
// LoadLevel and LoadLevelFromRound both read a member called "level", but from different records:
// user_data and progress_data. Loops over this table expect 150 from LoadCoin and 0 from the rest
// when the defaults are in force.
const Load kLoads[] = {
    {"LoadCoin", Manager::LoadCoin},
    {"LoadSettingMusic", Manager::LoadSettingMusic},
    {"LoadSettingSound", Manager::LoadSettingSound},
    {"LoadLevel", Manager::LoadLevel},
    {"LoadLevelEntity", Manager::LoadLevelEntity},
    {"LoadPowerLevel", Manager::LoadPowerLevel},
    {"LoadCriticalLevel", Manager::LoadCriticalLevel},
    {"LoadArmySizeLevel", Manager::LoadArmySizeLevel},
    {"LoadRound", Manager::LoadRound},
    {"LoadLevelFromRound", Manager::LoadLevelFromRound},
};

TEST(DataPersistenceManagerTest, FirstStartWritesTheThreeDefaultsBeforeAnyOperation) {
    // Whichever operation comes first, loading runs before it.
    const std::function<void()> firsts[] = {
        [] { Manager::LoadLevelFromRound(); },
        [] { Manager::SaveRound(0); },
        [] { Manager::SaveUserStatData(); },
    };
    for (const auto& first : firsts) {
        // A new world for each operation, so that loading happens again and this operation is the
        // one that sets it off.
        SaveWorld world;
        first();
        // Only the first three writes belong to loading; SaveRound and SaveUserStatData add a
        // write of their own after them.
        const Writes loading(world.Store().writes.begin(), world.Store().writes.begin() + 3);
        EXPECT_EQ(loading, (Writes{{"user_data", kUserDefault},
                                   {"user_state_data", kStatDefault},
                                   {"progress_data", kProgressDefault}}));
        // Still the defaults after the operation, since SaveRound(0) stores the round that was
        // already there.
        EXPECT_EQ(world.Store().All(), (Texts{{"user_data", kUserDefault},
                                              {"user_state_data", kStatDefault},
                                              {"progress_data", kProgressDefault}}));
        EXPECT_EQ(world.Store().commits.front(), loading) << "the three defaults are one commit";
        EXPECT_TRUE(world.Warnings().empty());
    }

    SaveWorld world;
    for (const Load& load : kLoads) EXPECT_EQ(load.load(), load.load == Manager::LoadCoin ? 150 : 0) << load.name;
    // Ten loads after the first start add nothing to the three default writes.
    EXPECT_EQ(world.Store().writes.size(), 3u);
}

TEST(DataPersistenceManagerTest, PartialRecordLoadsMissingMembersAsZeroAndIsNotRewritten) {
    // Member order in the stored text does not matter, the unknown "bonus" is ignored, and an
    // empty object counts as a valid record, not as a missing one.
    SaveWorld world({{"user_data", R"({"coin":10})"},
                     {"user_state_data", R"({"armySizeLevel":2,"powerLevel":1,"bonus":9})"},
                     {"progress_data", "{}"}});
    EXPECT_EQ(Manager::LoadCoin(), 10);
    EXPECT_EQ(Manager::LoadSettingMusic(), 0);
    EXPECT_EQ(Manager::LoadSettingSound(), 0);
    EXPECT_EQ(Manager::LoadLevel(), 0);
    EXPECT_EQ(Manager::LoadLevelEntity(), 0);
    EXPECT_EQ(Manager::LoadPowerLevel(), 1);
    EXPECT_EQ(Manager::LoadArmySizeLevel(), 2);
    EXPECT_EQ(Manager::LoadRound(), 0);
    EXPECT_TRUE(world.Store().writes.empty());
    EXPECT_TRUE(world.Warnings().empty());

    // The first save fills the record out: music and level, absent from the stored text, are now
    // written as 0 in the fixed member order.
    Manager::SaveSettingSound(1);
    EXPECT_EQ(world.Store().writes, (Writes{{"user_data", R"({"coin":10,"music":0,"sound":1,"level":0})"}}));
}

TEST(DataPersistenceManagerTest, EverySaveRewritesItsWholeRecordAndOnlyThatRecord) {
    // None of the records is in its default state, so a save that reset its neighbours would show.
    // The user record also has its members in another order than the one saves write.
    const Texts stored{{"user_data", R"({"level":7,"coin":40,"music":1,"sound":0})"},
                       {"user_state_data", R"({"levelEntity":3,"powerLevel":4,"criticalLevel":5,"armySizeLevel":6})"},
                       {"progress_data", R"({"round":2,"level":1})"}};
    const struct {
        const char* name;
        void (*save)(int32_t);
        int32_t (*load)();
        // The -25 coins and INT32_MIN come back unchanged: saves do not clamp. Values below 0 are
        // corrected when stored text is loaded, as a later test shows.
        int32_t value;
        const char* key;
        const char* text;
    } cases[] = {
        {"SaveCoin", Manager::SaveCoin, Manager::LoadCoin, -25, "user_data",
         R"({"coin":-25,"music":1,"sound":0,"level":7})"},
        {"SaveSettingMusic", Manager::SaveSettingMusic, Manager::LoadSettingMusic, 0, "user_data",
         R"({"coin":40,"music":0,"sound":0,"level":7})"},
        {"SaveSettingSound", Manager::SaveSettingSound, Manager::LoadSettingSound, 1, "user_data",
         R"({"coin":40,"music":1,"sound":1,"level":7})"},
        {"SaveLevel", Manager::SaveLevel, Manager::LoadLevel, 8, "user_data",
         R"({"coin":40,"music":1,"sound":0,"level":8})"},
        {"SaveLevelEntity", Manager::SaveLevelEntity, Manager::LoadLevelEntity, 9, "user_state_data",
         R"({"levelEntity":9,"powerLevel":4,"criticalLevel":5,"armySizeLevel":6})"},
        {"SavePowerLevel", Manager::SavePowerLevel, Manager::LoadPowerLevel, 10, "user_state_data",
         R"({"levelEntity":3,"powerLevel":10,"criticalLevel":5,"armySizeLevel":6})"},
        {"SaveCriticalLevel", Manager::SaveCriticalLevel, Manager::LoadCriticalLevel, 11, "user_state_data",
         R"({"levelEntity":3,"powerLevel":4,"criticalLevel":11,"armySizeLevel":6})"},
        {"SaveArmySizeLevel", Manager::SaveArmySizeLevel, Manager::LoadArmySizeLevel, 12, "user_state_data",
         R"({"levelEntity":3,"powerLevel":4,"criticalLevel":5,"armySizeLevel":12})"},
        {"SaveRound", Manager::SaveRound, Manager::LoadRound, 3, "progress_data", R"({"round":3,"level":1})"},
        {"SaveLevelToRound", Manager::SaveLevelToRound, Manager::LoadLevelFromRound, INT32_MIN, "progress_data",
         R"({"round":2,"level":-2147483648})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from the same texts, so each expected record differs from the stored one in
        // a single value.
        SaveWorld world(stored);
        c.save(c.value);
        // All three records were present, so loading wrote nothing and the save accounts for the
        // only write.
        EXPECT_EQ(world.Store().writes, (Writes{{c.key, c.text}}));
        EXPECT_EQ(c.load(), c.value);
    }
}

TEST(DataPersistenceManagerTest, RecordWritersStoreTheMemoryRecordAndLoadsNeverReadTheStore) {
    SaveWorld world(Texts{{"user_data", R"({"coin":5})"}});
    // Forces the loading now. It also writes defaults for the two missing records, which the next
    // line drops from the log.
    Manager::LoadCoin();
    world.Store().writes.clear();
    // Someone else changing the store is not seen: the memory record is the truth.
    world.Store().SetString("user_data", R"({"coin":999})");
    world.Store().SetString("progress_data", R"({"round":9})");
    EXPECT_EQ(Manager::LoadCoin(), 5);
    // The round is 0 from the defaults made at loading, not the 9 put into the store afterwards.
    EXPECT_EQ(Manager::LoadRound(), 0);

    world.Store().writes.clear();
    // The writers store memory without looking at the store, so the outside changes are lost: coin
    // 999 becomes 5 again and round 9 becomes 0.
    Manager::SaveUserData();
    Manager::SaveUserStatData();
    Manager::SaveProgressData();
    EXPECT_EQ(world.Store().writes, (Writes{{"user_data", R"({"coin":5,"music":0,"sound":0,"level":0})"},
                                            {"user_state_data", kStatDefault},
                                            {"progress_data", kProgressDefault}}));
}

TEST(DataPersistenceManagerTest, TextThatIsNotAnObjectIsKeptAsideAndTheDefaultsWritten) {
    // The second text lacks its closing brace, so it does not parse. The array, the number and the
    // string do parse, but have no named members to read, hence the other reason.
    const struct {
        const char* key;
        const char* text;
        const char* reason;
    } cases[] = {
        {"user_data", "not json", "not valid JSON"},
        {"user_data", R"({"coin":15)", "not valid JSON"},
        {"user_data", "[150,0,0,0]", "not a JSON object"},
        {"user_state_data", "42", "not a JSON object"},
        {"progress_data", R"("round 2")", "not a JSON object"},
    };
    const Texts defaults{
        {"user_data", kUserDefault}, {"user_state_data", kStatDefault}, {"progress_data", kProgressDefault}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        // Only one record is bad; the other two hold the defaults and must not be written again.
        Texts stored = defaults;
        stored[c.key] = c.text;
        SaveWorld world(stored);
        for (const Load& load : kLoads) EXPECT_EQ(load.load(), load.load == Manager::LoadCoin ? 150 : 0) << load.name;

        const std::string kept = std::string(c.key) + ".corrupt";
        Texts expected = defaults;
        expected[kept] = c.text;
        EXPECT_EQ(world.Store().All(), expected);
        // The copy is written before the defaults replace the original, so the player's text is
        // not dropped before it has been kept elsewhere.
        EXPECT_EQ(world.Store().writes, (Writes{{kept, c.text}, {c.key, defaults.at(c.key)}}));
        // One warning in all, although ten loads ran: the record is judged once, at loading.
        EXPECT_EQ(world.Warnings(),
                  (std::vector<std::string>{"Saved data \"" + std::string(c.key) + "\" is " + c.reason +
                                            "; kept it under \"" + kept + "\" and started from the defaults"}));
    }
}

TEST(DataPersistenceManagerTest, AnEarlierCorruptCopyIsNeverOverwritten) {
    // The plain ".corrupt" name and ".corrupt.2" are both taken, so the new copy has to move on to
    // ".corrupt.3".
    SaveWorld world({{"user_data", "second bad text"},
                     {"user_data.corrupt", "first bad text"},
                     {"user_data.corrupt.2", "another"}});
    EXPECT_EQ(Manager::LoadCoin(), 150);
    const Texts& all = world.Store().All();
    EXPECT_EQ(all.at("user_data.corrupt"), "first bad text");
    EXPECT_EQ(all.at("user_data.corrupt.2"), "another");
    EXPECT_EQ(all.at("user_data.corrupt.3"), "second bad text");
    EXPECT_EQ(all.at("user_data"), kUserDefault);
    ASSERT_EQ(world.Warnings().size(), 1u);
    EXPECT_NE(world.Warnings()[0].find("\"user_data.corrupt.3\""), std::string::npos) << world.Warnings()[0];
}

TEST(DataPersistenceManagerTest, MemberOfTheWrongKindReadsAsZeroWithAWarningAndIsNotRewritten) {
    const std::string userText = R"({"coin":"lots","music":1,"sound":true,"level":3})";
    // The powerLevel of 1.5 reads as 0 and is not cut to 1, and a level too large for 32 bits also
    // reads as 0. Coins follow gentler rules, shown in the next test. The missing armySizeLevel
    // gives no warning.
    SaveWorld world({{"user_data", userText},
                     {"user_state_data", R"({"levelEntity":2,"powerLevel":1.5,"criticalLevel":4})"},
                     {"progress_data", R"({"round":[1],"level":99999999999})"}});
    EXPECT_EQ(Manager::LoadCoin(), 0);
    EXPECT_EQ(Manager::LoadSettingMusic(), 1);
    EXPECT_EQ(Manager::LoadSettingSound(), 0);
    EXPECT_EQ(Manager::LoadLevel(), 3);
    EXPECT_EQ(Manager::LoadLevelEntity(), 2);
    EXPECT_EQ(Manager::LoadPowerLevel(), 0);
    EXPECT_EQ(Manager::LoadCriticalLevel(), 4);
    EXPECT_EQ(Manager::LoadRound(), 0);
    EXPECT_EQ(Manager::LoadLevelFromRound(), 0);
    EXPECT_TRUE(world.Store().writes.empty());
    // The order is part of the check: user, stats, then progress, where level is reported before
    // round although the stored text has them the other way round.
    EXPECT_EQ(world.Warnings(),
              (std::vector<std::string>{
                  R"(Saved data "user_data": coin: expected an integer, got a string; read as 0)",
                  R"(Saved data "user_data": sound: expected an integer, got a boolean; read as 0)",
                  R"(Saved data "user_state_data": powerLevel: expected an integer, got 1.5; read as 0)",
                  R"(Saved data "progress_data": level: integer 99999999999 is out of range; read as 0)",
                  R"(Saved data "progress_data": round: expected an integer, got an array; read as 0)",
              }));

    // Coin was read as 0, so 0 + 20 = 20 is saved. This save is what finally replaces "lots" and
    // true in the store; music 1 and level 3 survive.
    Manager::SaveCoin(Manager::LoadCoin() + 20);
    EXPECT_EQ(world.Store().writes, (Writes{{"user_data", R"({"coin":20,"music":1,"sound":0,"level":3})"}}));
}

TEST(DataPersistenceManagerTest, ValuesNoRuleProducesAreClampedInMemoryWithAWarningNamingKeyAndValue) {
    // Negative rounds, levels and coins become 0. A coin number that does not fit goes to the
    // nearest value allowed: 99999999999 gives 2147483647, -1e300 gives 0 and 12.75 gives 12. A
    // coin that is no number at all still reads as 0.
    const struct {
        const char* key;
        const char* text;
        int32_t (*load)();
        int32_t loaded;
        const char* warning;  // empty: none
    } cases[] = {
        {"progress_data", R"({"round":-1,"level":2})", Manager::LoadRound, 0,
         R"(Saved data "progress_data": round -1 is below 0; using 0)"},
        {"progress_data", R"({"round":-2147483648})", Manager::LoadRound, 0,
         R"(Saved data "progress_data": round -2147483648 is below 0; using 0)"},
        {"progress_data", R"({"round":1,"level":-7})", Manager::LoadLevelFromRound, 0,
         R"(Saved data "progress_data": level -7 is below 0; using 0)"},
        // Beyond the last round is the completed game, which only the round list can tell.
        {"progress_data", R"({"round":2147483647})", Manager::LoadRound, INT32_MAX, ""},
        {"user_data", R"({"coin":-5})", Manager::LoadCoin, 0, R"(Saved data "user_data": coin -5 is below 0; using 0)"},
        {"user_data", R"({"coin":99999999999})", Manager::LoadCoin, INT32_MAX,
         R"(Saved data "user_data": coin 99999999999 does not fit a coin count; using 2147483647)"},
        {"user_data", R"({"coin":1e300})", Manager::LoadCoin, INT32_MAX,
         R"(Saved data "user_data": coin 1E+300 does not fit a coin count; using 2147483647)"},
        {"user_data", R"({"coin":-1e300})", Manager::LoadCoin, 0,
         R"(Saved data "user_data": coin -1E+300 does not fit a coin count; using 0)"},
        {"user_data", R"({"coin":12.75})", Manager::LoadCoin, 12,
         R"(Saved data "user_data": coin 12.75 does not fit a coin count; using 12)"},
        {"user_data", R"({"coin":2147483647})", Manager::LoadCoin, INT32_MAX, ""},
        {"user_data", R"({"coin":"many"})", Manager::LoadCoin, 0,
         R"(Saved data "user_data": coin: expected an integer, got a string; read as 0)"},
        {"user_data", R"({"coin":5,"level":-1})", Manager::LoadLevel, 0,
         R"(Saved data "user_data": level -1 is below 0; using 0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        // The other two records are present and valid, so any write or second warning would have
        // to come from the record under test.
        Texts stored{{"user_data", kUserDefault}, {"user_state_data", kStatDefault}, {"progress_data", kProgressDefault}};
        stored[c.key] = c.text;
        SaveWorld world(stored);
        EXPECT_EQ(c.load(), c.loaded);
        // An empty warning string starts with its terminator, so *c.warning is false and the
        // expected list is empty.
        EXPECT_EQ(world.Warnings(), *c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        EXPECT_TRUE(world.Store().writes.empty()) << "the stored text stays until the record is saved";
        EXPECT_EQ(world.Store().All(), stored);
    }
}

TEST(DataPersistenceManagerTest, AFailedReadPlaysWithDefaultsAndNeverWritesThatRecord) {
    // Values far from the defaults, so a load that returns 150 or 0 shows that the stored text was
    // not used.
    const Texts stored{{"user_data", R"({"coin":900,"music":1,"sound":1,"level":12})"},
                       {"user_state_data", R"({"levelEntity":2,"powerLevel":3,"criticalLevel":4,"armySizeLevel":5})"},
                       {"progress_data", R"({"round":2,"level":3})"}};
    const struct {
        const char* key;
        int32_t (*load)();
        int32_t defaultValue;
        void (*save)();  // a save of that record, as play makes one
    } cases[] = {
        {"user_data", Manager::LoadCoin, 150, [] { Manager::SaveCoin(Manager::LoadCoin() + 50); }},
        {"user_state_data", Manager::LoadPowerLevel, 0, [] { Manager::SavePowerLevel(1); }},
        {"progress_data", Manager::LoadRound, 0, [] { Manager::SaveRound(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        SaveWorld world(stored);
        // Set before the first manager call, because the records are read then and not again.
        world.Store().failingReads.insert(c.key);
        EXPECT_EQ(c.load(), c.defaultValue);
        // For user_data this would save 150 + 50 = 200 coins over the 900 in the store, which is
        // the loss this rule prevents.
        c.save();
        EXPECT_EQ(world.Store().All(), stored) << "nothing written over what may be good data";
        EXPECT_TRUE(world.Store().writes.empty());
        // Logged once for the session: neither the load nor the dropped save adds another error.
        EXPECT_EQ(world.Errors(), (std::vector<std::string>{
                                      "Saved data \"" + std::string(c.key) +
                                      "\" could not be read (database is locked); playing with its defaults, and this "
                                      "session does not save it, so the stored text is kept"}));

        // The records that were read are saved as usual.
        Manager::SaveSettingSound(0);
        Manager::SaveCriticalLevel(6);
        Manager::SaveLevelToRound(1);
        // One save was made for each of the three records; the one for the unreadable record is
        // dropped, leaving two writes.
        for (const auto& [key, text] : world.Store().writes) EXPECT_NE(key, c.key);
        EXPECT_EQ(world.Store().writes.size(), 2u);
    }
}

TEST(DataPersistenceManagerTest, BadTextIsNotReplacedWhenItsCopyCannotBeKeptAside) {
    // The text lacks its closing brace. The other two records are missing, so loading writes their
    // defaults; the checks below therefore look at the progress entries alone.
    SaveWorld world(Texts{{"progress_data", "{\"round\":3"}});
    // Without reading this name the manager cannot tell whether an earlier copy is there, so it
    // does not write to it.
    world.Store().failingReads.insert("progress_data.corrupt");
    EXPECT_EQ(Manager::LoadRound(), 0);
    // The record is now treated like one whose read failed: this save is dropped and the bad text
    // stays where it was.
    Manager::SaveRound(1);
    EXPECT_EQ(world.Store().All().at("progress_data"), "{\"round\":3");
    EXPECT_FALSE(world.Store().All().contains("progress_data.corrupt"));
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_EQ(world.Errors()[0],
              "Saved data \"progress_data\" could not be read (not valid JSON and a copy could not be kept aside: could "
              "not read \"progress_data.corrupt\": database is locked); playing with its defaults, and this session does "
              "not save it, so the stored text is kept");
}

TEST(DataPersistenceManagerTest, SavesInsideABatchAreOneCommitWhenTheOutermostBatchEnds) {
    // All three records are stored, so loading commits nothing and the commit list below holds the
    // batch's work alone.
    SaveWorld world(Texts{{"user_data", kUserDefault}, {"user_state_data", kStatDefault}, {"progress_data", kProgressDefault}});
    {
        // The batch lasts as long as this object, so it needs a name: an unnamed temporary would
        // end at once and the saves below would commit one by one.
        const Manager::SaveBatch purchase;
        Manager::SaveCoin(90);
        {
            const Manager::SaveBatch inner;
            Manager::SavePowerLevel(1);
            // Both stat saves touch the same record, so they end up in a single write.
            Manager::SaveLevelEntity(1);
        }
        EXPECT_TRUE(world.Store().commits.empty()) << "an inner batch committed on its own";
        // Replaces the 90 saved earlier in the same batch; the 90 never reaches the store.
        Manager::SaveCoin(80);
        EXPECT_EQ(Manager::LoadCoin(), 80) << "the memory record is the truth while the batch is open";
    }
    ASSERT_EQ(world.Store().commits.size(), 1u);
    // Four saves become two writes, one per changed record with its final values. The progress
    // record was not saved and is absent.
    EXPECT_EQ(world.Store().commits[0],
              (Writes{{"user_data", R"({"coin":80,"music":0,"sound":0,"level":0})"},
                      {"user_state_data", R"({"levelEntity":1,"powerLevel":1,"criticalLevel":0,"armySizeLevel":0})"}}));

    // Makes the second commit: one from the batch, one from this save.
    Manager::SaveRound(1);
    EXPECT_EQ(world.Store().commits.size(), 2u) << "a save outside a batch commits at once";
    { const Manager::SaveBatch nothing; }
    EXPECT_EQ(world.Store().commits.size(), 2u) << "an empty batch commits nothing";
}

TEST(DataPersistenceManagerTest, ABatchLeavesOutARecordWhoseReadFailed) {
    SaveWorld world(Texts{{"user_data", R"({"coin":900})"}, {"progress_data", R"({"round":2,"level":3})"}});
    world.Store().failingReads.insert("progress_data");
    // Cleared before the first manager call, so the commit made by loading is still counted below.
    world.Store().commits.clear();
    {
        const Manager::SaveBatch win;
        // The first manager call, so loading runs inside the open batch. The defaults it writes
        // still go out as their own commit and do not wait for the batch.
        Manager::SaveRound(1);
        Manager::SaveLevel(1);
    }
    ASSERT_EQ(world.Store().commits.size(), 2u);  // the missing stat record's defaults, then the win
    // Only the user record is in the commit: SaveRound belongs to the unreadable record and is
    // left out without holding back the rest.
    EXPECT_EQ(world.Store().commits[1], (Writes{{"user_data", R"({"coin":900,"music":0,"sound":0,"level":1})"}}));
    EXPECT_EQ(world.Store().All().at("progress_data"), R"({"round":2,"level":3})");
}

// Builds a valid record of exactly the given number of bytes. The opening part takes 17 and the
// closing quote and brace 2, so a size of 20 gets one x. The size must be at least 19, because the
// subtraction is unsigned and would wrap below that.
std::string TextOfSize(size_t size) {
    std::string text = R"({"coin":5,"pad":")";
    text.append(size - text.size() - 2, 'x');
    return text + "\"}";
}

TEST(DataPersistenceManagerTest, ARecordOverTheBoundIsMovedAsideUnreadAndTheDefaultsWritten) {
    const size_t bound = Manager::kMaxRecordBytes;
    for (const char* key : {"user_data", "user_state_data", "progress_data"}) {
        SCOPED_TRACE(key);
        // One byte over the limit, yet valid JSON with coin 5. For user_data the 150 loaded below
        // therefore shows that the text was set aside without being parsed.
        const std::string huge = TextOfSize(bound + 1);
        // The plain ".toolarge" name is taken, so the new copy must go to ".toolarge.2", numbered
        // like the corrupt copies.
        SaveWorld world(Texts{{key, huge}, {std::string(key) + ".toolarge", "an earlier one"}});
        for (const Load& load : kLoads) EXPECT_EQ(load.load(), load.load == Manager::LoadCoin ? 150 : 0) << load.name;
        const std::string kept = std::string(key) + ".toolarge.2";
        // Compared inside EXPECT_TRUE so that a failure does not print two texts of a megabyte
        // each.
        EXPECT_TRUE(world.Store().All().at(kept) == huge) << "the text was not kept";
        EXPECT_EQ(world.Store().All().at(std::string(key) + ".toolarge"), "an earlier one");
        // The limit is spelled out as 1048576 here, so changing kMaxRecordBytes breaks this
        // expected text as well.
        EXPECT_EQ(world.Warnings(), (std::vector<std::string>{"Saved data \"" + std::string(key) + "\" is " +
                                                              std::to_string(bound + 1) +
                                                              " bytes, more than the 1048576 a record may hold; kept "
                                                              "it under \"" + kept + "\" unread and started from the defaults"}));
        const Texts& all = world.Store().All();
        EXPECT_EQ(all.at("user_data"), kUserDefault);
        EXPECT_EQ(all.at("progress_data"), kProgressDefault);
    }

    // The limit is inclusive: at exactly 1048576 bytes the record is parsed, its coin 5 is used
    // and the unknown "pad" is ignored.
    SaveWorld atTheBound(Texts{{"user_data", TextOfSize(bound)}});
    EXPECT_EQ(Manager::LoadCoin(), 5) << "a record of exactly the bound is read";
    EXPECT_TRUE(atTheBound.Warnings().empty());
}

TEST(DataPersistenceManagerTest, ARecordOverTheBoundThatCannotBeMovedIsNeverWritten) {
    const std::string huge = TextOfSize(Manager::kMaxRecordBytes + 10);
    SaveWorld world(Texts{{"progress_data", huge}});
    // As with a corrupt text, the name for the copy cannot be checked, so the record stays in
    // place and is closed to saves for the session.
    world.Store().failingReads.insert("progress_data.toolarge");
    EXPECT_EQ(Manager::LoadRound(), 0);
    Manager::SaveRound(1);
    EXPECT_TRUE(world.Store().All().at("progress_data") == huge);
    ASSERT_EQ(world.Errors().size(), 1u);
    // The reason starts with the size, 1048586 bytes here. Only this opening part is compared; the
    // rest of the message is left open.
    EXPECT_NE(world.Errors()[0].find("\"progress_data\" could not be read (" +
                                     std::to_string(Manager::kMaxRecordBytes + 10) + " bytes"),
              std::string::npos)
        << world.Errors()[0];
}

TEST(DataPersistenceManagerTest, RecordsBelongToTheirEngine) {
    {
        // This world ends with its block, before the second one is built. The 7 coins held in
        // memory must go with it, so that the second world loads the 3 from its own store.
        SaveWorld first;
        Manager::SaveCoin(7);
    }
    SaveWorld second(Texts{{"user_data", R"({"coin":3})"}});
    EXPECT_EQ(Manager::LoadCoin(), 3);
}

}  // namespace
}  // namespace persistencetest
