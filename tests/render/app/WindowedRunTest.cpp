// The real app binary in a window on SDL's offscreen driver (CTest sets SDL_VIDEODRIVER):
// the windowed loop with a scripted swipe, screenshots, frame pacing and the window errors.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>


#include "tests/render/support/StbImage.h"
#include "tests/support/AppRunner.h"

namespace fs = std::filesystem;

namespace {

// The render tests' own content: a camera over a track, a red box left of a blue sphere, three
// running figures, a looping burst, a humming sound and a green bar across the top.
const std::string kContent = std::string(SQUADRUN_RENDER_TEST_DIR) + "/../content";

// The numbers of the run's summary line.
struct Summary {
    int frames = -1;
    double gameTime = -1;
    int physicsSteps = -1;
};

Summary ReadSummary(const std::string& output) {
    Summary summary;
    const size_t start = output.find("windowed run: ");
    if (start == std::string::npos) return summary;
    const std::string line = output.substr(start, output.find('\n', start) - start);
    std::sscanf(line.c_str(), "windowed run: %d frames, %lf s of game time", &summary.frames, &summary.gameTime);
    const size_t steps = line.find(" physics steps");
    if (steps != std::string::npos) {
        const size_t from = line.rfind(", ", steps);
        summary.physicsSteps = std::atoi(line.c_str() + from + 2);
    }
    return summary;
}

class WindowedRunTest : public enginetest::AppRunner {
protected:
    WindowedRunTest() : AppRunner(SQUADRUN_BINARY, "squadrun-window", "--content " + kContent) {}
    // The software GL driver's worker threads can crash the leak checker's stop-the-world pass at
    // exit, depending on nothing more than where the binary's memory lands; leaks are checked by
    // the headless runs of the same code, so windowed runs go without the exit-time leak pass.
    Result RunWindowed(const std::string& arguments, const std::string& environment = "") const {
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options = asan && *asan ? std::string(asan) + ":detect_leaks=0" : "detect_leaks=0";
        return RunApp(arguments, environment + " ASAN_OPTIONS='" + options + "'");
    }
};

TEST_F(WindowedRunTest, TheWindowedLoopPlaysAScriptedSwipeAndExitsCleanly) {
    const fs::path swipe = Dir() / "swipe.json";
    std::ofstream(swipe) << R"({ "events": [ { "t": 0.2, "swipe": { "from": [540, 400], "to": [800, 400], "duration": 0.5 } } ] })";
    const Result run = RunWindowed("--frames 240 --fps 120 --input-script " + swipe.string() + " " + SaveDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Summary summary = ReadSummary(run.output);
    EXPECT_EQ(summary.frames, 240) << run.output;
    EXPECT_NE(run.output.find("sound: "), std::string::npos) << "one line says how sound plays\n" << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(Dir() / "saves" / "settings.db"));
}

TEST_F(WindowedRunTest, WithNoDisplayTheLogSaysTheWindowIsInvisibleAndNoLibraryAddsItsOwnNoise) {
    const Result run = RunWindowed("--frames 3 " + SaveDir(),
                                   "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("runs in an invisible offscreen window for 3 frames; --screenshot FILE"), std::string::npos)
        << run.output;
    // Every line is the game's own: "[info] ...", "[warning] ...".
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("[", 0), 0u) << line;
}

TEST_F(WindowedRunTest, PhysicsStepsFollowMeasuredTimeAtLowAndHighFrameRates) {
    struct Case {
        int fps;
        int frames;
    };
    for (const Case c : {Case{30, 45}, Case{144, 216}}) {
        const Result run = RunWindowed("--fps " + std::to_string(c.fps) + " --frames " + std::to_string(c.frames) + " " + SaveDir());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Summary summary = ReadSummary(run.output);
        ASSERT_EQ(summary.frames, c.frames) << run.output;
        // Frames are never shorter than the cap allows; a slow machine makes them longer, and
        // the game time is what was measured, not frames times a nominal step.
        EXPECT_GE(summary.gameTime, double(c.frames) / c.fps - 0.03) << c.fps << " fps\n" << run.output;
        EXPECT_LE(summary.gameTime, double(c.frames) * 0.1 + 0.01) << c.fps << " fps\n" << run.output;
        // one fixed 0.02 s step for every 0.02 s that passed, whatever the frame rate
        EXPECT_NEAR(summary.physicsSteps, summary.gameTime / 0.02, 1.5) << c.fps << " fps\n" << run.output;
    }
}

TEST_F(WindowedRunTest, ScreenshotsArePortraitPngsOfTheLastFrame) {
    struct Case {
        std::string window;
        int width;
        int height;
    };
    for (const Case& c : {Case{"", 540, 960}, Case{"--window 720x1280", 720, 1280}, Case{"--window 900x960", 540, 960}}) {
        const fs::path shot = Dir() / "shot.png";
        fs::remove(shot);
        const Result run = RunWindowed("--screenshot " + shot.string() + " --frames 20 " + c.window + " " + SaveDir());
        ASSERT_EQ(run.exitCode, 0) << c.window << "\n" << run.output;
        EXPECT_NE(run.output.find("windowed run: 20 frames, 0.33 s of game time"), std::string::npos)
            << "screenshots run on the fixed headless frame time\n" << run.output;
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr) << c.window << ": " << stbi_failure_reason();
        EXPECT_EQ(width, c.width) << c.window;
        EXPECT_EQ(height, c.height) << c.window;
        // a drawn scene, not a cleared buffer: many different colours
        std::set<uint32_t> colours;
        for (int i = 0; i < width * height; i += 97) {
            const unsigned char* p = pixels + size_t(i) * 4;
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
        stbi_image_free(pixels);
        EXPECT_GT(colours.size(), 20u) << c.window;
    }
}

TEST_F(WindowedRunTest, TheScreenshotShowsTheSceneWithTheInterfaceOnTop) {
    const fs::path shot = Dir() / "scene.png";
    const Result run = RunWindowed("--screenshot " + shot.string() + " --frames 30 " + SaveDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    const auto at = [&](float fx, float fy) {
        const unsigned char* p = pixels + (size_t(fy * float(height)) * size_t(width) + size_t(fx * float(width))) * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // the bar covers the top 200 of the canvas's 1920 units, over the sky
    for (const float x : {0.05f, 0.5f, 0.95f}) {
        const auto bar = at(x, 0.05f);
        EXPECT_TRUE(bar[1] > 180 && bar[0] < 60 && bar[2] < 100) << "bar at " << x << ": " << bar[0] << "," << bar[1] << "," << bar[2];
    }
    const auto sky = at(0.05f, 0.15f);
    EXPECT_TRUE(sky[2] > 200 && sky[0] < 150) << "sky under the bar: " << sky[0] << "," << sky[1] << "," << sky[2];
    // the red box on the left half, the blue sphere on the right
    double redX = 0, blueX = 0;
    int reds = 0, blues = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 3;
            if (p[0] > 120 && p[1] < 60 && p[2] < 60) {
                redX += x;
                ++reds;
            }
            if (p[2] > 120 && p[0] < 60 && p[1] < 90) {  // the sphere; the figures' blue is lighter
                blueX += x;
                ++blues;
            }
        }
    stbi_image_free(pixels);
    ASSERT_GT(reds, 300);
    ASSERT_GT(blues, 300);
    EXPECT_LT(redX / reds, width * 0.45);
    EXPECT_GT(blueX / blues, width * 0.55);
}

TEST_F(WindowedRunTest, UntilSceneStopsOnceTheSceneIsLoaded) {
    const fs::path shot = Dir() / "until.png";
    const Result run = RunWindowed("--until-scene Showcase --screenshot " + shot.string() + " " + SaveDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("windowed run: 1 frames"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(shot));
}

// The shipped game's hand-over from the loading scene: the game scene's very first frame is drawn
// (under the title backdrop the loading screen showed), never a frame of bare sky.
class ShippedGameWindowTest : public enginetest::AppRunner {
protected:
    ShippedGameWindowTest()
        : AppRunner(SQUADRUN_BINARY, "squadrun-shipped", "--content " + std::string(SQUADRUN_CONTENT_DIR)) {}
};

TEST_F(ShippedGameWindowTest, TheGameScenesFirstFrameShowsTheTitleNotABlankSky) {
    const fs::path shot = Dir() / "handover.png";
    const Result run = RunApp("--until-scene GameScene --screenshot " + shot.string() + " " + SaveDir(),
                              "ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t calls = run.output.find(" draw calls in the last frame");
    ASSERT_NE(calls, std::string::npos) << run.output;
    const int drawCalls = std::atoi(run.output.c_str() + run.output.rfind(", ", calls) + 2);
    EXPECT_GT(drawCalls, 0) << run.output;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    // The title's white letters on its dark panel, in the top fifth of the screen.
    int white = 0, dark = 0;
    for (int y = 0; y < height / 5; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
            white += p[0] > 230 && p[1] > 230 && p[2] > 230;
            dark += p[0] < 60 && p[1] < 90 && p[2] < 120;
        }
    stbi_image_free(pixels);
    EXPECT_GT(white, 500);
    EXPECT_GT(dark, 5000);
}

TEST_F(WindowedRunTest, AWindowThatCannotOpenIsAClearError) {
    const Result run = RunWindowed("--frames 5 " + SaveDir(), "SDL_VIDEODRIVER=no-such-driver");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("cannot open the game window: SDL could not start its video subsystem: "),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("no-such-driver"), std::string::npos) << "SDL's own message\n" << run.output;

    const Result size = RunApp("--window 0x960 --frames 5 " + SaveDir());
    EXPECT_EQ(size.exitCode, 2) << size.output;
    EXPECT_NE(size.output.find("--window"), std::string::npos) << size.output;
}

}  // namespace
