#pragma once
// Tests that run the built app binary as a player or a build script would: the command through
// the shell with what it prints, and a fresh folder per test for saves, scripts and screenshots.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

namespace enginetest {

class AppRunner : public ::testing::Test {
protected:
    struct Result {
        int exitCode = -1;   // also when the binary could not be started or did not exit normally
        std::string output;  // stdout and stderr together
    };

    // `leadingArguments` go before every run's own ("--content <folder>").
    AppRunner(std::string binary, std::string folderPrefix, std::string leadingArguments = "")
        : _binary(std::move(binary)), _prefix(std::move(folderPrefix)), _leading(std::move(leadingArguments)) {}

    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               (_prefix + "-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    std::filesystem::path Dir() const { return _dir; }
    std::string SaveDir() const { return "--save-dir " + (_dir / "saves").string(); }

    // `environment` stands before the command ("SDL_VIDEODRIVER=x").
    Result RunApp(const std::string& arguments, const std::string& environment = "") const {
        std::string command = environment + " " + _binary + " ";
        if (!_leading.empty()) command += _leading + " ";
        command += arguments;
        return RunCommand(command);
    }

    // Any shell command, with what it prints on stdout and stderr.
    static Result RunCommand(const std::string& shellCommand) {
        const std::string command = shellCommand + " 2>&1";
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

private:
    std::string _binary;
    std::string _prefix;
    std::string _leading;
    std::filesystem::path _dir;
};

}  // namespace enginetest
