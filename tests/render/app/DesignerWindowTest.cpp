// The level designers' tools in a window (SDL's offscreen driver): a recorded windowed run
// replayed headless, and the content reloaded under a watched run.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>


#include "tests/render/support/StbImage.h"
#include "tests/support/AppRunner.h"
#include "tests/support/SavedRecords.h"

namespace fs = std::filesystem;
using enginetest::SavedRecords;

namespace {

// Runs the real app binary as a child process and judges it by its text output, exit code, save
// files and screenshot. RunApp() returns a finished run's result, while Start() returns at once
// with a Running handle, so a test can edit the content in between. Those edits go to a private
// copy from OneTrackContent(), and WaitFor() keeps test and app in step by polling the output file
// for a line before the next edit. A file that cannot be opened reads as empty text here, so
// polling may begin before the output file exists.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first occurrence and fails the test if there is none, so an edit that no longer fits
// the content cannot pass unnoticed. The text is read in full before the file is truncated for
// writing.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Returns each whole match in order of appearance. The regex is a named local because the
// iterators keep a pointer to it.
std::vector<std::string> Matches(const std::string& output, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex line(pattern);
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

// Appends the option last, where it overrides an earlier detect_leaks: "halt_on_error=1" becomes
// "halt_on_error=1:detect_leaks=0". An unset or empty variable yields the option alone, without a
// leading colon.
std::string LeaklessAsan() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return asan && *asan ? std::string(asan) + ":detect_leaks=0" : "detect_leaks=0";
}

class DesignerWindowTest : public enginetest::AppRunner {
protected:
    DesignerWindowTest() : AppRunner(SQUADRUN_BINARY, "squadrun-designer") {}

    // A copy of the shipped content whose levels without a boss are all built on MeadowRun, in
    // the game's own lists and in each round's, so a change to that one file shows in every such
    // level.
    fs::path OneTrackContent() {
        const fs::path copy = Dir() / "content";
        fs::copy(SQUADRUN_CONTENT_DIR, copy, fs::copy_options::recursive);
        // The raw strings use the delimiter "re" because the pattern itself contains )" which
        // would end a plain one. The class [^\]] also matches line breaks, so a list spread over
        // several lines is replaced whole.
        const std::regex lists(R"re("(levelsWithoutBoss|tracksWithoutBoss)": \[[^\]]*\])re");
        std::vector<fs::path> files{copy / "scenes" / "GameScene.json"};
        for (const fs::directory_entry& round : fs::directory_iterator(copy / "data" / "rounds")) files.push_back(round.path());
        for (const fs::path& file : files) {
            // $1 puts back whichever key was matched, so both list names keep their own key and
            // get the same single track.
            const std::string text = std::regex_replace(ReadText(file), lists, R"re("$1": ["templates/tracks/MeadowRun.json"])re");
            // The temporary stream is closed at the end of the statement, so the file is complete
            // before the app is started on it.
            std::ofstream(file, std::ios::trunc) << text;
        }
        return copy;
    }

    // The app in the background, its output into a file, while the test edits the content.
    struct Running {
        // The pid is that of the app itself and not of a shell, thanks to the exec in Start()'s
        // command.
        pid_t pid = -1;
        fs::path output;
        std::string Output() const { return ReadText(output); }
        // Until `pattern` has matched `count` times in the output, or a minute has passed.
        bool WaitFor(const std::string& pattern, size_t count = 1) const {
            // The steady clock is used so that a change of the system time cannot shorten or
            // stretch the wait.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
            while (std::chrono::steady_clock::now() < giveUp) {
                // The whole output is searched on each poll, so `count` includes matches from
                // before this call. A later wait therefore needs a line that has not appeared yet,
                // or a higher count.
                if (Matches(Output(), pattern).size() >= count) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            return false;
        }
        // With WNOHANG, waitpid returns 0 while the child runs. Once it has exited, this call
        // collects its status, which a later waitpid can no longer get.
        bool Alive() const { return waitpid(pid, nullptr, WNOHANG) == 0; }
        // Asks the app to end and blocks until it has, so the output file is complete afterwards.
        // An exit code comes back only from a normal exit; death by the signal gives -1.
        int Stop() const {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    };
    Running Start(const std::string& arguments) const {
        Running running;
        running.output = Dir() / "output.txt";
        // exec replaces the shell with the app, so the signal sent by Stop() reaches the app and
        // the status collected is the app's.
        const std::string command = "ASAN_OPTIONS='" + LeaklessAsan() + "' exec " + SQUADRUN_BINARY + " " + arguments +
                                    " > " + running.output.string() + " 2>&1";
        running.pid = fork();
        if (running.pid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            // Reached if the shell could not be started. _exit leaves without running the test
            // process's exit handlers or flushing its buffers a second time in the child.
            _exit(127);
        }
        return running;
    }
};

TEST_F(DesignerWindowTest, AScriptedWindowedRunRecordedReplaysHeadlessToTheSameEnd) {
    // Play, tap to start, then steer left and right; the window's frame times are its own.
    const fs::path script = Dir() / "play.json";
    std::ofstream(script) << R"({ "events": [
        { "t": 5.0, "down": [540, 360] }, { "t": 5.1, "up": [540, 360] },
        { "t": 6.0, "down": [540, 1000] }, { "t": 6.1, "up": [540, 1000] },
        { "t": 7.0, "swipe": { "from": [540, 600], "to": [300, 600], "duration": 0.5 } },
        { "t": 9.0, "swipe": { "from": [300, 600], "to": [800, 600], "duration": 0.5 } } ] })";
    // The recorded file is an input script in its own right: the second run gets it in place of
    // play.json, with its own save directory so the two sets of records can be compared.
    const fs::path replay = Dir() / "window.replay.json";
    const Result recorded = RunApp("--frames 1600 --fps 120 --input-script " + script.string() + " --record " +
                                       replay.string() + " --save-dir " + (Dir() / "window").string(),
                                   "ASAN_OPTIONS='" + LeaklessAsan() + "'");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const Result replayed =
        RunApp("--headless --input-script " + replay.string() + " --save-dir " + (Dir() / "headless").string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;

    const std::string timeline = R"(timeline: frame \d+, [0-9.]+ s of game time: game state: \w+)";
    // Without at least two state changes, two empty lists would compare equal below and prove
    // nothing.
    ASSERT_GE(Matches(recorded.output, timeline).size(), 2u) << recorded.output;  // Start, Playing, ...
    EXPECT_EQ(Matches(replayed.output, timeline), Matches(recorded.output, timeline));
    const std::string summary = R"(\d+ frames, [0-9.]+ s of game time, \d+ objects)";
    // "headless run: " and "windowed run: " are both 14 characters long; cutting them off leaves
    // the frames, game time and object count to compare.
    EXPECT_EQ(Matches(replayed.output, "headless run: " + summary).at(0).substr(14),
              Matches(recorded.output, "windowed run: " + summary).at(0).substr(14));
    const auto records = SavedRecords(Dir() / "window");
    EXPECT_EQ(SavedRecords(Dir() / "headless"), records);
    EXPECT_NE(records.at("user_data"), R"({"coin":150,"music":0,"sound":0,"level":0})") << "the run gathered coins";
}

TEST_F(DesignerWindowTest, AWatchedRunReloadsAChangedTrackAndPlaysOnPastABrokenOne) {
    const fs::path content = OneTrackContent();
    const fs::path track = content / "templates" / "tracks" / "MeadowRun.json";
    const Running run = Start("--watch --level 2:3 --fps 30 --content " + content.string() + " --save-dir " +
                              (Dir() / "saves").string());
    ASSERT_TRUE(run.WaitFor("track: MeadowRun for round 2, level 3")) << run.Output();

    Replace(track, R"("name": "MeadowRun")", R"("name": "MeadowEdited")");
    ASSERT_TRUE(run.WaitFor("track: MeadowEdited for round 2, level 3")) << run.Output();
    // One snapshot serves both searches below, since the app goes on writing and offsets from two
    // separate reads should not be mixed.
    const std::string output = run.Output();
    const size_t reloaded = output.find("watch: content reloaded; restarting round 2, level 3");
    ASSERT_NE(reloaded, std::string::npos) << output;
    EXPECT_EQ(output.substr(reloaded, output.find("track: MeadowEdited") - reloaded).find("[info] Loading"),
              std::string::npos)
        << "straight back to the game, past the loading screen\n"
        << output;

    // Keeps the edited, working track to build the repaired version from later.
    const std::string good = ReadText(track);
    // This is valid JSON with an unknown component type, so it has to be rejected when the content
    // is built and not by the parser.
    std::ofstream(track, std::ios::trunc)
        << R"({ "name": "MeadowEdited", "components": [ { "type": "NoSuchType" } ] })";
    ASSERT_TRUE(run.WaitFor("watch: content error: templates/tracks/MeadowRun.json")) << run.Output();
    // Leaves time for a crash or an unwanted restart to show before the checks. The two "track: "
    // lines are the first load and the one good reload.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(run.Alive()) << run.Output();
    EXPECT_EQ(Matches(run.Output(), "track: ").size(), 2u) << "the old content plays on\n" << run.Output();

    // The next save of the file tries again.
    std::ofstream(track, std::ios::trunc) << std::regex_replace(good, std::regex("MeadowEdited"), "MeadowFixed");
    ASSERT_TRUE(run.WaitFor("track: MeadowFixed for round 2, level 3")) << run.Output();
    // Exit code 0 means the app handled SIGTERM and ended normally; its closing summary line is
    // checked next.
    EXPECT_EQ(run.Stop(), 0) << run.Output();
    EXPECT_NE(run.Output().find("windowed run: "), std::string::npos) << run.Output();
}

TEST_F(DesignerWindowTest, ABrokenFileUnderAWatchedRunIsShownOverTheGame) {
    const fs::path content = OneTrackContent();
    const fs::path shot = Dir() / "error.png";
    const Running run = Start("--watch --frames 2500 --screenshot " + shot.string() + " --content " + content.string() +
                              " --save-dir " + (Dir() / "saves").string());
    ASSERT_TRUE(run.WaitFor("watch: reloading the content")) << run.Output();
    // Cut off after the key, so this time the JSON parser itself must fail, unlike the unknown
    // type in the test above.
    std::ofstream(content / "templates" / "tracks" / "MeadowRun.json", std::ios::trunc) << "{ \"name\": ";
    ASSERT_TRUE(run.WaitFor("screenshot: ")) << run.Output();
    int status = 0;
    // This run ends by itself at its frame limit, so it is waited for without a signal; after that
    // the output is complete.
    waitpid(run.pid, &status, 0);
    ASSERT_NE(run.Output().find("watch: content error: templates/tracks/MeadowRun.json: invalid JSON"),
              std::string::npos)
        << "the file broke before the last frame\n"
        << run.Output();

    int width = 0, height = 0, channels = 0;
    // The last argument forces three bytes per pixel whatever the file holds, and the offset below
    // relies on it: in an image 100 wide, pixel (4, 4) starts at byte 3 * (4 * 100 + 4) = 1212.
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    // The error's strip across the top is red; the middle of the game is not.
    const auto pixel = [&](int x, int y) { return pixels + 3 * (size_t(y) * size_t(width) + size_t(x)); };
    const unsigned char* strip = pixel(4, 4);
    EXPECT_TRUE(strip[0] > 120 && strip[1] < 60 && strip[2] < 60)
        << int(strip[0]) << "," << int(strip[1]) << "," << int(strip[2]);
    // The same red test must fail in the centre, which rules out a picture that is red all over.
    const unsigned char* game = pixel(width / 2, height / 2);
    EXPECT_FALSE(game[0] > 120 && game[1] < 60 && game[2] < 60);
    stbi_image_free(pixels);
}

}  // namespace
