#pragma once
// The windowed run: a window with the renderer, the SDL sound device (silent when there is
// none), the event pump and frame pacing around the session's frames. With --screenshot the
// window is hidden, frames use the headless fixed frame time, and the last frame is written
// as a PNG. With --watch, a change under the content folder validates the content again: valid
// content replaces the session with a new one at the same round and level; an error keeps the
// old one playing and is shown in a strip at the top of the game and in the log.

#include <memory>

#include "app/RunOptions.h"

namespace app {

class GameSession;

// `session` has loaded its content. Exit codes as for Run; a window or GL context that cannot
// be made exits 2 with SDL's message.
int RunWindowed(std::unique_ptr<GameSession> session, const RunOptions& options);

}  // namespace app
