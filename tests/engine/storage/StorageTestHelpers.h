#pragma once
// Small helpers the storage tests share: a temporary directory, whole-file bytes, the error
// lines of a log, the corrupt copies the SQLite store leaves beside its file, and reading a
// killed child's acknowledgements from a pipe.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Logger.h"

namespace storage_test {

namespace fs = std::filesystem;

// A fresh directory under the system temporary directory, removed with everything in it.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (fs::temp_directory_path() / "squadrun-storage-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
        EXPECT_FALSE(_path.empty()) << "cannot create a temporary directory from " << pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        if (!_path.empty()) fs::remove_all(_path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

inline std::vector<std::string> ErrorLines(const engine::Logger& log) {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : log.Captured()) {
        if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
    }
    return lines;
}

// Whether `name` is "settings.db.corrupt-YYYYMMDD-HHMMSS" with an optional "-N" counter.
inline bool IsCorruptCopyName(const std::string& name) {
    const std::string prefix = "settings.db.corrupt-";
    const std::string pattern = prefix + "dddddddd-dddddd";
    if (name.size() < pattern.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = prefix.size(); i < pattern.size(); ++i) {
        if (pattern[i] == 'd' ? !digit(name[i]) : name[i] != pattern[i]) return false;
    }
    if (name.size() == pattern.size()) return true;
    if (name[pattern.size()] != '-' || name.size() == pattern.size() + 1) return false;
    return std::all_of(name.begin() + long(pattern.size()) + 1, name.end(), digit);
}

// The kept copies of the database itself (not their -wal/-shm companions), sorted by name.
inline std::vector<fs::path> CorruptCopies(const fs::path& directory) {
    std::vector<fs::path> copies;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        if (IsCorruptCopyName(entry.path().filename().string())) copies.push_back(entry.path());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// One whole value of `ack`'s size from a pipe a child process writes its acknowledgements to;
// false at end of file (the writer died) or on an error.
template <class T>
bool ReadAck(int fd, T& ack) {
    size_t done = 0;
    auto* bytes = reinterpret_cast<char*>(&ack);
    while (done < sizeof ack) {
        const ssize_t n = read(fd, bytes + done, sizeof ack - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace storage_test
