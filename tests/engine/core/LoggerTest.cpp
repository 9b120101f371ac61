/*
 * Checks that a logger keeps lines with their level in call order, matches them by their whole
 * text, and writes them to a file with the level in front.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Logger.h"

using engine::Logger;
using engine::LogLevel;

TEST(LoggerTest, CapturesLinesWithTheirLevelInOrder) {
    Logger log;
    log.SetEchoToStderr(false);
    log.Info("Loading");
    log.Warning("Check is here");
    log.Error("Game Completed!");
    log.Info("Loading");
    ASSERT_EQ(log.Captured().size(), 4u);
    EXPECT_EQ(log.Captured()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.Captured()[2].text, "Game Completed!");
    EXPECT_EQ(log.Count("Loading"), 2u);
    EXPECT_FALSE(log.Contains("Load"));  // whole lines, not fragments
    log.ClearCapture();
    EXPECT_TRUE(log.CapturedTexts().empty());
}

TEST(LoggerTest, AppendsToTheLogFile) {
    // The process id keeps test processes running at the same time apart. Any leftover file is
    // removed because the logger appends.
    const auto path = std::filesystem::temp_directory_path() / ("squadrun-log-" + std::to_string(::getpid()));
    std::filesystem::remove(path);
    {
        // The inner scope ends the logger's life before the file is read back.
        Logger log;
        log.SetEchoToStderr(false);
        ASSERT_TRUE(log.SetLogFile(path.string()));
        log.Info("first");
        log.Error("second");
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[info] first\n[error] second\n");
    std::filesystem::remove(path);
    Logger log;
    EXPECT_FALSE(log.SetLogFile("/nonexistent-folder/x.log"));
}
