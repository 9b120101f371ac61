/*
 * Loads a JSON script of timed pointer events and recorded frame times, checks it, and plays it
 * back frame by frame. Load reads the file within a size bound and hands the text to Parse, which
 * builds everything in locals and replaces the members only once the whole script has passed.
 * Playback keeps two independent cursors: TakeFrameTime walks the frame runs, Poll walks the
 * events and the phases of a swipe. Poll relies on what Parse enforced: events in time order, and
 * swipes of positive duration that start with the pointer up. Rewind puts both cursors back to the
 * beginning.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/reflect/JsonText.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

namespace {

using nlohmann::json;

// Frame times are sums of floats: an event at 0.5 s is due in the frame whose clock reads
// 0.49999997 s.
constexpr double kTimeTolerance = 1e-6;

// Thrown inside Parse only, never out of it.
struct ScriptError {
    // Where in the document the fault lies, such as events[3].t; empty means the document as a
    // whole, and Parse then leaves the location out of its error text.
    std::string path;
    std::string message;
};

// Wording for the "got ..." half of error messages. Integers, unsigned and floating values are
// separate types in the library, so they share the default branch.
const char* KindName(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "a number";
    }
}

// Accepts exactly two numbers. An array of the wrong shape is quoted in the error, while any other
// value is named only by its kind.
glm::vec2 ReadPosition(const json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw ScriptError{path, std::string("expected [x, y] in screen pixels, got ") +
                                    (value.is_array() ? JsonExcerpt(value) : KindName(value))};
    const glm::vec2 position{value[0].get<float>(), value[1].get<float>()};
    // Tested after narrowing to float: 1e300 is finite as a double but does not fit a float, and
    // an infinite coordinate would spoil the interpolation of a swipe.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) throw ScriptError{path, "coordinates must be finite"};
    return position;
}

double ReadNumber(const json& object, const char* member, const std::string& path) {
    const std::string at = path + "." + member;
    // This test has to come before the lookup below, because operator[] on a const json object
    // requires the key to exist.
    if (!object.contains(member)) throw ScriptError{at, "missing (a number of seconds)"};
    const json& value = object[member];
    if (!value.is_number()) throw ScriptError{at, std::string("expected a number of seconds, got ") + KindName(value)};
    const double number = value.get<double>();
    if (!std::isfinite(number)) throw ScriptError{at, "must be finite"};
    return number;
}

// Appends the runs to `frames` and adds their lengths to `count`. A bare number is a run of one
// frame, so [[0.016, 3], 0.02] gives two runs and a count of 4.
void ReadFrames(const json& value, std::vector<InputScript::FrameRun>& frames, uint64_t& count) {
    constexpr double kMostFrameSeconds = InputScript::kMostFrameSeconds;
    constexpr uint64_t kMostFramesInRun = InputScript::kMostFramesInRun;
    if (!value.is_array())
        throw ScriptError{"frames", std::string("expected a list of [seconds, count] runs, got ") + KindName(value)};
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string path = "frames[" + std::to_string(i) + "]";
        const json& run = value[i];
        // The unsigned test turns away a negative count such as -3 and a fractional one such as
        // 2.5 before either is converted.
        const bool pair = run.is_array() && run.size() == 2 && run[0].is_number() && run[1].is_number_unsigned();
        if (!run.is_number() && !pair)
            throw ScriptError{path, "expected seconds, or [seconds, count] with a whole count, got " +
                                        (run.is_array() ? JsonExcerpt(run) : std::string(KindName(run)))};
        const double seconds = pair ? run[0].get<double>() : run.get<double>();
        const uint64_t frameCount = pair ? run[1].get<uint64_t>() : 1;
        // Recorded times are floats: the cap itself reads a little above 0.1 as a double.
        if (!std::isfinite(seconds) || seconds < 0 || float(seconds) > float(kMostFrameSeconds))
            throw ScriptError{path, "a frame time must be 0 to " + json(kMostFrameSeconds).dump() + " s"};
        // A run of zero frames is refused, so every stored run yields at least one frame time in
        // TakeFrameTime.
        if (frameCount == 0 || frameCount > kMostFramesInRun)
            throw ScriptError{path, "a run counts 1 to " + std::to_string(kMostFramesInRun) + " frames"};
        frames.push_back({float(seconds), frameCount});
        count += frameCount;
    }
}

}  // namespace

// Returns false with `error` set when the file cannot be opened, read or parsed, or is too large;
// the script held before then stays as it was.
bool InputScript::Load(const std::filesystem::path& path, std::string& error) {
    // A device or a pipe would be read without end or block the start of the run.
    std::error_code status;
    // The error_code overload reports a failed lookup as false instead of throwing, so a missing
    // path ends up in the message below.
    if (!std::filesystem::is_regular_file(path, status)) {
        error = path.string() + ": " +
                (std::filesystem::exists(path, status) ? "not a regular file; an input script is a JSON file"
                                                       : "cannot open the input script");
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path.string() + ": cannot open the input script";
        return false;
    }
    // The bound holds while reading too, in case the file grew after the check.
    std::string text;
    std::array<char, 1 << 16> chunk;
    // The last, partial chunk makes read() fail yet still delivers bytes, so gcount() is tested as
    // well; without it the tail of the file would be lost. The read after that delivers nothing
    // and ends the loop.
    while (file.read(chunk.data(), std::streamsize(chunk.size())) || file.gcount() > 0) {
        text.append(chunk.data(), size_t(file.gcount()));
        if (text.size() > kMaxBytes) {
            error = path.string() + ": larger than " + std::to_string(kMaxBytes >> 20) +
                    " MiB, the most an input script may be";
            return false;
        }
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error, where parsing
    // would work on a truncated text.
    if (file.bad()) {
        error = path.string() + ": cannot read the input script";
        return false;
    }
    return Parse(text, path.string(), error);
}

// Checks the whole script and stops at the first fault, reported as source, location and message.
// Unknown members are errors, so a misspelled key is not silently ignored.
bool InputScript::Parse(std::string_view text, std::string_view source, std::string& error) {
    json root;
    try {
        root = ParseJsonText(text);
    } catch (const ReadError& e) {
        error = std::string(source) + ": " + e.message;
        return false;
    }

    // Filled in place of the members, so a fault found in a late event leaves the previous script
    // and its playback position untouched.
    std::vector<Entry> entries;
    std::vector<FrameRun> frames;
    uint64_t frameCount = 0;
    glm::ivec2 screen{0};
    bool hasScreen = false;
    try {
        if (!root.is_object())
            throw ScriptError{"", std::string("expected an object with \"events\", got ") + KindName(root)};
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "screen" && it.key() != "events" && it.key() != "frames" && it.key() != "recorded")
                throw ScriptError{it.key(), "unknown member (expected \"screen\", \"events\", \"frames\" or \"recorded\")"};
        if (root.contains("recorded") && !root["recorded"].is_object())
            throw ScriptError{"recorded", std::string("expected an object describing the run, got ") + KindName(root["recorded"])};
        if (root.contains("frames")) ReadFrames(root["frames"], frames, frameCount);

        if (root.contains("screen")) {
            const json& value = root["screen"];
            const bool wholePair = value.is_array() && value.size() == 2 && value[0].is_number_integer() &&
                                   value[1].is_number_integer();
            // The range is tested on 64-bit values before narrowing to int: 4294967297 would
            // otherwise turn into 1 and pass.
            if (!wholePair || value[0].get<int64_t>() <= 0 || value[1].get<int64_t>() <= 0 ||
                value[0].get<int64_t>() > 65536 || value[1].get<int64_t>() > 65536)
                throw ScriptError{"screen", "expected [width, height] in whole pixels, both above 0"};
            screen = {int(value[0].get<int64_t>()), int(value[1].get<int64_t>())};
            hasScreen = true;
        }

        if (!root.contains("events")) throw ScriptError{"events", "missing (a list of timed pointer events)"};
        const json& events = root["events"];
        if (!events.is_array()) throw ScriptError{"events", std::string("expected a list, got ") + KindName(events)};

        // Whether a "down" is still waiting for its "up" at this point of the list. A list may end
        // with the pointer held.
        bool held = false;
        double earliest = 0;  // the next event may not come before this
        std::string earliestWhy;
        for (size_t i = 0; i < events.size(); ++i) {
            const std::string path = "events[" + std::to_string(i) + "]";
            const json& event = events[i];
            if (!event.is_object())
                throw ScriptError{path, std::string("expected an object { \"t\": ..., \"down\"|\"move\"|\"up\"|\"swipe\": ... }, got ") +
                                            KindName(event)};
            Entry entry;
            entry.time = ReadNumber(event, "t", path);
            if (entry.time < 0) throw ScriptError{path + ".t", "must not be negative"};
            // Equal times are allowed and keep their order in the list. After a swipe at 1.0 s
            // lasting 0.5 s, an event at 1.2 s is refused and one at 1.5 s is accepted.
            if (entry.time + kTimeTolerance < earliest)
                throw ScriptError{path + ".t", "is " + json(entry.time).dump() + ", earlier than " + earliestWhy};

            const char* action = nullptr;
            for (auto it = event.begin(); it != event.end(); ++it) {
                const std::string& key = it.key();
                if (key == "t") continue;
                if (key != "down" && key != "move" && key != "up" && key != "swipe")
                    throw ScriptError{path + "." + key, "unknown member (expected \"t\" and one of down, move, up, swipe)"};
                if (action)
                    throw ScriptError{path + "." + key, std::string("an event has one action, and this one already has \"") +
                                                            action + "\""};
                // Points at a literal rather than at the key, so the name stays valid after the
                // iterator has moved on.
                action = key == "down" ? "down" : key == "move" ? "move" : key == "up" ? "up" : "swipe";
            }
            if (!action) throw ScriptError{path, "missing the action: one of down, move, up, swipe"};

            const std::string actionPath = path + "." + action;
            const json& body = event[action];
            const std::string name = action;
            if (name == "swipe") {
                if (!body.is_object())
                    throw ScriptError{actionPath, std::string("expected { \"from\", \"to\", \"duration\" }, got ") + KindName(body)};
                for (auto it = body.begin(); it != body.end(); ++it)
                    if (it.key() != "from" && it.key() != "to" && it.key() != "duration")
                        throw ScriptError{actionPath + "." + it.key(), "unknown member (expected from, to, duration)"};
                // A swipe produces its own press and release, so starting one while held would
                // press twice.
                if (held) throw ScriptError{actionPath, "the pointer is still down from an earlier event; release it first"};
                if (!body.contains("from")) throw ScriptError{actionPath + ".from", "missing"};
                if (!body.contains("to")) throw ScriptError{actionPath + ".to", "missing"};
                entry.swipe = true;
                entry.position = ReadPosition(body["from"], actionPath + ".from");
                entry.to = ReadPosition(body["to"], actionPath + ".to");
                entry.duration = ReadNumber(body, "duration", actionPath);
                if (entry.duration <= 0) throw ScriptError{actionPath + ".duration", "must be greater than 0"};
                // A swipe occupies the pointer until it ends, so the next event is measured from
                // there and not from its start.
                earliest = entry.time + entry.duration;
                earliestWhy = "the end of the swipe at " + path + " (" + json(earliest).dump() + ")";
            } else {
                entry.position = ReadPosition(body, actionPath);
                if (name == "down") {
                    if (held) throw ScriptError{actionPath, "the pointer is already down; an \"up\" must come first"};
                    entry.type = PointerEventType::Down;
                    held = true;
                } else if (name == "up") {
                    if (!held) throw ScriptError{actionPath, "the pointer is not down; a \"down\" must come first"};
                    entry.type = PointerEventType::Up;
                    held = false;
                } else {
                    // A move is accepted with the pointer up or down and leaves `held` unchanged.
                    entry.type = PointerEventType::Move;
                }
                earliest = entry.time;
                earliestWhy = "the event before it (" + json(entry.time).dump() + ")";
            }
            entries.push_back(entry);
        }
    } catch (const ScriptError& e) {
        error = std::string(source) + ": " + (e.path.empty() ? "" : e.path + ": ") + e.message;
        return false;
    }

    _entries = std::move(entries);
    _frames = std::move(frames);
    _frameTimeCount = frameCount;
    _screen = screen;
    _hasScreen = hasScreen;
    // The cursors index the lists just replaced, so they must go back to zero along with them.
    Rewind();
    return true;
}

// The swipe phase belongs to the entry at _next, so both are reset together; otherwise a replay
// could begin in the middle of a swipe.
void InputScript::Rewind() {
    _next = 0;
    _swipePhase = SwipePhase::NotStarted;
    _frameRun = 0;
    _frameInRun = 0;
}

// Hands out one recorded frame time per call and nothing once they run out, or at once if the
// script has none. Runs of 0.016 s twice and 0.02 s once give 0.016, 0.016, 0.02, then nullopt.
std::optional<float> InputScript::TakeFrameTime() {
    while (_frameRun < _frames.size() && _frameInRun >= _frames[_frameRun].count) {
        ++_frameRun;
        _frameInRun = 0;
    }
    if (_frameRun >= _frames.size()) return std::nullopt;
    ++_frameInRun;
    return _frames[_frameRun].seconds;
}

void InputScript::Poll(double now, std::vector<PointerEvent>& out) {
    const double due = now + kTimeTolerance;
    while (_next < _entries.size()) {
        const Entry& entry = _entries[_next];
        if (!entry.swipe) {
            // Entries are in time order, so the first one not yet due ends the search.
            if (entry.time > due) return;
            out.push_back({entry.type, entry.position});
            ++_next;
            continue;
        }
        switch (_swipePhase) {
            case SwipePhase::NotStarted:
                if (entry.time > due) return;
                out.push_back({PointerEventType::Down, entry.position});
                _swipePhase = SwipePhase::Moving;
                // The press frame shows the pointer at `from`, unless the frame is already past the end.
                if (entry.time + entry.duration > due) return;
                // A frame longer than the swipe, say 0.02 s against 0.01 s, sends the press and
                // the move to the end point together.
                [[fallthrough]];
            case SwipePhase::Moving: {
                const double end = entry.time + entry.duration;
                if (end > due) {
                    // The tolerance can start a swipe while `now` is still a hair below its time,
                    // which would make the progress slightly negative without the clamp. Parse
                    // guarantees a duration above 0 for the division.
                    const double progress = std::clamp((now - entry.time) / entry.duration, 0.0, 1.0);
                    out.push_back({PointerEventType::Move, entry.position + (entry.to - entry.position) * float(progress)});
                    return;
                }
                out.push_back({PointerEventType::Move, entry.to});
                _swipePhase = SwipePhase::AtEnd;
                return;  // released on the next frame
            }
            // No time test here: the poll after the one that reached the end always releases. The
            // loop then goes on, so a following event that is already due comes out in this same
            // call, after the Up.
            case SwipePhase::AtEnd:
                out.push_back({PointerEventType::Up, entry.to});
                _swipePhase = SwipePhase::NotStarted;
                ++_next;
                break;
        }
    }
}

}  // namespace engine
