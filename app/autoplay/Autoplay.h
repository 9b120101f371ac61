#pragma once
// Autoplay: the built-in player and its balance report, as one run drives them. After each
// frame it looks at the screen, records what happened, writes the report when a level was
// finished, and queues the finger's next moves for the next frame. Deterministic: it draws no
// random numbers and reads no clock but the game's.

#include <memory>
#include <optional>
#include <string>

#include "app/RunOptions.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/LevelRecorder.h"
#include "app/autoplay/MonsterTally.h"
#include "app/autoplay/ScreenReader.h"

namespace engine {
class Engine;
}

namespace app {

class Autoplay {
public:
    Autoplay(engine::Engine& world, const RunOptions& options);

    // Empty when the report of this run can be written at --report; otherwise why not. It
    // writes the report with no level yet, so what is there from an earlier run is gone.
    static std::string CheckReportPath(const RunOptions& options);

    void AfterFrame();
    // --levels levels were finished, or the whole game was won.
    bool Done() const;
    // Writes the report a last time; false (after an error line) when it cannot be written.
    bool Finish();

private:
    bool WriteReport();

    engine::Engine& _world;
    const RunOptions& _options;
    ScreenReader _screen;
    AutoPlayer _player;
    MonsterTally _tally;
    LevelRecorder _recorder;
    size_t _logRead = 0;
    TrackView _track;
};

}  // namespace app
