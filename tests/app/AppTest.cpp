// The app as a player or a build script runs it: exit codes and what it prints.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>
#include <utility>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/SqliteSettingsStore.h"
#include "tests/support/AppRunner.h"
#include "tests/support/SavedRecords.h"

namespace fs = std::filesystem;
using enginetest::SavedRecords;

namespace {

// Small content of its own with one scene, "Showcase" (the render tests use it too).
std::string RenderTestContent() { return (fs::path(SQUADRUN_TEST_DATA_DIR).parent_path() / "render" / "content").string(); }

// Runs the built game as a separate process, so a test sees no more than its exit code, its output
// and the files it leaves. Dir() is the test's own folder. SaveDir() is argument text to append to
// a command line; the records of such a run are then read back from Dir() / "saves".
class AppTest : public enginetest::AppRunner {
protected:
    AppTest() : AppRunner(SQUADRUN_BINARY, "squadrun-app") {}
};

TEST_F(AppTest, AFreshRunLoadsTheGameSceneBehindTheLoadingSceneAndWritesTheDefaultRecords) {
    // Headless time advances by a fixed step: 300 frames make 5.00 s, so one frame is 1/60 s. The
    // frame counts and script times in the tests below rest on this ratio.
    const Result run = RunApp("--headless --frames 300 --seed 3 " + SaveDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("headless run: 300 frames, 5.00 s of game time"), std::string::npos) << run.output;
    // the loading scene enters itself twice, then brings the game scene in
    EXPECT_NE(run.output.find("[info] Loading\n[info] Check is here\n[info] Loading\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("1 scene(s)"), std::string::npos) << run.output;

    // The comparison is on the stored text, so key order and spacing count as well as the values.
    // A record that was not written makes at() throw, which fails the test.
    const auto records = SavedRecords(Dir() / "saves");
    EXPECT_EQ(records.at("user_data"), R"({"coin":150,"music":0,"sound":0,"level":0})");
    EXPECT_EQ(records.at("user_state_data"), R"({"levelEntity":0,"powerLevel":0,"criticalLevel":0,"armySizeLevel":0})");
    EXPECT_EQ(records.at("progress_data"), R"({"round":0,"level":0})");
}

TEST_F(AppTest, AScriptPressesPlayAndStartsARun) {
    // The play button sits 360 reference pixels above the bottom centre; the second tap lands on
    // the in-game page's tap-to-start area. Headless screens are the 1080x1920 reference.
    const fs::path script = Dir() / "play.json";
    // The times are in seconds of game time. The last event at 6.1 s falls on about frame 366, so
    // the 420 frames (7 s) of the run leave almost a second for the game to react.
    std::ofstream(script) << R"({ "events": [
        { "t": 5.0, "down": [540, 360] }, { "t": 5.1, "up": [540, 360] },
        { "t": 6.0, "down": [540, 1000] }, { "t": 6.1, "up": [540, 1000] } ] })";
    const Result run = RunApp("--headless --frames 420 --input-script " + script.string() + " " + SaveDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The second search starts where the first text was found, so "Playing" counts only if it is
    // logged after "Start".
    const size_t start = run.output.find("game state: Start");
    ASSERT_NE(start, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("game state: Playing", start), std::string::npos) << run.output;
}

TEST_F(AppTest, SavedRecordsSurviveAKilledGame) {
    // No frame count is given, because the game has to be still running when the signal arrives.
    const std::string command = std::string(SQUADRUN_BINARY) + " --headless " + SaveDir() + " > /dev/null 2>&1";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The command starts with exec, so the shell is replaced by the game and keeps its process
        // id. Without it the signal could hit the shell and leave the game running as an orphan.
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        // Reached only if the shell could not be started. _exit leaves at once, without running
        // the exit handlers or flushing the streams that the child copied from the test process.
        _exit(127);
    }
    // Let it get past the loading scene and into the game (its first use of the saved data writes
    // the records), then kill it without warning, mid-run.
    const fs::path database = Dir() / "saves" / "settings.db";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // A record not yet there reads as an empty string through operator[], so the wait goes on
    // until progress_data has content. The 60 s limit keeps a game that never writes from hanging
    // the test; the checks after the kill then fail instead.
    while (std::chrono::steady_clock::now() < giveUp &&
           !(fs::exists(database) && !SavedRecords(Dir() / "saves")["progress_data"].empty()))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting does more than collect the status: once it returns the process is gone, along with
    // its open files and locks, so the database can be read and the game started again on the same
    // folder.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // True only for a process ended by a signal. A game that had exited before the kill would show
    // a normal exit status here, and the test would prove nothing about sudden death.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself";

    // What the killed game wrote is whole...
    const std::map<std::string, std::string> expected = {
        {"user_data", R"({"coin":150,"music":0,"sound":0,"level":0})"},
        {"user_state_data", R"({"levelEntity":0,"powerLevel":0,"criticalLevel":0,"armySizeLevel":0})"},
        {"progress_data", R"({"round":0,"level":0})"}};
    // Compares the complete map, so an additional record fails just as a missing or changed one
    // does.
    EXPECT_EQ(SavedRecords(Dir() / "saves"), expected);
    // ...and the next start reads it as it is.
    const Result restart = RunApp("--headless --frames 60 " + SaveDir());
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    // The expected records are the same as those of a fresh save, so comparing them cannot tell a
    // restart that kept them from one that began anew. That is why the output is searched too.
    EXPECT_EQ(restart.output.find("Saved data"), std::string::npos) << restart.output;
    EXPECT_EQ(SavedRecords(Dir() / "saves"), expected);
}

TEST_F(AppTest, ValidateAcceptsTheShippedContent) {
    const Result run = RunApp("validate");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("is valid"), std::string::npos) << run.output;
}

TEST_F(AppTest, ValidateNamesTheFaultInABrokenCopy) {
    // One edit to the shipped content and what must be said about it. `original` has to occur word
    // for word in `file`, so a change to the shipped numbers or their spacing means changing the
    // entry here too. Each string in `reported` must appear, in any order.
    struct Fault {
        const char* file;
        const char* original;
        const char* broken;
        std::vector<std::string> reported;
    };
    const Fault faults[] = {
        {"templates/tracks/MeadowRun.json", "\"activationDistance\": 35", "\"activationDistance\": \"far\"",
         {"templates/tracks/MeadowRun.json", "activationDistance", "expected a number, got a string"}},
        // a hole in the round list used to pass and crash when the round was read
        {"scenes/GameScene.json", "\"data/rounds/Round2.json\"", "null",
         {"scenes/GameScene.json", "(GameHandler).roundsData[1]", "null in a list of references to Round"}},
        // a price beyond a float is infinite: compared with coins it would never sell, truncated it is undefined
        {"data/StatsUpgradeData.json", "{\"baseValue\": 12.5, \"price\": 60}", "{\"baseValue\": 12.5, \"price\": 1e39}",
         {"data/StatsUpgradeData.json", "Power[1].price", "finite"}},
        // an end page would pay an infinite or negative share of it
        {"data/rounds/Round1.json", "{\"reward\": 125,", "{\"reward\": 1e39,",
         {"data/rounds/Round1.json", "levelsInRound[1].reward", "finite"}},
        {"data/rounds/Round1.json", "{\"reward\": 125,", "{\"reward\": -5,",
         {"data/rounds/Round1.json", "levelsInRound[1].reward", "0 or more"}},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.file);
        // Each fault gets a fresh copy of the content. Without the removal an earlier fault would
        // still be in the folder, and its message could be taken for the one under test.
        const fs::path copy = Dir() / "content";
        fs::remove_all(copy);
        fs::copy(SQUADRUN_CONTENT_DIR, copy, fs::copy_options::recursive);
        {
            std::ifstream in(copy / fault.file);
            std::stringstream text;
            text << in.rdbuf();
            std::string broken = text.str();
            // Replaces the first match only. For the text with reward 125 that is the second level
            // of the round, hence the zero-based levelsInRound[1] in the expected message.
            const size_t at = broken.find(fault.original);
            // Guards the replace below, which would throw on npos, and points at the text that the
            // shipped file no longer contains.
            ASSERT_NE(at, std::string::npos) << fault.original;
            broken.replace(at, std::string(fault.original).size(), fault.broken);
            // The text was read in full before this opens the file and empties it. The unnamed
            // stream closes at the end of the statement, so the edit is on disk before the game
            // starts.
            std::ofstream(copy / fault.file) << broken;
        }
        const Result run = RunApp("validate --content " + copy.string());
        EXPECT_EQ(run.exitCode, 2) << run.output;
        for (const std::string& part : fault.reported) EXPECT_NE(run.output.find(part), std::string::npos) << run.output;

        // the same content stops a run before any frame
        const Result play = RunApp("--headless --frames 10 --content " + copy.string() + " " + SaveDir());
        EXPECT_EQ(play.exitCode, 2) << play.output;
        for (const std::string& part : fault.reported) EXPECT_NE(play.output.find(part), std::string::npos) << play.output;
        // The summary line closes a headless run, so its absence shows that the refusal came
        // instead of the run, not after it.
        EXPECT_EQ(play.output.find("headless run:"), std::string::npos) << play.output;
    }
}

TEST_F(AppTest, BadCommandLinesExitTwoWithAReason) {
    struct Case {
        std::string arguments;
        std::string mentions;
    };
    // The frame counts cover two kinds of overflow. 3000000000 is a readable number above
    // 2147483647 and gets a message naming that limit, while the twenty nines do not fit even 64
    // bits and are answered like text that is no number. For the seed, 4294967296 is one past the
    // largest 32-bit value.
    const Case cases[] = {
        {"--window 540", "--window: expected WIDTHxHEIGHT"},
        {"--window 0x960", "--window"},
        {"--headless --until-scene Nowhere", "--until-scene: content in"},
        {"--headless --until-scene Nowhere --content " + RenderTestContent(), "no scene named \"Nowhere\" (scenes: Showcase)"},
        {"--headless --screenshot shot.png", "--screenshot"},
        {"--fps 0", "--fps: expected a whole number of frames per second, 1 or more, got \"0\""},
        {"--fps 29.97", "--fps: expected a whole number of frames per second, 1 or more, got \"29.97\""},
        {"--headless --frames -3", "--frames: expected a whole number of frames, 0 or more, got \"-3\""},
        {"--headless --frames many", "--frames: expected a whole number of frames, 0 or more, got \"many\""},
        {"--headless --frames 1.5", "--frames: expected a whole number of frames, 0 or more, got \"1.5\""},
        {"--headless --frames 3000000000", "got \"3000000000\", more than 2147483647"},
        {"--headless --frames 99999999999999999999", "--frames: expected a whole number of frames, 0 or more, got \"99999999999999999999\""},
        {"--headless --seed -1", "--seed: expected a whole number from 0 to 4294967295, got \"-1\""},
        {"--headless --seed 4294967296", "--seed: expected a whole number from 0 to 4294967295, got \"4294967296\""},
        {"--content /nonexistent/squadrun", "--content"},
        {"--bogus", "--bogus"},
        {"--headless --ads sometimes", "--ads: unknown ad policy \"sometimes\""},
    };
    for (const Case& c : cases) {
        // The save folder is passed even though the run should be refused: if a bad option were
        // accepted by mistake, the game would write into the test's folder and not into the
        // player's own saves.
        const Result run = RunApp(c.arguments + " " + SaveDir());
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST_F(AppTest, NumberOptionsTakeBothEndsOfTheirRanges) {
    // 4294967295 is 2^32 - 1, the counterpart of the refused 4294967296 above. One frame is
    // enough, as only the acceptance of the option matters.
    for (const char* arguments : {"--headless --frames 1 --seed 0", "--headless --frames 1 --seed 4294967295"}) {
        const Result run = RunApp(std::string(arguments) + " " + SaveDir());
        EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.output;
    }
}

TEST_F(AppTest, TheAdPolicyDecidesWhetherAFreeUpgradesVideoPays) {
    // A fresh save has 150 coins: the power upgrade is bought, which leaves too few for the
    // army size, so its press asks for a rewarded video through the bridge.
    const fs::path script = Dir() / "free-upgrade.json";
    std::ofstream(script) << R"({ "events": [ { "t": 5.0, "down": [193, 151] }, { "t": 5.05, "up": [193, 151] },
                                              { "t": 5.3, "down": [540, 151] }, { "t": 5.35, "up": [540, 151] } ] })";
    // `pays` tells whether the army upgrade is granted, `givesUp` whether the game must log that
    // no answer came. Closing and failing are answers too, so silence alone leads to the timeout
    // message.
    const struct {
        const char* policy;
        bool pays;
        bool givesUp;
    } cases[] = {
        {"succeed", true, false},
        {"close", false, false},
        {"fail", false, false},
        {"silent", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.policy);
        // Each policy needs a save folder of its own. In a shared one the second case would start
        // with the power upgrade bought and its coins spent, and the same presses would mean
        // something else.
        const fs::path saves = Dir() / c.policy;
        // The free upgrade is pressed by 5.35 s and the game waits 5 s for the bridge, so the
        // silent case gives up at about 10.4 s. 780 frames last 13 s and leave room for that.
        const Result run = RunApp(std::string("--headless --frames 780 --seed 1 --ads ") + c.policy + " --input-script " +
                                  script.string() + " --save-dir " + saves.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string state = SavedRecords(saves)["user_state_data"];
        EXPECT_NE(state.find(c.pays ? "\"armySizeLevel\":1" : "\"armySizeLevel\":0"), std::string::npos) << state;
        // Holds under every policy, which shows that the first press landed and was paid with
        // coins, so the differences in armySizeLevel come from the video.
        EXPECT_NE(state.find("\"powerLevel\":1"), std::string::npos) << "bought with coins: " << state;
        // Compares two truth values: the message must be there for the silent policy and must be
        // absent for the other three.
        EXPECT_EQ(run.output.find("no answer from the publisher bridge within 5 s") != std::string::npos, c.givesUp)
            << run.output;
    }
}

TEST_F(AppTest, UntilSceneStopsAHeadlessRunAtTheEndOfTheFirstFrameWithIt) {
    // the first scene is loaded before the first frame, so one frame runs
    const Result run = RunApp("--headless --until-scene Showcase --content " + RenderTestContent() + " " + SaveDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("headless run: 1 frames"), std::string::npos) << run.output;
}

TEST_F(AppTest, UnusableSaveDirIsAnError) {
    // An ordinary file stands where the save folder should be, so the folder can be neither opened
    // nor created.
    std::ofstream(Dir() / "file") << "not a folder";
    const Result run = RunApp("--headless --frames 1 --save-dir " + (Dir() / "file").string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--save-dir"), std::string::npos) << run.output;
}

TEST_F(AppTest, InputScriptsDriveTheRunAndBadOnesAreRefused) {
    const fs::path good = Dir() / "swipe.json";
    // The swipe ends at 0.3 s, within the 30 frames (0.5 s) of the run.
    std::ofstream(good) << R"({ "events": [ { "t": 0.1, "down": [540, 300] }, { "t": 0.3, "up": [700, 300] } ] })";
    const Result run = RunApp("--headless --frames 30 --input-script " + good.string() + " " + SaveDir());
    EXPECT_EQ(run.exitCode, 0) << run.output;

    const fs::path bad = Dir() / "bad.json";
    // The second event lies before the first, 0.2 s after 0.5 s. Event numbers in messages count
    // from zero, so the one at fault is events[1].
    std::ofstream(bad) << R"({ "events": [ { "t": 0.5, "down": [540, 300] }, { "t": 0.2, "up": [1, 2] } ] })";
    const Result refused = RunApp("--headless --frames 30 --input-script " + bad.string() + " " + SaveDir());
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("--input-script"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("events[1]"), std::string::npos) << refused.output;

    // a device would be read without end and a pipe would block the start of the run
    const fs::path pipe = Dir() / "pipe.json";
    // Nothing ever opens this pipe for writing, so a plain open for reading would wait forever.
    // The kind of file has to be checked before it is opened and read.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), pipe.string()}) {
        const Result device = RunApp("--headless --frames 30 --content " + RenderTestContent() + " --input-script " +
                                     path + " " + SaveDir());
        EXPECT_EQ(device.exitCode, 2) << device.output;
        EXPECT_NE(device.output.find("--input-script: " + path + ": not a regular file"), std::string::npos)
            << device.output;
    }
}

// What `validate` accepts a run can start, and what a run refuses `validate` refuses too.
TEST_F(AppTest, ContentThatCannotRunFailsValidateAndARunAlike) {
    // Builds 40000 objects nested in one another around a single leaf, more than a megabyte of
    // text. That is far past the limit of 256 in the expected message, and deep enough to exhaust
    // the stack of a reader that recurses without a limit.
    std::string deep;
    for (int i = 0; i < 40000; ++i) deep += R"({"name": "N", "children": [)";
    deep += R"({"name": "Leaf"})";
    for (int i = 0; i < 40000; ++i) deep += "]}";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::string mentions;
    };
    // In the last case the column counts from 1: in {"layers": {"Sky": 1e400}} the number begins
    // at character 20. That folder has no scenes.json either, yet the complaint about layers.json
    // must still be shown.
    const Case cases[] = {
        {"empty", {}, "content error: scenes.json: missing: the content folder needs a scene list"},
        {"no-scene-list", {{"templates/A.json", R"({"template": {"name": "A"}})"}},
         "content error: scenes.json: missing: the content folder needs a scene list"},
        {"empty-scene-list", {{"scenes.json", R"({"scenes": []})"}}, "content error: scenes.json: lists no scenes"},
        {"deep", {{"scenes.json", R"({"scenes": ["scenes/S.json"]})"},
                  {"scenes/S.json", R"({"scene": "S", "objects": [)" + deep + "]}"}},
         ": objects nested deeper than 256"},
        {"huge-number", {{"layers.json", R"({"layers": {"Sky": 1e400}})"}},
         "content error: layers.json: invalid JSON at line 1, column 20: the number 1e400 is outside the range of a "
         "double"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = Dir() / c.name;
        // Made even for the case without files, so that "empty" tests an empty folder and not a
        // missing one.
        fs::create_directories(folder);
        for (const auto& [path, text] : c.files) {
            fs::create_directories((folder / path).parent_path());
            std::ofstream(folder / path) << text;
        }
        const Result validate = RunApp("validate --content " + folder.string());
        // The output is cut to 2000 characters in failure messages, to keep a report readable if
        // the nested content provokes a long one.
        EXPECT_EQ(validate.exitCode, 2) << validate.output.substr(0, 2000);
        EXPECT_NE(validate.output.find(c.mentions), std::string::npos) << validate.output.substr(0, 2000);
        // The same text is demanded from the run as from validate, so the two cannot drift apart
        // in what they refuse or how they say it.
        const Result run = RunApp("--headless --frames 1 --content " + folder.string() + " " + SaveDir());
        EXPECT_EQ(run.exitCode, 2) << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output.substr(0, 2000);
    }
}

TEST_F(AppTest, LogFileGetsTheLog) {
    const fs::path log = Dir() / "run.log";
    const Result run = RunApp("--headless --frames 30 --log-file " + log.string() + " " + SaveDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // RunApp has returned with an exit code by now, so the process has ended and its log is
    // complete.
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("headless run: 30 frames"), std::string::npos) << text.str();
}

}  // namespace
