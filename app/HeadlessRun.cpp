#include "app/HeadlessRun.h"

#include <cstdio>
#include <memory>

#include "app/GameSession.h"
#include "app/WindowedRun.h"
#include "engine/core/Engine.h"

namespace app {

int Run(const RunOptions& given) {
    if (given.headless && !given.screenshot.empty()) {
        std::fprintf(stderr, "--screenshot: a screenshot needs the renderer; leave out --headless\n");
        return 2;
    }
    // A browser's frame loop outlives this call (it unwinds it and runs on), so the run's state
    // lives on the heap; elsewhere it goes when the run returns.
    const auto ownedOptions = std::make_unique<const RunOptions>(given);
    const RunOptions& options = *ownedOptions;
    auto owned = std::make_unique<GameSession>(options);
    GameSession& session = *owned;
    if (std::optional<int> exit = session.Load()) return *exit;
    if (options.watch && options.headless) {
        std::fprintf(stderr, "--watch: reloading the content needs a window; leave out --headless\n");
        return 2;
    }
    if (!options.headless) return RunWindowed(std::move(owned), options);

    // Headless runs count stand-in latencies in frame time, so they replay identically.
    if (std::optional<int> exit = session.Prepare(engine::PlatformClockMode::Frame)) return *exit;
    session.StartFirstScene();
    int frames = 0;
    while (!session.ShouldStop(frames)) {
        session.World().RunFrame(session.NextFrameTime());
        session.AfterFrame();
        ++frames;
    }
    session.LogSummary("headless", frames);
    return session.Finish().value_or(0);
}

}  // namespace app
