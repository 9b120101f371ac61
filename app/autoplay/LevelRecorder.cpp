/*
 * Follows a run as a small state machine and turns it into level records. Log lines move the stage
 * from None to Built, Playing and Ended, and FinishLevel then stores the record. Observe works
 * through the frame's lines first, then the gates and the upgrades, and last stores this frame's
 * coins and army. OnLine and WatchGates rely on that order, since they read those fields as the
 * values from before this frame.
 */
#include "app/autoplay/LevelRecorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace app {

namespace {

// These three pieces frame the name, the round and the level in a track line and have to match the
// logged text to the space.
constexpr std::string_view kTrack = "track: ";
constexpr std::string_view kForRound = " for round ";
constexpr std::string_view kLevel = ", level ";
// The final battle's first line: the monster wave's, or the boss's first state as it lands.
constexpr std::string_view kWaveStarted = "Check is here";
constexpr std::string_view kBossLanded = "Idle";
// A gate row that vanishes this close to the leader was run through, not left behind.
constexpr float kPassDistance = 3;

// The whole text must be the number: "2a" stops before the end, and an empty text or one with a
// leading space is an error.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<LevelRecord> LevelRecorder::ParseTrackLine(std::string_view line) {
    if (!line.starts_with(kTrack)) return std::nullopt;
    line.remove_prefix(kTrack.size());
    // Searching from the back keeps a name that holds the same words whole: "A for round B for
    // round 1, level 2" gives the name "A for round B".
    const size_t forRound = line.rfind(kForRound);
    if (forRound == std::string_view::npos) return std::nullopt;
    const std::string_view numbers = line.substr(forRound + kForRound.size());
    const size_t comma = numbers.find(kLevel);
    if (comma == std::string_view::npos) return std::nullopt;
    const auto round = WholeNumber(numbers.substr(0, comma));
    const auto level = WholeNumber(numbers.substr(comma + kLevel.size()));
    if (!round || !level) return std::nullopt;
    LevelRecord record;
    record.track = std::string(line.substr(0, forRound));
    record.round = *round;
    record.level = *level;
    return record;
}

bool LevelRecorder::Observe(const FrameSeen& frame) {
    _finishedThisFrame = false;
    for (const std::string& line : frame.logLines) {
        // Once the game is completed, later lines can no longer open or change a level.
        if (_completed) break;
        OnLine(line, frame);
    }
    // Runs after the lines, so the frame that logs the start of play already collects its gate
    // rows, and the frame that ends the run is no longer watched.
    if (_stage == Stage::Playing) WatchGates(frame);
    // Coins that leave the balance on the menu paid for the upgrade just pressed.
    if (frame.page == PageKind::MainMenu && _stage == Stage::Built && frame.savedCoins && _coinsLastFrame &&
        *frame.savedCoins < *_coinsLastFrame)
        _current.upgrades.push_back({frame.lastUpgradePressed, *_coinsLastFrame - *frame.savedCoins});
    // A frame without a balance keeps the last known one, so a purchase is still measured against
    // it: 500 before and 380 now is a price of 120.
    if (frame.savedCoins) _coinsLastFrame = frame.savedCoins;
    if (frame.army) _armyLastFrame = *frame.army;
    return _finishedThisFrame;
}

void LevelRecorder::OnLine(const std::string& line, const FrameSeen& frame) {
    if (line == "Game Completed!") {
        // No further track line is needed to close the last level; completion closes it here if
        // its run has ended.
        if (_stage == Stage::Ended) FinishLevel(frame);
        _completed = true;
        return;
    }
    // A new build closes a level that has ended. One that was still Built or Playing is replaced
    // without entering the list.
    if (std::optional<LevelRecord> built = ParseTrackLine(line)) {
        if (_stage == Stage::Ended) FinishLevel(frame);
        _current = *built;
        _stage = Stage::Built;
        return;
    }
    if (_stage == Stage::Built && line == "game state: Playing") {
        _stage = Stage::Playing;
        _startTime = frame.gameTime;
        // This is the balance from before this frame, or 0 if none was seen yet.
        _coinsAtStart = _coinsLastFrame.value_or(0);
        _killsAtStart = frame.monstersKilled;
        // Rows left from the level before would otherwise look as if they had just vanished.
        _rowsLastFrame.clear();
        _battleStart.reset();
        return;
    }
    // Just the first such line of a run counts; a later "Idle" finds _battleStart set and does not
    // restart the battle's clock.
    if (_stage == Stage::Playing && !_battleStart && (line == kWaveStarted || line == kBossLanded)) {
        _battleStart = frame.gameTime;
        _current.boss = line == kBossLanded;
        return;
    }
    const bool won = line == "game state: Won";
    if (_stage == Stage::Playing && (won || line == "game state: Over")) {
        _stage = Stage::Ended;
        _current.won = won;
        // A start at 10, a battle from 42 and an end at 50 give a gameTime of 40 and a battleTime
        // of 8.
        _current.gameTime = frame.gameTime - _startTime;
        _current.battleTime = _battleStart ? frame.gameTime - *_battleStart : 0;
        // A lost run is recorded with 0, whatever number is still shown.
        _current.armyAtEnd = won ? frame.army.value_or(0) : 0;
        _current.monstersKilled = frame.monstersKilled - _killsAtStart;
        _coinsAtEnd = frame.savedCoins.value_or(0);
        // With 100 coins at the start, 130 at the end and 190 once the level is finished, 30 were
        // gathered and FinishLevel records 60 as paid.
        _current.coinsGathered = _coinsAtEnd - _coinsAtStart;
    }
}

// The claim pays at once; the next level is built a moment later, behind the screen cover, and
// nothing else moves the saved coins between the run's end and that build.
void LevelRecorder::FinishLevel(const FrameSeen& frame) {
    // Without a balance in this frame coinsPaid stays 0.
    if (frame.savedCoins) _current.coinsPaid = *frame.savedCoins - _coinsAtEnd;
    _levels.push_back(_current);
    // Leaving Ended keeps the same level from being stored twice.
    _stage = Stage::None;
    _finishedThisFrame = true;
}

void LevelRecorder::WatchGates(const FrameSeen& frame) {
    // The remembered rows stay as they are while no track is shown, and are compared with the next
    // one that is.
    if (!frame.track) return;
    const TrackView& view = *frame.track;
    for (const GateRowView& row : _rowsLastFrame) {
        const bool stillThere = std::any_of(view.gateRows.begin(), view.gateRows.end(),
                                            [&](const GateRowView& now) { return now.id == row.id; });
        // The row's z is from when it was last seen, the squad's from now. A row that disappears 5
        // away is skipped, one that disappears 2 away was passed.
        if (stillThere || std::fabs(row.z - view.squad.z) > kPassDistance || row.gates.empty()) continue;
        // The gate the leader stood in; the nearest one if it stood in none.
        const GateView* passed = &row.gates.front();
        float nearest = 0;
        for (const GateView& gate : row.gates) {
            // How far the leader is outside the gate's edges, 0 when inside. For gates from -2 to
            // 0 and from 0 to 2 and a leader at 1 this gives 1 and 0, so the second is taken.
            const float off = view.squad.x < gate.xMin ? gate.xMin - view.squad.x
                              : view.squad.x > gate.xMax ? view.squad.x - gate.xMax
                                                         : 0;
            if (&gate == &row.gates.front() || off < nearest) {
                nearest = off;
                passed = &gate;
            }
        }
        // Sorting pointers leaves the row itself untouched, so `passed` still points at the right
        // gate.
        std::vector<const GateView*> leftToRight;
        for (const GateView& gate : row.gates) leftToRight.push_back(&gate);
        std::sort(leftToRight.begin(), leftToRight.end(), [](const GateView* a, const GateView* b) { return a->xMin < b->xMin; });
        // If no number is shown in this frame, `after` repeats `before`.
        GatePass pass{passed->label, {}, _armyLastFrame, frame.army.value_or(_armyLastFrame)};
        for (const GateView* gate : leftToRight) pass.offered.push_back(gate->label);
        _current.gates.push_back(pass);
    }
    _rowsLastFrame = view.gateRows;
}

}  // namespace app
