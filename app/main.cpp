/*
 * Turns the command line into one app::RunOptions and hands it to app::Run, whose result becomes
 * the exit code. Most options write straight into their fields while CLI11 parses, and the number
 * checks run inside that same parse. The window size, the upgrades switch and the validate
 * subcommand are held apart and copied over once parsing has succeeded. Bad input ends the program
 * with 2 before app::Run is called.
 */
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "app/HeadlessRun.h"

namespace {

// "540x960" into its two numbers; false unless both are whole and positive.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    // Both sides of the x must hold something: "x960" and "540x" stop here, so the digit test
    // below never sees an empty string.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    // Five digits at most keeps std::stoi within int, so it cannot throw. A second x fails here
    // too: "1x2x3" splits into "1" and "2x3".
    const auto digits = [](const std::string& s) { return s.size() <= 5 && s.find_first_not_of("0123456789") == std::string::npos; };
    if (!digits(w) || !digits(h)) return false;
    // Both outputs are written before the zero test, so "0x960" returns false with width already
    // 0.
    width = std::stoi(w);
    height = std::stoi(h);
    return width > 0 && height > 0;
}

// A check that the option's text is a whole number from `least` to `most`; its message names
// what the number counts ("levels"), as the option's help would.
CLI::Validator WholeNumber(const std::string& counts, int64_t least, int64_t most = std::numeric_limits<int32_t>::max()) {
    // The default limit is worded as no limit: frames from 0 gives "expected a whole number of
    // frames, 0 or more", while the seed's own limit gives "expected a whole number from 0 to
    // 4294967295".
    const bool open = most == std::numeric_limits<int32_t>::max();
    const std::string range = open ? std::to_string(least) + " or more"
                                   : "from " + std::to_string(least) + " to " + std::to_string(most);
    const std::string expected = "expected a whole number" + (counts.empty() ? " " : " of " + counts + ", ") + range;
    // The lambda captures by value because the validator is still in use after this function has
    // returned. An empty result accepts the text; anything else is the error message.
    return CLI::Validator(
        [least, most, open, expected](std::string& text) -> std::string {
            // The length cap keeps std::stoll from overflowing. A sign is no digit, so "-5" is
            // refused here.
            const bool digits = !text.empty() && text.size() <= 12 && text.find_first_not_of("0123456789") == std::string::npos;
            const int64_t value = digits ? std::stoll(text) : -1;
            if (digits && value >= least && value <= most) return {};
            const std::string got = expected + ", got \"" + text + "\"";
            // An open range has not named its limit yet, so 3000000000 frames adds "more than
            // 2147483647".
            return digits && value > most && open ? got + ", more than " + std::to_string(most) : got;
        },
        "N");
}

}  // namespace

int main(int argc, char** argv) {
    app::RunOptions options;
    // Set before parsing, so that --content replaces it; the directory check runs only on a value
    // given there.
    options.contentDir = SQUADRUN_DEFAULT_CONTENT_DIR;

    CLI::App cli{"Squadrun: lead a squad along the track, through the gates, past the monsters."};
    cli.add_flag("--headless", options.headless, "Run without a window (tests, benchmarks, autoplay)");
    cli.add_option("--frames", options.frames, "Stop after N frames")->check(WholeNumber("frames", 0));
    cli.add_option("--seed", options.seed, "Seed of the random numbers, for reproducible runs")
        ->check(WholeNumber("", 0, std::numeric_limits<uint32_t>::max()));
    cli.add_option("--save-dir", options.saveDir, "Folder of the saved data (default: the user's data folder)");
    cli.add_option("--content", options.contentDir, "Content folder to load")->check(CLI::ExistingDirectory);
    cli.add_option("--log-file", options.logFile, "Also append the log to this file");
    cli.add_option("--input-script", options.inputScript, "Play timed pointer events from this JSON file")
        ->check(CLI::ExistingFile);
    cli.add_option("--ads", options.ads, "How the stand-in ad network and bridge answer: succeed, fail, close, silent (never) or random")
        ->capture_default_str();
    std::string windowSize;
    cli.add_option("--window", windowSize, "Window size in screen units, WIDTHxHEIGHT (default 540x960)");
    cli.add_option("--screenshot", options.screenshot,
                   "Render offscreen, run --frames frames (default 60) and write the last one as a PNG");
    cli.add_option("--until-scene", options.untilScene, "Stop at the end of the first frame with this scene loaded");
    cli.add_option("--fps", options.fps, "Frame-rate cap of a windowed run (default: the display's refresh rate, 60 when unknown)")
        ->check(WholeNumber("frames per second", 1));
    // Kept so that the options below can require it: --levels without --autoplay is a parse error.
    CLI::Option* autoplay =
        cli.add_flag("--autoplay", options.autoplay, "Let the built-in player steer and press the buttons");
    cli.add_option("--levels", options.levels, "With --autoplay: stop after N levels were finished (won or lost)")
        ->check(WholeNumber("levels", 1))
        ->needs(autoplay);
    cli.add_option("--report", options.report, "With --autoplay: write the balance report (JSON) to FILE")
        ->needs(autoplay);
    bool noUpgrades = false;
    cli.add_flag("--no-upgrades", noUpgrades, "With --autoplay: the player never buys an upgrade")->needs(autoplay);
    // Level designers' tools.
    cli.add_option("--record", options.record, "Write the run's replay (seed, options, pointer events) to FILE");
    cli.add_option("--level", options.level, "Start at round R, level L (R:L, from 1:1)");
    cli.add_option("--track", options.track, "Build every level on the track of this name");
    cli.add_flag("--watch", options.watch, "In a window: reload the content when a file under it changes");

    CLI::App* validate = cli.add_subcommand("validate", "Load all content, report every error, and exit");
    validate->fallthrough();  // "validate --content DIR" reads as naturally as the other order

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Bad arguments exit 2 like bad content; --help exits 0.
        return cli.exit(error) == 0 ? 0 : 2;
    }
    // Without --window the text stays empty and the default size in options is left alone.
    if (!windowSize.empty() && !ParseWindowSize(windowSize, options.windowWidth, options.windowHeight)) {
        std::fprintf(stderr, "--window: expected WIDTHxHEIGHT in positive whole numbers (like 540x960), got \"%s\"\n",
                     windowSize.c_str());
        return 2;
    }
    options.upgrades = !noUpgrades;
    // Only meaningful after cli.parse, which records whether the subcommand was given.
    options.validateOnly = validate->parsed();
    return app::Run(options);
}
