#pragma once
// What one run of the app needs, parsed from the command line, and the headless run itself.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct RunOptions {
    bool headless = false;
    std::optional<int> frames;  // none: run until stopped
    uint32_t seed = 0;
    std::string saveDir;        // empty: the user's data directory
    std::string contentDir;
    std::string logFile;
    std::string inputScript;    // timed pointer events instead of a window
    std::string ads = "succeed";  // how the ad and bridge stand-ins answer
    bool validateOnly = false;
};

// Exit codes: 0 done, 2 bad input (content, arguments, save directory).
int Run(const RunOptions& options);

}  // namespace app
