/*
 * Shortens long error paths. Up to 176 characters stay whole; beyond that, each end keeps at most
 * 80, unless no suitable dots exist to cut at.
 */
#include "engine/content/ContentNesting.h"

namespace engine {

std::string ShortenedContentPath(const std::string& path) {
    constexpr size_t kKeep = 80;
    if (path.size() <= 2 * kKeep + 16) return path;
    const size_t headEnd = path.rfind('.', kKeep);
    const size_t tailStart = path.find('.', path.size() - kKeep);
    if (headEnd == std::string::npos || tailStart == std::string::npos || tailStart <= headEnd) return path;
    return path.substr(0, headEnd) + " ... " + path.substr(tailStart + 1);
}

}  // namespace engine
