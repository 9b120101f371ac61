// The window of a build that has none (the node build): a run without --headless says so.
#include <cstdio>

#include "app/WindowedRun.h"

namespace app {

int RunWindowed(GameSession&, const RunOptions&) {
    std::fprintf(stderr, "this build has no window: run it with --headless\n");
    return 2;
}

}  // namespace app
