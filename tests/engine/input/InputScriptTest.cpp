// Scripted pointer input: timing by real time, swipe expansion and errors for bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Drives the input system with scripts written as JSON text and checks what game code would see
// frame by frame. Play parses a script and hands it to the world's InputSystem, Record steps the
// world and samples the pointer after each frame, and FirstFrame finds when a flag first appears.
// Frame numbers count from 1 at 1/60 s each, so frame n is at n/60 s and is stored at index n - 1.
// The remaining tests use InputScript without a world, for its error messages, recorded frame
// times and file loading.
class InputScriptTest : public enginetest::EngineFixture {
protected:
    // Bound while the fixture is being constructed, which works because the EngineFixture base,
    // and with it World(), is built before this member.
    InputSystem& input = InputSystem::Of(World());

    // Returns void because ASSERT_TRUE leaves the function with a plain return; a script that does
    // not parse is therefore never handed to the input system.
    void Play(const char* text) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(text, "test.json", error)) << error;
        input.PlayScript(std::move(script));
    }

    struct FrameState {
        double time;
        bool down, held, up;
        glm::vec2 position;
    };
    // Steps one frame at a time because the down and up flags last a single frame; sampling after
    // several frames at once would miss them.
    std::vector<FrameState> Record(int frames) {
        std::vector<FrameState> states;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            states.push_back({engine::Time::Clock().RealTime(), input.PointerDown(), input.PointerHeld(), input.PointerUp(),
                              input.PointerPosition()});
        }
        return states;
    }
    // The member pointer chooses which flag to look for. The result is a frame number and not an
    // index, so a flag first set in states[29] gives 30; -1 means it was never set.
    static int FirstFrame(const std::vector<FrameState>& states, bool FrameState::*flag) {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].*flag) return int(i) + 1;
        return -1;
    }
};

TEST_F(InputScriptTest, EventsApplyInTheFirstFrameAtOrAfterTheirTime) {
    Play(R"({ "screen": [720, 1280], "events": [
        // frames are 1/60 s apart: frame 30 is at 0.5 s
        { "t": 0.5, "down": [540, 300] },
        { "t": 0.6, "move": [700, 300] },
        { "t": 0.9, "up": [700, 310] } ] })");
    // The script's screen size is in force as soon as it is played, before any frame has run.
    EXPECT_EQ(input.ScreenSize(), glm::ivec2(720, 1280));

    // 70 frames reach about 1.17 s, beyond the last event at 0.9 s.
    const auto states = Record(70);
    // 0.5 s * 60 is frame 30, and 0.9 s * 60 is frame 54. The move at 0.6 s falls on frame 36,
    // which is states[35].
    EXPECT_EQ(FirstFrame(states, &FrameState::down), 30);
    EXPECT_EQ(FirstFrame(states, &FrameState::up), 54);
    EXPECT_FALSE(states[28].held);
    EXPECT_EQ(states[29].position, glm::vec2(540, 300));
    EXPECT_EQ(states[34].position, glm::vec2(540, 300));  // 0.583 s
    EXPECT_EQ(states[35].position, glm::vec2(700, 300));  // 0.6 s
    EXPECT_TRUE(states[52].held);
    EXPECT_EQ(states[53].position, glm::vec2(700, 310));
    EXPECT_FALSE(states[53].held);
    // Frame 30 is at 0.5 s and frame 31 at about 0.517 s, so this limit lies between them and
    // proves that the press is reported in one frame only.
    for (const FrameState& s : states) EXPECT_FALSE(s.down && s.time > 0.51);
    EXPECT_TRUE(input.ScriptFinished());
}

TEST_F(InputScriptTest, EventsDueInOneFrameAllApplyInOrder) {
    Play(R"({ "events": [ { "t": 0.001, "down": [1, 1] }, { "t": 0.002, "move": [2, 2] }, { "t": 0.003, "up": [3, 3] } ] })");
    // The first frame is at about 0.0167 s, later than all three times, so a complete press and
    // release happens inside it. Both edge flags must survive to the end of the frame even though
    // the pointer is no longer held; otherwise a quick tap would be lost.
    Frames(1);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(3, 3));
    EXPECT_EQ(input.FrameEvents().size(), 3u);
}

TEST_F(InputScriptTest, SwipeMovesEveryFrameAndReleasesAfterReachingTheEnd) {
    Play(R"({ "events": [ { "t": 0.25, "swipe": { "from": [100, 500], "to": [700, 800], "duration": 0.5 } } ] })");
    // The press falls on frame 15, the 0.5 s of movement takes 30 frames up to frame 45, and the
    // release follows on frame 46, so 50 frames cover the whole swipe.
    const auto states = Record(50);

    // Pressed at `from` on the frame of 0.25 s (frame 15).
    EXPECT_EQ(FirstFrame(states, &FrameState::down), 15);
    EXPECT_EQ(states[14].position, glm::vec2(100, 500));
    // Then along the line by elapsed time, one move per frame while held.
    for (int frame = 16; frame < 45; ++frame) {
        const FrameState& s = states[size_t(frame - 1)];
        SCOPED_TRACE(frame);
        EXPECT_TRUE(s.held);
        // Progress comes from the recorded time and not from a count of moves. At frame 30, for
        // example, the time is 0.5 s, so progress is 0.5 and the pointer is at (400, 650).
        const float progress = float((s.time - 0.25) / 0.5);
        EXPECT_NEAR(s.position.x, 100 + 600 * progress, 0.01);
        EXPECT_NEAR(s.position.y, 500 + 300 * progress, 0.01);
        // Index frame - 2 is the frame before this one. Requiring a strict increase shows that no
        // frame went by without a move.
        EXPECT_GT(s.position.x, states[size_t(frame - 2)].position.x);
    }
    // At 0.75 s (frame 45) it is at `to`, still held; released there one frame later.
    EXPECT_TRUE(states[44].held);
    EXPECT_EQ(states[44].position, glm::vec2(700, 800));
    EXPECT_EQ(FirstFrame(states, &FrameState::up), 46);
    EXPECT_EQ(states[45].position, glm::vec2(700, 800));
    EXPECT_TRUE(input.ScriptFinished());
}

TEST_F(InputScriptTest, SwipeShorterThanAFrameStillPressesMovesAndReleases) {
    Play(R"({ "events": [
        { "t": 0.0, "swipe": { "from": [0, 0], "to": [50, 0], "duration": 0.001 } },
        { "t": 0.02, "down": [9, 9] } ] })");
    // This frame, at about 0.0167 s, is already past the end of the swipe, so the press and the
    // move to the end point both land in it. The release waits for the next frame, which leaves
    // game code one frame in which the pointer is held.
    Frames(1);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(50, 0));
    // The release of the swipe and the next press land in the same frame, in order.
    Frames(1);
    // The order matters: the release belongs to (50, 0) and the press to (9, 9), so the final
    // position shows that the press was applied last.
    EXPECT_TRUE(input.PointerUp());
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(9, 9));
}

TEST_F(InputScriptTest, WindowEventsFollowTheScriptsInTheSameFrame) {
    Play(R"({ "events": [ { "t": 0.0, "down": [1, 1] } ] })");
    // Queued before the frame runs, yet applied after the script's press. In the opposite order
    // the position would end at (1, 1).
    input.QueuePointerEvent(PointerEventType::Move, {2, 2});
    Frames(1);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(2, 2));
}

TEST(InputScriptErrors, BadScriptsNameTheFileThePathAndTheProblem) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The nesting is valid JSON, so it gets past the syntax check and is refused only for not
    // being an [x, y] pair. At 100000 levels, code that recursed once per level would need as many
    // stack frames.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Case cases[] = {
        {"{ \"events\": [ ", "s.json: invalid JSON at line 1, column 13: syntax error while parsing value - unexpected "
                              "end of input; expected '[', '{', or a literal"},
        {"{ \"events\": [\n  { \"t\": 1e400, \"down\": [1, 2] } ] }",
         "s.json: invalid JSON at line 2, column 10: the number 1e400 is outside the range of a double"},
        // quoted as a bounded excerpt, never dumped whole
        {"{ \"events\": [ { \"t\": 1, \"down\": " + deep + " } ] }",
         "s.json: events[0].down: expected [x, y] in screen pixels, got " + std::string(60, '[') + "..."},
        {"[1, 2]", "s.json: expected an object with \"events\", got an array"},
        {"{ \"screen\": [1, 1] }", "s.json: events: missing (a list of timed pointer events)"},
        {"{ \"evnts\": [] }",
         "s.json: evnts: unknown member (expected \"screen\", \"events\", \"frames\" or \"recorded\")"},
        {"{ \"recorded\": 5, \"events\": [] }", "s.json: recorded: expected an object describing the run, got a number"},
        {"{ \"frames\": {}, \"events\": [] }", "s.json: frames: expected a list of [seconds, count] runs, got an object"},
        {"{ \"frames\": [0.02, [0.02]], \"events\": [] }",
         "s.json: frames[1]: expected seconds, or [seconds, count] with a whole count, got [0.02]"},
        {"{ \"frames\": [[0.02, 1.5]], \"events\": [] }",
         "s.json: frames[0]: expected seconds, or [seconds, count] with a whole count, got [0.02,1.5]"},
        {"{ \"frames\": [[0.02, -3]], \"events\": [] }",
         "s.json: frames[0]: expected seconds, or [seconds, count] with a whole count, got [0.02,-3]"},
        {"{ \"frames\": [\"fast\"], \"events\": [] }",
         "s.json: frames[0]: expected seconds, or [seconds, count] with a whole count, got a string"},
        {"{ \"frames\": [[0.5, 1]], \"events\": [] }", "s.json: frames[0]: a frame time must be 0 to 0.1 s"},
        {"{ \"frames\": [-0.01], \"events\": [] }", "s.json: frames[0]: a frame time must be 0 to 0.1 s"},
        {"{ \"frames\": [[0.02, 0]], \"events\": [] }", "s.json: frames[0]: a run counts 1 to 1099511627776 frames"},
        {"{ \"screen\": [0, 1920], \"events\": [] }",
         "s.json: screen: expected [width, height] in whole pixels, both above 0"},
        {"{ \"screen\": [10.5, 1920], \"events\": [] }",
         "s.json: screen: expected [width, height] in whole pixels, both above 0"},
        {"{ \"events\": {} }", "s.json: events: expected a list, got an object"},
        {"{ \"events\": [ 3 ] }",
         "s.json: events[0]: expected an object { \"t\": ..., \"down\"|\"move\"|\"up\"|\"swipe\": ... }, got a number"},
        {"{ \"events\": [ { \"down\": [1, 2] } ] }", "s.json: events[0].t: missing (a number of seconds)"},
        {"{ \"events\": [ { \"t\": \"soon\", \"down\": [1, 2] } ] }",
         "s.json: events[0].t: expected a number of seconds, got a string"},
        {"{ \"events\": [ { \"t\": -1, \"down\": [1, 2] } ] }", "s.json: events[0].t: must not be negative"},
        {"{ \"events\": [ { \"t\": 1 } ] }", "s.json: events[0]: missing the action: one of down, move, up, swipe"},
        {"{ \"events\": [ { \"t\": 1, \"tap\": [1, 2] } ] }",
         "s.json: events[0].tap: unknown member (expected \"t\" and one of down, move, up, swipe)"},
        {"{ \"events\": [ { \"t\": 1, \"down\": [1, 2], \"up\": [1, 2] } ] }",
         "s.json: events[0].up: an event has one action, and this one already has \"down\""},
        {"{ \"events\": [ { \"t\": 1, \"down\": [1] } ] }",
         "s.json: events[0].down: expected [x, y] in screen pixels, got [1]"},
        {"{ \"events\": [ { \"t\": 1, \"move\": \"here\" } ] }",
         "s.json: events[0].move: expected [x, y] in screen pixels, got a string"},
        {"{ \"events\": [ { \"t\": 1, \"down\": [1, 2] }, { \"t\": 0.5, \"up\": [1, 2] } ] }",
         "s.json: events[1].t: is 0.5, earlier than the event before it (1.0)"},
        {"{ \"events\": [ { \"t\": 1, \"down\": [1, 2] }, { \"t\": 2, \"down\": [1, 2] } ] }",
         "s.json: events[1].down: the pointer is already down; an \"up\" must come first"},
        {"{ \"events\": [ { \"t\": 1, \"up\": [1, 2] } ] }",
         "s.json: events[0].up: the pointer is not down; a \"down\" must come first"},
        {"{ \"events\": [ { \"t\": 1, \"swipe\": [1, 2] } ] }",
         "s.json: events[0].swipe: expected { \"from\", \"to\", \"duration\" }, got an array"},
        {"{ \"events\": [ { \"t\": 1, \"swipe\": { \"from\": [0, 0], \"duration\": 1 } } ] }",
         "s.json: events[0].swipe.to: missing"},
        {"{ \"events\": [ { \"t\": 1, \"swipe\": { \"from\": [0, 0], \"to\": [1, 1] } } ] }",
         "s.json: events[0].swipe.duration: missing (a number of seconds)"},
        {"{ \"events\": [ { \"t\": 1, \"swipe\": { \"from\": [0, 0], \"to\": [1, 1], \"duration\": 0 } } ] }",
         "s.json: events[0].swipe.duration: must be greater than 0"},
        {"{ \"events\": [ { \"t\": 1, \"swipe\": { \"from\": [0, 0], \"to\": [1, 1], \"duration\": 1, \"ease\": 2 } } ] }",
         "s.json: events[0].swipe.ease: unknown member (expected from, to, duration)"},
        {"{ \"events\": [ { \"t\": 1, \"swipe\": { \"from\": [0, 0], \"to\": [1, 1], \"duration\": 1 } },"
         " { \"t\": 1.5, \"down\": [1, 1] } ] }",
         "s.json: events[1].t: is 1.5, earlier than the end of the swipe at events[0] (2.0)"},
        {"{ \"events\": [ { \"t\": 1, \"down\": [1, 2] },"
         " { \"t\": 2, \"swipe\": { \"from\": [0, 0], \"to\": [1, 1], \"duration\": 1 } } ] }",
         "s.json: events[1].swipe: the pointer is still down from an earlier event; release it first"},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters because the deeply nested case is over 200000 characters long.
        SCOPED_TRACE(c.text.substr(0, 80));
        InputScript script;
        std::string error;
        // A good script with one entry is parsed first, so there is something to lose: had the
        // failing parse cleared the script or kept part of the bad one, the entry count below
        // could differ from 1.
        ASSERT_TRUE(script.Parse(R"({ "events": [ { "t": 0, "move": [5, 5] } ] })", "ok.json", error));
        EXPECT_FALSE(script.Parse(c.text, "s.json", error));
        // The same string served the earlier successful parse, and it must now hold this message
        // alone.
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(script.EntryCount(), 1u) << "a failed parse leaves the script as it was";
    }
}

// A recorded script steps the frames it gives, run by run, up to the engine's frame-time cap.
TEST(InputScriptFrames, FrameTimesComeOutInOrderUntilUsedUp) {
    InputScript script;
    std::string error;
    // A pair is a time and how often it repeats, and a bare number is a single frame, so the list
    // expands to 2 + 1 + 1 + 1 = 5 frame times. The value 0.1000000015 is slightly above 0.1 but
    // rounds to the same float, so it has to pass the limit that refuses 0.5 in the error table.
    ASSERT_TRUE(script.Parse(R"({ "recorded": { "seed": 3 }, "frames": [[0.02, 2], 0.03, [0.1000000015, 1], 0],
                                  "events": [] })",
                             "r.json", error))
        << error;
    EXPECT_EQ(script.FrameTimeCount(), 5u);
    // The loop stops at an empty optional and not at a zero value, so the closing frame time of 0
    // is collected like the others.
    std::vector<float> taken;
    while (std::optional<float> seconds = script.TakeFrameTime()) taken.push_back(*seconds);
    EXPECT_EQ(taken, (std::vector<float>{0.02f, 0.02f, 0.03f, 0.1f, 0.0f})) << "0.1 read back from a float is the cap";
    EXPECT_FALSE(script.TakeFrameTime());
    // Taking frame times uses them up; rewinding starts again at the first one, including the
    // first repeat of its run.
    script.Rewind();
    EXPECT_EQ(script.TakeFrameTime(), 0.02f);
}

TEST(InputScriptFile, LoadsFromAFileAndReportsAMissingOne) {
    const auto dir = std::filesystem::temp_directory_path() / "squadrun_input_script_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "taps.json";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before Load opens it.
    std::ofstream(path) << R"({ "events": [ { "t": 0.1, "down": [1, 2] }, { "t": 0.2, "up": [1, 2] } ] })";

    InputScript script;
    std::string error;
    EXPECT_TRUE(script.Load(path, error)) << error;
    EXPECT_EQ(script.EntryCount(), 2u);
    // The file has no "screen" member, which is allowed, and the script reports that instead of
    // making up a size.
    EXPECT_FALSE(script.HasScreenSize());

    EXPECT_FALSE(script.Load(dir / "absent.json", error));
    EXPECT_EQ(error, (dir / "absent.json").string() + ": cannot open the input script");
    std::filesystem::remove_all(dir);
}

// A device would be read without end and a pipe would block the start of the run; a file
// over the bound is refused before it is parsed.
TEST(InputScriptFile, OnlyRegularFilesUpToTheBoundAreRead) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory, where mkfifo would fail on a pipe that already exists.
    const auto dir = std::filesystem::temp_directory_path() / ("squadrun_input_script_kinds_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto fifo = dir / "pipe.json";
    // Nothing ever opens this pipe for writing, so a plain blocking open for reading would hang
    // the test; Load has to look at the kind of file first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto large = dir / "large.json";
    {
        // The inner scope closes the stream, so the file has its full size on disk before it is
        // loaded.
        std::ofstream out(large, std::ios::binary);
        const std::string block(1 << 20, ' ');
        out << "{ \"events\": [] }";
        // The JSON text is 16 bytes and the sixteen blocks add exactly 16 MiB, so the file is 16
        // bytes over the bound. Trailing spaces are valid in JSON, which leaves the size as the
        // only reason to refuse it.
        for (int i = 0; i < 16; ++i) out << block;
    }
    struct Case {
        std::filesystem::path path;
        std::string error;
    };
    // A device, a pipe and a directory share one message because the test is for a regular file
    // and not for each kind. The regular file that is too large gets its own.
    const Case cases[] = {
        {"/dev/zero", "/dev/zero: not a regular file; an input script is a JSON file"},
        {fifo, fifo.string() + ": not a regular file; an input script is a JSON file"},
        {dir, dir.string() + ": not a regular file; an input script is a JSON file"},
        {large, large.string() + ": larger than 16 MiB, the most an input script may be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Load(c.path, error));
        EXPECT_EQ(error, c.error);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
