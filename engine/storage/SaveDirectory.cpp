#include "engine/storage/SaveDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {

namespace {
std::filesystem::path HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // Services and some sandboxes start us without HOME.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return entry->pw_dir;
    }
    return {};
}
}  // namespace

std::filesystem::path DefaultSaveDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG base directory rules say a relative value is invalid and must be ignored.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "squadrun";
    }
    // With no home at all this is relative to the working directory: still somewhere to save.
    return HomeDirectory() / ".local" / "share" / "squadrun";
}

}  // namespace engine
