/*
 * Sends each line to memory and, when set, to stderr and a file. The capture stores level and text
 * apart, so searches ignore the prefix. The logger owns its file handle.
 */
#include "engine/core/Logger.h"

#include <algorithm>

namespace engine {

namespace {
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}
}  // namespace

Logger::~Logger() {
    if (_file) std::fclose(_file);
}

void Logger::Write(LogLevel level, std::string_view text) {
    _captured.push_back({level, std::string(text)});
    // The explicit length is needed because a string_view need not end in a null.
    if (_echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
    if (_file) {
        std::fprintf(_file, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
        // Flushing each line keeps it out of the stdio buffer, which a crash would lose.
        std::fflush(_file);
    }
}

std::vector<std::string> Logger::CapturedTexts() const {
    std::vector<std::string> texts;
    texts.reserve(_captured.size());
    for (const LogLine& line : _captured) texts.push_back(line.text);
    return texts;
}

bool Logger::Contains(std::string_view text) const { return Count(text) > 0; }

// Compares whole lines: "disk" does not count "disk full".
size_t Logger::Count(std::string_view text) const {
    return size_t(std::count_if(_captured.begin(), _captured.end(),
                                [&](const LogLine& line) { return line.text == text; }));
}

bool Logger::SetLogFile(const std::string& path) {
    if (_file) std::fclose(_file);
    _file = std::fopen(path.c_str(), "a");
    return _file != nullptr;
}

}  // namespace engine
