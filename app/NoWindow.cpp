// The window of a build that has none (the node build): a run without --headless says so.
#include <cstdio>
#include <memory>

#include "app/GameSession.h"
#include "app/WindowedRun.h"

namespace app {

int RunWindowed(std::unique_ptr<GameSession>, const RunOptions&) {
    std::fprintf(stderr, "this build has no window: run it with --headless\n");
    return 2;
}

}  // namespace app
