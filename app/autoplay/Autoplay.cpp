/*
 * Joins the built-in player to the recording of its run, one step per frame. AfterFrame gathers
 * log lines, page, track, army, coins and kills into one FrameSeen and hands it to the recorder.
 * When the recorder reports a finished level the report is rewritten with the levels so far, and
 * the player moves last. CheckReportPath is static, so it can run before an Autoplay exists, and
 * it builds its header the same way WriteReport does.
 */
#include "app/autoplay/Autoplay.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "app/autoplay/BalanceReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Logger.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformOptions.h"
#include "game/flow/GameManager.h"
#include "game/persistence/DataPersistenceManager.h"

namespace app {

namespace {

// An ads text that does not parse gives an empty optional, which equals neither policy, so the
// answer is then false.
bool VideosAllowed(const std::string& ads) {
    std::string ignored;
    const std::optional<engine::AdPolicy> policy = engine::ParseAdPolicy(ads, ignored);
    return policy == engine::AdPolicy::Succeed || policy == engine::AdPolicy::Random;
}

// The process's resident memory in KiB, for the log only (it is not the same twice). In
// WebAssembly it is the module's memory: /proc there, if any, is the host's.
long ResidentKiB() {
#if defined(__EMSCRIPTEN__)
    // The builtin counts pages of 64 KiB: 256 pages give 16384.
    return long(__builtin_wasm_memory_size(0) * 64);
#else
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // The page size is brought to KiB first: with pages of 4096 bytes, 500 pages give 2000.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
#endif
}

ReportHeader HeaderOf(const RunOptions& options) { return {options.seed, options.upgrades, options.ads}; }

}  // namespace

// The options are kept by reference and must outlive this object. The player's callback reaches
// _screen through `this`; _screen is declared before _player, so it is built earlier and destroyed
// later.
Autoplay::Autoplay(engine::Engine& world, const RunOptions& options)
    : _world(world),
      _options(options),
      _screen(world),
      _player(engine::InputSystem::Of(world), {options.upgrades, VideosAllowed(options.ads)},
              [this](const ButtonSpot& spot) { return _screen.OnTop(spot); }),
      _tally(world) {}

std::string Autoplay::CheckReportPath(const RunOptions& options) {
    return CheckFileToRewrite(options.report, "the report", BalanceReportText(HeaderOf(options), {}, false));
}

void Autoplay::AfterFrame() {
    FrameSeen frame;
    const std::vector<engine::LogLine>& lines = _world.Log().Captured();
    for (size_t i = _logRead; i < lines.size(); ++i)
        if (lines[i].level == engine::LogLevel::Info) frame.logLines.push_back(lines[i].text);
    // Read lines are let go: a long run would otherwise keep every line it ever logged.
    _world.Log().ClearCapture();
    // The cleared capture fills from index 0 again.
    _logRead = 0;

    const PageView page = _screen.ReadPage();
    // ReadTrack is skipped off the in-game page, and _track may then still hold an older view.
    // That is why frame.track stays null unless this frame's read succeeded.
    const bool trackShown = page.kind == PageKind::InGame && _screen.ReadTrack(_track);
    frame.page = page.kind;
    frame.track = trackShown ? &_track : nullptr;
    frame.army = _screen.ArmyShown();
    // The saved records are the game's to load first; once its manager runs they are loaded.
    if (game::GameManager::HasInstance()) frame.savedCoins = game::DataPersistenceManager::LoadCoin();
    frame.gameTime = _world.Clock().GameTime();
    // Playing() still tells the state after the previous frame, as Observe runs below.
    if (_recorder.Playing() || trackShown) _tally.Watch();
    frame.monstersKilled = _tally.Killed();
    frame.lastUpgradePressed = _player.LastUpgradePressed();

    // True means a record was just appended, so back() has something to return.
    if (_recorder.Observe(frame)) {
        const LevelRecord& level = _recorder.Levels().back();
        _world.Log().Info("autoplay: level " + std::to_string(_recorder.Levels().size()) + " finished (round " +
                          std::to_string(level.round) + ", level " + std::to_string(level.level) + ", " +
                          (level.won ? "won" : "lost") + "), resident memory " + std::to_string(ResidentKiB()) +
                          " KiB");
        WriteReport();
    }
    // Checked after Observe, so the frame that ends the run queues no further moves.
    if (!Done()) _player.Act(page, frame.track, float(_world.Clock().DeltaTime()));
}

bool Autoplay::Done() const {
    // A levels option of 0 or less sets no limit, and the run then ends when the game is
    // completed.
    return _recorder.Completed() || (_options.levels > 0 && int(_recorder.Levels().size()) >= _options.levels);
}

bool Autoplay::WriteReport() {
    // Without a path there is nothing to write, which counts as success.
    if (_options.report.empty()) return true;
    std::string error;
    if (WriteFileWhole(_options.report, BalanceReportText(HeaderOf(_options), _recorder.Levels(), _recorder.Completed()),
                       error))
        return true;
    _world.Log().Error("--report: " + error);
    return false;
}

bool Autoplay::Finish() { return WriteReport(); }

}  // namespace app
