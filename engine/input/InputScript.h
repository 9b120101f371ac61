#pragma once
// InputScript: a recorded or hand-written run of pointer events played back by real time, for
// headless runs and tests. The file is JSON (comments allowed):
//
//   { "screen": [1080, 1920],                    optional: the screen size in pixels
//     "events": [
//       { "t": 0.5, "down": [540, 300] },          t: seconds of real time since the engine started
//       { "t": 0.6, "move": [700, 300] },
//       { "t": 0.9, "up":   [700, 300] },
//       { "t": 1.5, "swipe": { "from": [200, 900], "to": [900, 900], "duration": 0.4 } } ] }
//
// A recorded run (the app's --record) also gives the time of each frame it ran, so that a
// headless run steps the same frames: "frames": [[seconds, count], ...], runs of equal frame
// times in order (a plain number is one frame). It may carry a "recorded" object describing
// the run (its seed and options), which playing ignores.
//
// Positions are screen pixels, origin bottom-left, y up. Times never go backwards. A swipe
// presses at `from` at t, moves in a straight line every frame, reaches `to` at t + duration and
// releases there on the following frame, so the whole movement is seen while the pointer is
// held. The next event may not start before a swipe ends. A press while pressed, or a release
// while released, is an error: a script that loads is a well-formed sequence.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/PointerEvent.h"

namespace engine {

class InputScript {
public:
    // Larger files, and anything but a regular file, are refused.
    static constexpr size_t kMaxBytes = size_t(16) << 20;
    // A recorded frame is no longer than the engine lets a frame be; a run's count is bounded.
    static constexpr double kMostFrameSeconds = 0.1;
    static constexpr uint64_t kMostFramesInRun = uint64_t(1) << 40;

    // Frames of equal time in a row.
    struct FrameRun {
        float seconds = 0;
        uint64_t count = 0;
    };

    // Replaces this script with the file's. On failure returns false, leaves the script
    // unchanged and sets `error` to "file: path: what is wrong" (or "file: what is wrong").
    bool Load(const std::filesystem::path& path, std::string& error);
    // The same from text; `source` names it in errors.
    bool Parse(std::string_view text, std::string_view source, std::string& error);

    bool HasScreenSize() const { return _hasScreen; }
    glm::ivec2 ScreenSize() const { return _screen; }
    size_t EntryCount() const { return _entries.size(); }
    // The recorded frame times, in frames; the next one each call, none once used up.
    uint64_t FrameTimeCount() const { return _frameTimeCount; }
    std::optional<float> TakeFrameTime();

    // Appends the events due by `now` (real seconds since start), in order; each one once.
    void Poll(double now, std::vector<PointerEvent>& out);
    bool Finished() const { return _next >= _entries.size(); }
    void Rewind();

private:
    struct Entry {
        double time = 0;
        PointerEventType type = PointerEventType::Move;
        bool swipe = false;
        glm::vec2 position{0};  // a swipe's start
        glm::vec2 to{0};
        double duration = 0;
    };
    enum class SwipePhase { NotStarted, Moving, AtEnd };

    std::vector<Entry> _entries;
    std::vector<FrameRun> _frames;
    uint64_t _frameTimeCount = 0;
    size_t _frameRun = 0;       // the run the next frame time comes from
    uint64_t _frameInRun = 0;   // frames of it already taken
    glm::ivec2 _screen{0};
    bool _hasScreen = false;
    size_t _next = 0;
    SwipePhase _swipePhase = SwipePhase::NotStarted;
};

}  // namespace engine
