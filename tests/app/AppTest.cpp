// The app as a player or a build script runs it: exit codes and what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

Result RunApp(const std::string& arguments) {
    const std::string command = std::string(SQUADRUN_BINARY) + " " + arguments + " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("squadrun-app-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path Dir() const { return _dir; }
    std::string SaveDir() const { return "--save-dir " + (_dir / "saves").string(); }

private:
    fs::path _dir;
};

TEST_F(AppTest, HeadlessRunPlaysTheDemoScene) {
    const Result run = RunApp("--headless --frames 120 --seed 3 " + SaveDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("headless run: 120 frames, 2.00 s of game time"), std::string::npos) << run.output;
    // the spawner works every 0.25 s from its first frame: 8 walkers in 2 s
    EXPECT_NE(run.output.find("demo spawner: 8 walkers spawned"), std::string::npos) << run.output;
    // walkers reach the gate's trigger 2.5 units (about 0.83 s) after they spawn: five by 2 s
    EXPECT_NE(run.output.find("demo gate: 5 walkers passed"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(Dir() / "saves" / "settings.db"));
}

TEST_F(AppTest, ValidateAcceptsTheShippedContent) {
    const Result run = RunApp("validate");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("is valid"), std::string::npos) << run.output;
}

TEST_F(AppTest, ValidateNamesTheFaultInABrokenCopy) {
    const fs::path copy = Dir() / "content";
    fs::copy(SQUADRUN_CONTENT_DIR, copy, fs::copy_options::recursive);
    {
        std::ifstream in(copy / "templates/demo/Walker.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string broken = text.str();
        broken.replace(broken.find("\"speed\": 3"), 10, "\"speed\": \"fast\"");
        std::ofstream(copy / "templates/demo/Walker.json") << broken;
    }
    const Result run = RunApp("validate --content " + copy.string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("templates/demo/Walker.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("speed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("expected a number, got a string"), std::string::npos) << run.output;

    // the same content stops a run before any frame
    const Result play = RunApp("--headless --frames 10 --content " + copy.string() + " " + SaveDir());
    EXPECT_EQ(play.exitCode, 2) << play.output;
    EXPECT_EQ(play.output.find("headless run:"), std::string::npos) << play.output;
}

TEST_F(AppTest, BadCommandLinesExitTwoWithAReason) {
    struct Case {
        std::string arguments;
        std::string mentions;
    };
    const Case cases[] = {
        {"", "windowed game is not available yet"},
        {"--headless --frames -3", "--frames"},
        {"--headless --frames many", "--frames"},
        {"--headless --seed -1", "--seed"},
        {"--content /nonexistent/squadrun", "--content"},
        {"--bogus", "--bogus"},
        {"--headless --ads sometimes", "--ads: unknown ad policy \"sometimes\""},
    };
    for (const Case& c : cases) {
        const Result run = RunApp(c.arguments + " " + SaveDir());
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST_F(AppTest, UnusableSaveDirIsAnError) {
    std::ofstream(Dir() / "file") << "not a folder";
    const Result run = RunApp("--headless --frames 1 --save-dir " + (Dir() / "file").string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--save-dir"), std::string::npos) << run.output;
}

TEST_F(AppTest, InputScriptsDriveTheRunAndBadOnesAreRefused) {
    const fs::path good = Dir() / "swipe.json";
    std::ofstream(good) << R"({ "events": [ { "t": 0.1, "down": [540, 300] }, { "t": 0.3, "up": [700, 300] } ] })";
    const Result run = RunApp("--headless --frames 30 --input-script " + good.string() + " " + SaveDir());
    EXPECT_EQ(run.exitCode, 0) << run.output;

    const fs::path bad = Dir() / "bad.json";
    std::ofstream(bad) << R"({ "events": [ { "t": 0.5, "down": [540, 300] }, { "t": 0.2, "up": [1, 2] } ] })";
    const Result refused = RunApp("--headless --frames 30 --input-script " + bad.string() + " " + SaveDir());
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("--input-script"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("events[1]"), std::string::npos) << refused.output;
}

TEST_F(AppTest, LogFileGetsTheLog) {
    const fs::path log = Dir() / "run.log";
    const Result run = RunApp("--headless --frames 30 --log-file " + log.string() + " " + SaveDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("headless run: 30 frames"), std::string::npos) << text.str();
}

}  // namespace
