#pragma once
// Where the player's saved data lives by default. The app's --save-dir option overrides it.

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/squadrun when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/squadrun (HOME from the password database when unset). Read from the
// environment on every call; the directory is not created here.
std::filesystem::path DefaultSaveDirectory();

}  // namespace engine
