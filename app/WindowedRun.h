#pragma once
// The windowed run: a window with the renderer, the SDL sound device (silent when there is
// none), the event pump and frame pacing around the session's frames. With --screenshot the
// window is hidden, frames use the headless fixed frame time, and the last frame is written
// as a PNG.

#include "app/RunOptions.h"

namespace app {

class GameSession;

// `session` has loaded its content. Exit codes as for Run; a window or GL context that cannot
// be made exits 2 with SDL's message.
int RunWindowed(GameSession& session, const RunOptions& options);

}  // namespace app
