#pragma once
// ContentReload: what --watch does when a file under the content folder changed. The content
// is loaded and validated again, as `squadrun validate` does, into a session of its own. When
// it is valid, the running session gives way to a new one at the same round and level (on the
// same saves: the same folder, or the copy in memory that a level jump plays on). When it is
// not, the running session plays on and the errors are logged and returned for the screen.

#include <memory>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "engine/platform/PlatformOptions.h"

namespace app {

class GameSession;
class WindowInput;

// The new session, prepared and not yet started, after `running` and `input` were let go; or
// null with `errors` set. When `running` is null too, the content broke while it was being
// reloaded and the run cannot go on.
std::unique_ptr<GameSession> ReloadContent(std::unique_ptr<GameSession>& running, std::unique_ptr<WindowInput>& input,
                                           const RunOptions& options, engine::PlatformClockMode clock,
                                           std::vector<std::string>& errors);

}  // namespace app
