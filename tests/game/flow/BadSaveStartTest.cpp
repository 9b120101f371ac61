// The shipped game scene started on saved data that no play could have written: it starts,
// builds a track (or the completed game's replay) and says what it made of the save.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/GameHandler.h"
#include "tests/game/GameContentFixture.h"

namespace gametest {
namespace {

// One row of the table: `text` is stored under `key`, and `warnings` and `built` are matched as
// parts of log lines, so a row may quote just the stable piece of a message. Saved indices count
// from 0 but the log counts from 1: a saved round 1 with a level cut to 0 is expected as " for
// round 2, level 1".
struct BadSave {
    const char* name;
    const char* key;
    const char* text;
    std::vector<std::string> warnings;  // each must appear in the log
    const char* built;                  // part of the line that tells what was built
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadSave.
// A failing case then shows its save as text, such as progress_data = {"round":7,"level":0}.
void PrintTo(const BadSave& save, std::ostream* out) { *out << save.key << " = " << save.text; }

class BadSaveStartTest : public GameContentFixture, public ::testing::WithParamInterface<BadSave> {
protected:
    // The platform is installed before the scene manager is made, and both are in place before a
    // test body loads a scene.
    BadSaveStartTest() {
        engine::Platform::Install(World(), engine::PlatformOptions{});
        scenes = &engine::EmplaceCurrentService<engine::SceneManager>(World(), *assets);
    }
    ::testing::AssertionResult LogHasLineWith(const std::string& part) {
        // Collects the lines passed over, so that a failed search can print the whole captured log
        // next to the text it looked for.
        std::string all;
        for (const engine::LogLine& line : Log().Captured()) {
            if (line.text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
            all += "\n  " + line.text;
        }
        return ::testing::AssertionFailure() << "no line holds \"" << part << "\" in:" << all;
    }

    engine::SceneManager* scenes = nullptr;
};

// The shipped campaign has six rounds of five levels.
const BadSave kBadSaves[] = {
    {"NegativeRound", "progress_data", R"({"round":-1,"level":0})",
     {R"(Saved data "progress_data": round -1 is below 0; using 0)"}, " for round 1, level 1"},
    {"NegativeLevel", "progress_data", R"({"round":1,"level":-2147483648})",
     {R"(Saved data "progress_data": level -2147483648 is below 0; using 0)"}, " for round 2, level 1"},
    {"LargestRound", "progress_data", R"({"round":2147483647,"level":2147483647})",
     {R"(GameHandler: round 2147483647 (saved data "progress_data") is beyond the last of 6 round(s); playing the completed game)"},
     "Game Completed!"},
    {"RoundPastTheLast", "progress_data", R"({"round":7,"level":0})",
     {R"(GameHandler: round 7 (saved data "progress_data") is beyond the last of 6 round(s); playing the completed game)"},
     "Game Completed!"},
    {"LargestLevel", "progress_data", R"({"round":5,"level":2147483647})",
     {R"(GameHandler: level 2147483647 (saved data "progress_data") is beyond the last of 5 level(s) of round 6; playing its last level)"},
     " for round 6, level 5"},
    {"LevelPastItsRound", "progress_data", R"({"round":0,"level":5})",
     {R"(GameHandler: level 5 (saved data "progress_data") is beyond the last of 5 level(s) of round 1; playing its last level)"},
     " for round 1, level 5"},
    {"HugeNumbers", "progress_data", R"({"round":1e300,"level":-99999999999})",
     {R"(Saved data "progress_data": level: integer -99999999999 is out of range; read as 0)",
      R"(Saved data "progress_data": round: expected an integer, got 1e+300; read as 0)"},
     " for round 1, level 1"},
    {"NotNumbers", "progress_data", R"({"round":"two","level":null})",
     {R"(Saved data "progress_data": round: expected an integer, got a string; read as 0)",
      R"(Saved data "progress_data": level: expected an integer, got null; read as 0)"},
     " for round 1, level 1"},
    {"NegativeUpgradeLevels", "user_state_data", R"({"levelEntity":-4,"powerLevel":-1,"criticalLevel":2147483647})",
     {"PlayerStat: the saved rank -4 is outside", "PlayerStat: the saved Power level -1 is outside",
      "PlayerStat: the saved Critical level 2147483647 is outside"},
     " for round 1, level 1"},
    {"CoinsOutOfRange", "user_data", R"({"coin":-1e300,"level":-3})",
     {R"(Saved data "user_data": coin -1E+300 does not fit a coin count; using 0)",
      R"(Saved data "user_data": level -3 is below 0; using 0)"},
     " for round 1, level 1"},
};

TEST_P(BadSaveStartTest, TheGameStartsAndSaysWhatItMadeOfTheSave) {
    const BadSave& save = GetParam();
    // The save has to be stored before the scene loads, since the start-up that follows is what
    // reads it.
    saves->SetString(save.key, save.text);
    scenes->LoadSceneNow(1);
    // The log is read after these frames, which give the loaded scene time to start and report
    // what it built.
    Frames(3);

    for (const std::string& warning : save.warnings) EXPECT_TRUE(LogHasLineWith(warning));
    EXPECT_TRUE(LogHasLineWith(save.built));
    const game::GameHandler* handler = game::GameHandler::Instance();
    // Stops the test here on null, because the checks below go through the pointer.
    ASSERT_NE(handler, nullptr);
    EXPECT_GE(handler->currentRoundIndex, 0);
    // The bound is inclusive: an index equal to the number of rounds, one past the last, is
    // accepted for the completed game. With six rounds 6 passes, while a saved 7 or 2147483647
    // kept as it was would fail.
    EXPECT_LE(handler->currentRoundIndex, int(handler->roundsData.size()));
    EXPECT_GE(handler->currentLevelIndex, 0);
    EXPECT_NE(handler->GiveTrackRef(), nullptr) << "the player always has a track";
    // Compares the raw text, so writing the corrected values back, or even the same values with
    // other spacing, would fail.
    EXPECT_EQ(saves->GetString(save.key), save.text) << "the save is left as it is until the next win";
}

// The row's name becomes the last part of the test's name. GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Saves, BadSaveStartTest, ::testing::ValuesIn(kBadSaves),
                         [](const ::testing::TestParamInfo<BadSave>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gametest
