#pragma once
// LevelRecorder: follows the run frame by frame and keeps a LevelRecord for each level played.
// The course of the run comes from the lines the game logs ("track: <name> for round R, level L"
// when a level is built, "game state: Playing", the final battle's start ("Check is here" from
// the monster wave, "Idle" from a boss that landed), "game state: Won" or "Over", "Game Completed!");
// the rest from what the screen shows (the number over the squad, the gate rows the squad runs
// through) and from the saved coin balance, read only. A level is finished once its end page is
// claimed: the next level is built then (or the game is completed).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/LevelRecord.h"
#include "app/autoplay/PageView.h"
#include "app/autoplay/TrackView.h"

namespace app {

struct FrameSeen {
    std::vector<std::string> logLines;  // information lines logged in the frame
    PageKind page = PageKind::None;
    const TrackView* track = nullptr;   // null when no track is shown
    std::optional<float> army;
    std::optional<int64_t> savedCoins;
    double gameTime = 0;
    int monstersKilled = 0;             // since the start of the session
    std::string lastUpgradePressed;
};

class LevelRecorder {
public:
    // True when a level was finished in this frame.
    bool Observe(const FrameSeen& frame);

    const std::vector<LevelRecord>& Levels() const { return _levels; }
    bool Completed() const { return _completed; }
    bool Playing() const { return _stage == Stage::Playing; }

    // "track: MeadowRun for round 1, level 2" into its three parts.
    static std::optional<LevelRecord> ParseTrackLine(std::string_view line);

private:
    enum class Stage { None, Built, Playing, Ended };

    void OnLine(const std::string& line, const FrameSeen& frame);
    void FinishLevel(const FrameSeen& frame);
    void WatchGates(const FrameSeen& frame);

    std::vector<LevelRecord> _levels;
    LevelRecord _current;
    Stage _stage = Stage::None;
    bool _completed = false;
    bool _finishedThisFrame = false;
    double _startTime = 0;
    std::optional<double> _battleStart;
    int64_t _coinsAtStart = 0;
    int64_t _coinsAtEnd = 0;  // saved when the run ended: the end page's claim pays on top
    int _killsAtStart = 0;
    std::optional<int64_t> _coinsLastFrame;
    float _armyLastFrame = 0;
    std::vector<GateRowView> _rowsLastFrame;
};

}  // namespace app
