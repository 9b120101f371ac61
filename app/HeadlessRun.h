#pragma once
// The app's entry after the command line is parsed: checks the options, sets up the session
// and runs it headless or in a window.

#include "app/RunOptions.h"

namespace app {

// Exit codes: 0 done, 2 bad input (content, arguments, save directory) or no window.
int Run(const RunOptions& options);

}  // namespace app
