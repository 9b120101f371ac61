/*
 * Takes a snapshot of the folder's files and, at each due poll, walks the folder again and
 * compares the two maps whole, so many files saved between two looks are reported as a single
 * change.
 */
#include "app/ContentWatch.h"

#include <utility>

namespace app {

// Look reads _folder, so _folder must stay declared before _files in the class.
ContentWatch::ContentWatch(std::filesystem::path folder)
    : _folder(std::move(folder)), _files(Look()), _lastLook(std::chrono::steady_clock::now()) {}

// A folder that cannot be opened gives an empty map, as if it held no files.
std::map<std::string, ContentWatch::Stamp> ContentWatch::Look() const {
    std::map<std::string, Stamp> files;
    std::error_code error;
    // A file that goes away mid-walk (an editor's save) is only missed until the next look.
    for (auto it = std::filesystem::recursive_directory_iterator(_folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        Stamp stamp{it->last_write_time(fileError), it->file_size(fileError)};
        if (!fileError) files.emplace(it->path().string(), stamp);
    }
    return files;
}

bool ContentWatch::Changed() {
    const auto now = std::chrono::steady_clock::now();
    if (std::chrono::duration<double>(now - _lastLook).count() < kPollSeconds) return false;
    _lastLook = now;
    std::map<std::string, Stamp> files = Look();
    if (files == _files) return false;
    _files = std::move(files);
    return true;
}

}  // namespace app
