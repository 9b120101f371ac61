#pragma once
// ContentWatch: notices a change under the content folder (a file added, removed, or saved with
// a new size or modification time), for --watch. It looks at most every kPollSeconds of wall
// time, so a frame pays for a directory walk a few times a second only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace app {

class ContentWatch {
public:
    static constexpr double kPollSeconds = 0.2;

    explicit ContentWatch(std::filesystem::path folder);
    // True when the files differ from when it last looked (the first look only remembers them).
    bool Changed();

private:
    struct Stamp {
        std::filesystem::file_time_type written;
        uintmax_t size = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    std::map<std::string, Stamp> Look() const;

    std::filesystem::path _folder;
    std::map<std::string, Stamp> _files;
    std::chrono::steady_clock::time_point _lastLook;
};

}  // namespace app
