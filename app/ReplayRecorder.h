#pragma once
// ReplayRecorder: --record FILE. Writes what drove the run in the --input-script format, so that
// `squadrun --headless --input-script FILE` with the recorded seed and options plays it again:
// every pointer event offered to the game (the window's, the built-in player's, a script's),
// stamped with the time of the frame that applied it, the time of every frame, the screen the
// positions are in, and under "recorded" the seed and the options that change play (with the
// command that replays them in a comment at the top). The file is written whole (beside it,
// then renamed) every kWriteSeconds of wall time while there is news, and at the end, so a run
// that crashes leaves the replay of what came before.

#include <chrono>
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "app/RunOptions.h"
#include "engine/input/InputSystem.h"

namespace engine {
class Engine;
}

namespace app {

class ReplayRecorder final : public engine::InputSystem::EventTap {
public:
    static constexpr double kWriteSeconds = 0.5;

    // Empty when a replay can be written at --record; otherwise why not. Writes an empty one.
    static std::string CheckPath(const RunOptions& options);
    // The command that plays the replay at `path` of a run with `options` again.
    static std::string ReplayCommand(const RunOptions& options, const std::string& path);

    ReplayRecorder(engine::Engine& world, const RunOptions& options);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // After each frame: its time, and the file when it is due.
    void AfterFrame();
    // Writes the file a last time; false (after an error line) when it cannot be written.
    bool Finish();

private:
    void Offered(const engine::PointerEvent& event) override;
    void CloseFrameRun();
    std::string Text() const;
    bool Write();

    engine::Engine& _world;
    const RunOptions& _options;
    glm::ivec2 _screen{0};   // the positions' screen: the first frame's
    std::string _events;     // the events so far, as JSON objects joined by commas
    std::string _frames;     // the closed runs of equal frame times, likewise
    float _runSeconds = -1;  // the open run: its frame time and count
    uint64_t _runCount = 0;
    std::chrono::steady_clock::time_point _lastWrite;
};

}  // namespace app
