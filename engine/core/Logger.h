#pragma once
// Logger: the engine's debug log. Information, warning and error lines go to stderr (and to a
// log file when one is set) and into an in-memory capture that tests read back.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Logger {
public:
    Logger() = default;
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Lines written since the last ClearCapture, oldest first.
    const std::vector<LogLine>& Captured() const { return _captured; }
    std::vector<std::string> CapturedTexts() const;
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    void ClearCapture() { _captured.clear(); }

    // Tests keep stderr quiet; the capture is always kept.
    void SetEchoToStderr(bool echo) { _echo = echo; }
    // Appends every line to the file as well; false when it cannot be opened.
    bool SetLogFile(const std::string& path);

private:
    std::vector<LogLine> _captured;
    bool _echo = true;
    std::FILE* _file = nullptr;
};

}  // namespace engine
