#include <CLI/CLI.hpp>

#include "app/HeadlessRun.h"

int main(int argc, char** argv) {
    app::RunOptions options;
    options.contentDir = SQUADRUN_DEFAULT_CONTENT_DIR;

    CLI::App cli{"Squadrun: lead a squad along the track, through the gates, past the monsters."};
    cli.add_flag("--headless", options.headless, "Run without a window (tests, benchmarks, autoplay)");
    cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the random numbers, for reproducible runs");
    cli.add_option("--save-dir", options.saveDir, "Folder of the saved data (default: the user's data folder)");
    cli.add_option("--content", options.contentDir, "Content folder to load")->check(CLI::ExistingDirectory);
    cli.add_option("--log-file", options.logFile, "Also append the log to this file");
    cli.add_option("--input-script", options.inputScript, "Play timed pointer events from this JSON file")
        ->check(CLI::ExistingFile);
    cli.add_option("--ads", options.ads, "How the stand-in ad network answers: succeed, fail, close or random")
        ->capture_default_str();
    CLI::App* validate = cli.add_subcommand("validate", "Load all content, report every error, and exit");
    validate->fallthrough();  // "validate --content DIR" reads as naturally as the other order

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Bad arguments exit 2 like bad content; --help exits 0.
        return cli.exit(error) == 0 ? 0 : 2;
    }
    options.validateOnly = validate->parsed();
    return app::Run(options);
}
