// The level designers' tools as a designer runs them headless: jumping to a level or a track,
// and replays of recorded runs.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "tests/support/AppRunner.h"
#include "tests/support/SavedRecords.h"

namespace fs = std::filesystem;
using enginetest::SavedRecords;
using nlohmann::json;

namespace {

// Runs the game binary with two separate places for saves: a player's own save, reached through
// the environment, and folders named on the command line. Tests that pass PlayersHome() check
// which of the two a run touches.
class DesignerToolsTest : public enginetest::AppRunner {
protected:
    DesignerToolsTest() : AppRunner(SQUADRUN_BINARY, "squadrun-tools") {}

    // The player's own save lives under this XDG_DATA_HOME in these tests.
    std::string PlayersHome() const { return "XDG_DATA_HOME=" + (Dir() / "home").string(); }
    fs::path PlayersSave() const { return Dir() / "home" / "squadrun"; }
};

// The lines of the output that start with `prefix` (after the log level), in order.
std::vector<std::string> LinesStarting(const std::string& output, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(prefix);
        // Accepts a line that begins with the prefix or with the seven characters "[info] ". What
        // precedes the prefix is dropped, so "[info] track: MeadowRun" becomes "track: MeadowRun"
        // and lists from two runs compare directly.
        if (at != std::string::npos && (at == 0 || line.compare(0, 7, "[info] ") == 0))
            lines.push_back(line.substr(at));
    }
    return lines;
}

// Returns an empty string for a file that does not exist yet, which lets the killed-recording test
// poll before the game has created its replay.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(DesignerToolsTest, LevelAndTrackStartWhereAskedOrNameWhatTheContentHas) {
    struct Case {
        std::string arguments;
        int exitCode;
        std::string expected;  // in the output
    };
    // Accepted jumps exit with 0 and refused ones with 2. The refusals cover places outside the
    // content (7:1, 3:6) and malformed ones (0:1, 3, 3:x, 2:3:1). In the last case both options
    // are wrong, and the level is the one reported.
    const Case cases[] = {
        {"--level 2:3", 0, "track: "},  // checked below: round 2, level 3
        {"--level 3:5", 0, "for round 3, level 5"},
        {"--track CanyonRun", 0, "track: CanyonRun for round 1, level 1"},
        {"--level 4:5 --track MeadowRun", 0, "track: MeadowRun for round 4, level 5"},
        {"--level 7:1", 2, "--level: the content has no round 7 (rounds: 1 to 6)"},
        {"--level 3:6", 2, "--level: round 3 of the content has no level 6 (levels: 1 to 5)"},
        {"--level 0:1", 2, "--level: expected ROUND:LEVEL in whole numbers from 1 (like 3:5), got \"0:1\""},
        {"--level 3", 2, "got \"3\""},
        {"--level 3:x", 2, "got \"3:x\""},
        {"--level 2:3:1", 2, "got \"2:3:1\""},
        {"--track Nowhere", 2,
         "--track: the content has no track named \"Nowhere\" (tracks: MeadowRun, CanyonRun, SwampRun, HarborRun, "
         "CrystalCaves, LavaKeep, IceFortress, ShadowCrypt, AutumnMeadow, AutumnCanyon, AutumnSwamp, NightHarbor, "
         "NightCaves, NightMeadow, NightCanyon, SnowSwamp, SnowHarbor, SnowCaves, SnowMeadow, SnowLavaKeep, EmberCanyon, "
         "EmberSwamp, EmberHarbor, EmberCaves, EmberIceFortress, VoidMeadow, VoidCanyon, VoidSwamp, VoidHarbor, "
         "VoidShadowCrypt)"},
        {"--track VoidHarbor --level 6:2", 0, "track: VoidHarbor for round 6, level 2"},  // a round's own track
        {"--level 9:9 --track Nowhere", 2, "--level: the content has no round 9"},
    };
    int fresh = 0;  // a save of its own per case: a named save keeps the place a jump gives it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Result run = RunApp("--headless --frames 300 " + c.arguments + " --save-dir " +
                                  (Dir() / std::to_string(++fresh)).string());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        if (c.exitCode == 0) {
            // Exactly one track line shows that the run built the asked level directly, without
            // first building the one a fresh save would start with.
            const std::vector<std::string> tracks = LinesStarting(run.output, "track: ");
            ASSERT_EQ(tracks.size(), 1u) << run.output;
        } else {
            EXPECT_EQ(run.output.find("[info] track: "), std::string::npos) << "nothing runs after a refused jump";
        }
    }
    // The table's first case looks for any track line; this run confirms that the place is the one
    // asked for.
    const Result run = RunApp("--headless --frames 300 --level 2:3 " + SaveDir());
    EXPECT_NE(run.output.find("for round 2, level 3"), std::string::npos) << run.output;
}

// The order matters: a normal run creates the player's save, the store then sets a known place in
// it, and the records are read once as the reference for every later comparison.
TEST_F(DesignerToolsTest, AJumpLeavesThePlayersOwnSaveAloneUnlessSaveDirNamesIt) {
    // The player has played: their own save holds coins and their place.
    const Result played = RunApp("--headless --frames 300", PlayersHome());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    {
        engine::Engine writer(engine::EngineOptions{.seed = 0, .echoLog = false});
        auto store = engine::SqliteSettingsStore::Open(PlayersSave(), writer.Log());
        ASSERT_TRUE(store);
        // Places are stored counting from 0, so this is round 4, level 2. The jump that names just
        // a track expects exactly that place.
        store->SetString("progress_data", R"({"round":3,"level":1})");
    }
    const std::map<std::string, std::string> before = SavedRecords(PlayersSave());

    // One jump by level, one by track alone and one with the built-in player. The track jump also
    // proves that the run starts from a copy of the player's data, since a fresh game would be at
    // round 1, level 1.
    const struct {
        std::string jump;
        std::string track;  // the level the run builds
    } jumps[] = {
        {"--level 3:2", "for round 3, level 2"},
        {"--track CanyonRun", "track: CanyonRun for round 4, level 2"},  // the player's place, from the copy
        {"--level 2:1 --autoplay --levels 1", "for round 2, level 1"},
    };
    for (const auto& c : jumps) {
        SCOPED_TRACE(c.jump);
        const Result run = RunApp("--headless --frames 1200 " + c.jump, PlayersHome());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("saved data is kept in memory for this run"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.track), std::string::npos) << run.output;
        EXPECT_EQ(SavedRecords(PlayersSave()), before);
    }
    // Named, the folder is the save in use: the jump moves its place.
    const Result named = RunApp("--headless --frames 60 --level 3:2 " + SaveDir(), PlayersHome());
    ASSERT_EQ(named.exitCode, 0) << named.output;
    // Level 3:2 counted from 0 is round 2, level 1.
    EXPECT_EQ(SavedRecords(Dir() / "saves").at("progress_data"), R"({"round":2,"level":1})");
    // A player there has won the ten levels of rounds 1 and 2 and the first of round 3.
    EXPECT_EQ(SavedRecords(Dir() / "saves").at("user_data"), R"({"coin":150,"music":0,"sound":0,"level":11})");
    EXPECT_EQ(SavedRecords(PlayersSave()), before);
}

// Level 5 is the last of its round. Jumping there with --levels 1 makes the report hold that level
// alone, won or lost.
TEST_F(DesignerToolsTest, AutoplayPlaysOneBossLevelOfTheRoundAsked) {
    const fs::path report = Dir() / "report.json";
    const Result run =
        RunApp("--headless --autoplay --level 3:5 --levels 1 --report " + report.string() + " " + SaveDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json levels = json::parse(ReadText(report))["levels"];
    ASSERT_EQ(levels.size(), 1u) << levels.dump();
    EXPECT_EQ(levels[0]["round"], 3);
    EXPECT_EQ(levels[0]["level"], 5);
    const std::string track = levels[0]["track"];
    // Any of the three tracks will do, so the test does not depend on which one the run draws.
    EXPECT_TRUE(track == "LavaKeep" || track == "IceFortress" || track == "ShadowCrypt") << track;
}

// Records a run of the built-in player, then feeds the file back as input without --autoplay. Both
// start from empty save folders with the same seed and ads setting, because recorded presses fit
// just the game they were made in.
TEST_F(DesignerToolsTest, ARecordedAutoplayRunReplaysWithoutTheBuiltInPlayer) {
    const fs::path replay = Dir() / "run.replay.json";
    const Result recorded = RunApp("--headless --autoplay --levels 2 --seed 5 --ads random --record " +
                                   replay.string() + " --save-dir " + (Dir() / "a").string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::string text = ReadText(replay);
    // The recording carries the options its replay needs, and the command below uses the same
    // ones.
    EXPECT_NE(text.find("--input-script " + replay.string() + " --seed 5 --ads random"), std::string::npos) << text;

    const Result replayed = RunApp("--headless --input-script " + replay.string() +
                                   " --seed 5 --ads random --save-dir " + (Dir() / "b").string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    const std::vector<std::string> timeline = LinesStarting(recorded.output, "timeline: ");
    ASSERT_GE(timeline.size(), 6u) << recorded.output;  // two levels: Start, Playing, an end each
    // The game's states must come in the same order and with the same text, so a replay that
    // drifts from its recording shows here before the saves are compared.
    EXPECT_EQ(LinesStarting(replayed.output, "timeline: "), timeline);
    EXPECT_EQ(LinesStarting(replayed.output, "headless run: "), LinesStarting(recorded.output, "headless run: "));
    EXPECT_EQ(SavedRecords(Dir() / "b"), SavedRecords(Dir() / "a"));
    // Two saves still at the starting place would also be equal. This makes sure the recorded run
    // moved forward and the comparison above means something.
    EXPECT_NE(SavedRecords(Dir() / "b").at("progress_data"), R"({"round":0,"level":0})") << "the replay won levels";
}

// A recording has to be usable at whatever moment the game dies, so the process gets SIGKILL,
// which it cannot catch to finish the file.
TEST_F(DesignerToolsTest, AKilledRecordingLeavesAReplayOfWhatCameBefore) {
    const fs::path replay = Dir() / "killed.json";
    const std::string command = std::string(SQUADRUN_BINARY) + " --headless --autoplay --record " + replay.string() +
                                " " + SaveDir() + " > /dev/null 2>&1";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With exec the game takes the shell's place, so the signal below reaches the game itself.
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait for the file to hold a press, then kill the run without warning.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // A press in the file shows that recorded input has reached the disk. After 60 seconds the
    // loop gives up, and the entry count below fails if nothing was recorded.
    while (std::chrono::steady_clock::now() < giveUp && ReadText(replay).find("\"down\"") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child before the file is loaded ensures that nothing is writing to it any more.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run stopped by itself";

    engine::InputScript script;
    std::string error;
    // Loaded with the engine's own reader, so the file must be complete and well formed even
    // though its writer was killed.
    ASSERT_TRUE(script.Load(replay, error)) << error;
    EXPECT_GT(script.EntryCount(), 0u);
    EXPECT_GT(script.FrameTimeCount(), 0u);
    const Result replayed =
        RunApp("--headless --input-script " + replay.string() + " --save-dir " + (Dir() / "r").string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    // The replay gets no --frames or --levels, so its length comes from the recording: the frames
    // it reports must equal the frame times stored in the file.
    EXPECT_NE(replayed.output.find("headless run: " + std::to_string(script.FrameTimeCount()) + " frames"),
              std::string::npos)
        << "a replay stops where its recording did\n"
        << replayed.output;
}

// Covers a path that is a folder, a path in a folder that does not exist, and a combination with
// --watch. Each must exit with 2 and a message that names --record along with the reason.
TEST_F(DesignerToolsTest, RecordRefusesWhatItCannotWriteOrReplay) {
    const struct {
        std::string arguments;
        std::string expected;
    } cases[] = {
        {"--record " + Dir().string(), "is a folder; the replay needs a file name"},
        {"--record " + (Dir() / "no" / "such" / "r.json").string(), "does not exist"},
        {"--record " + (Dir() / "r.json").string() + " --watch", "--watch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Result run = RunApp("--headless --frames 5 " + c.arguments + " " + SaveDir());
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("--record: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
}

}  // namespace
