/*
 * Gathers pointer events and frame times as JSON text while a run plays, and rewrites the whole
 * replay file from them at intervals and at the end. Events arrive through the input system's tap,
 * while AfterFrame has to be called once per frame to count its time and trigger due writes. The
 * world and the options are held by reference and must outlive the recorder, whose destructor
 * still uses the world to remove the tap.
 */
#include "app/ReplayRecorder.h"

#include <nlohmann/json.hpp>

#include "app/autoplay/BalanceReport.h"
#include "engine/core/Engine.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;

// The options that change how the run plays, as the command line gives them.
json PlayOptions(const RunOptions& options) {
    json recorded = {{"seed", options.seed}, {"ads", options.ads}};
    if (!options.level.empty()) recorded["level"] = options.level;
    if (!options.track.empty()) recorded["track"] = options.track;
    if (options.autoplay) recorded["autoplay"] = options.upgrades ? "buys upgrades" : "never buys upgrades";
    return recorded;
}

// Quoted for a POSIX shell when it needs to be.
std::string ShellWord(const std::string& word) {
    // An empty word is quoted too, or it would vanish from the command and shift the arguments
    // after it.
    if (!word.empty() &&
        word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./:=+") ==
            std::string::npos)
        return word;
    std::string quoted = "'";
    // A quote cannot be escaped inside single quotes, so each one closes the string, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string ReplayRecorder::CheckPath(const RunOptions& options) {
    return CheckFileToRewrite(options.record, "the replay", "{ \"events\": [] }\n");
}

std::string ReplayRecorder::ReplayCommand(const RunOptions& options, const std::string& path) {
    // A recorded level jump starts where the recording did; the built-in player is not asked
    // back: its presses are in the file.
    std::string command = "squadrun --headless --input-script " + ShellWord(path) + " --seed " +
                          std::to_string(options.seed) + " --ads " + ShellWord(options.ads);
    if (!options.level.empty()) command += " --level " + ShellWord(options.level);
    if (!options.track.empty()) command += " --track " + ShellWord(options.track);
    return command + " --content " + ShellWord(options.contentDir) + " --save-dir FRESH_FOLDER";
}

ReplayRecorder::ReplayRecorder(engine::Engine& world, const RunOptions& options)
    : _world(world), _options(options), _lastWrite(std::chrono::steady_clock::now()) {
    engine::InputSystem::Of(_world).SetEventTap(this);
}

ReplayRecorder::~ReplayRecorder() { engine::InputSystem::Of(_world).SetEventTap(nullptr); }

void ReplayRecorder::Offered(const engine::PointerEvent& event) {
    const glm::ivec2 now = engine::InputSystem::Of(_world).ScreenSize();
    // An event can come before the first AfterFrame, so whichever runs first fixes the screen
    // size.
    if (_screen.x == 0) _screen = now;
    // A window resized under the run: the position where it lies on the first screen.
    const glm::vec2 position = event.position * glm::vec2(_screen) / glm::vec2(now);
    const char* action = event.type == engine::PointerEventType::Down ? "down"
                         : event.type == engine::PointerEventType::Up ? "up"
                                                                      : "move";
    const json entry = {{"t", _world.Clock().RealTime()}, {action, {double(position.x), double(position.y)}}};
    if (!_events.empty()) _events += ",\n    ";
    _events += entry.dump();
}

// Appends the open run as [seconds, count] and leaves resetting the count to the caller. Frame
// times 0.25, 0.25, 0.5 become [0.25,2] once the third frame arrives, with 0.5 as the new open
// run.
void ReplayRecorder::CloseFrameRun() {
    if (_runCount == 0) return;
    if (!_frames.empty()) _frames += ", ";
    _frames += json::array({double(_runSeconds), _runCount}).dump();
}

void ReplayRecorder::AfterFrame() {
    if (_screen.x == 0) _screen = engine::InputSystem::Of(_world).ScreenSize();
    // The engine's own frame time, after its cap: stepping it again gives the same frame.
    const float seconds = _world.Clock().UnscaledDeltaTime();
    // The comparison is exact on purpose: merging nearly equal times would replay frames with a
    // different step.
    if (_runCount > 0 && seconds != _runSeconds) {
        CloseFrameRun();
        _runCount = 0;
    }
    _runSeconds = seconds;
    ++_runCount;
    const auto now = std::chrono::steady_clock::now();
    if (std::chrono::duration<double>(now - _lastWrite).count() >= kWriteSeconds) {
        // Set before writing, so a failed write is tried again after the full interval, not on the
        // next frame.
        _lastWrite = now;
        Write();
    }
}

std::string ReplayRecorder::Text() const {
    std::string frames = _frames;
    // The open run goes into a local copy of the text, so a write in mid-run does not split it and
    // later frames still add to its count.
    if (_runCount > 0) frames += (frames.empty() ? "" : ", ") + json::array({double(_runSeconds), _runCount}).dump();
    const glm::ivec2 screen = _screen.x > 0 ? _screen : engine::InputSystem::Of(_world).ScreenSize();
    return "// squadrun replay; play it again with:\n//   " + ReplayCommand(_options, _options.record) + "\n{\n" +
           "  \"recorded\": " + PlayOptions(_options).dump() + ",\n" + "  \"screen\": [" + std::to_string(screen.x) +
           ", " + std::to_string(screen.y) + "],\n" + "  \"frames\": [" + frames + "],\n" + "  \"events\": [\n    " +
           _events + "\n  ]\n}\n";
}

// A failure loses nothing gathered so far: the buffers stay as they are, and the next write holds
// everything again.
bool ReplayRecorder::Write() {
    std::string error;
    if (WriteFileWhole(_options.record, Text(), error)) return true;
    _world.Log().Error("--record: " + error);
    return false;
}

// Ignores the interval, so frames and events since the last timed write also reach the file.
bool ReplayRecorder::Finish() { return Write(); }

}  // namespace app
