#pragma once
// What one run of the app needs, parsed from the command line.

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
    std::string inputScript;    // timed pointer events, in a window or without one
    std::string ads = "succeed";  // how the ad and bridge stand-ins answer
    bool validateOnly = false;

    // Windowed runs.
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshot;     // non-empty: render offscreen and write the last frame here
    int fps = 0;                // frame-rate cap of a windowed run; 0: the display's refresh rate
    std::string untilScene;     // non-empty: stop once a scene of this name is loaded

    // The built-in player.
    bool autoplay = false;
    int levels = 0;             // stop after this many levels were finished (end page claimed); 0: no limit
    std::string report;         // non-empty: the balance report is written here
    bool upgrades = true;       // the player buys upgrades it can afford

    // Level designers' tools.
    std::string record;         // non-empty: the run's replay is written here
    std::string level;          // "R:L": start at round R, level L (from 1); empty: the saved place
    std::string track;          // non-empty: every level is built on the track of this name
    bool watch = false;         // a window reloads the content when a file under it changes
    bool JumpsToLevel() const { return !level.empty() || !track.empty(); }
};

// --screenshot without --frames or --until-scene runs this many frames (one second).
constexpr int kDefaultScreenshotFrames = 60;

}  // namespace app
