#include "app/ContentReload.h"

#include "app/GameSession.h"
#include "app/LevelJump.h"
#include "app/WindowInput.h"
#include "engine/core/Engine.h"
#include "engine/storage/Settings.h"

namespace app {

namespace {

// Loads the content into a session that is dropped at once. Its errors, or none.
std::vector<std::string> CheckContent(const RunOptions& options) {
    GameSession probe(options, true);
    if (!probe.Load()) return {};
    if (!probe.ContentErrors().empty()) return probe.ContentErrors();
    return {"the content in " + options.contentDir + " could not be loaded (see the log)"};
}

}  // namespace

std::unique_ptr<GameSession> ReloadContent(std::unique_ptr<GameSession>& running, std::unique_ptr<WindowInput>& input,
                                           const RunOptions& options, engine::PlatformClockMode clock,
                                           std::vector<std::string>& errors) {
    // Sessions are made and dropped in turn, so the current engine is always the newest one.
    errors = CheckContent(options);
    engine::Logger& log = running->World().Log();
    if (!errors.empty()) {
        for (const std::string& error : errors) log.Error("watch: content error: " + error);
        log.Warning("watch: playing on with the content loaded before; the next save of a file tries again");
        return nullptr;
    }
    int round = 0, level = 0;
    const bool placed = running->CurrentPlace(round, level);
    const std::string scene = running->ActiveSceneName();
    std::unique_ptr<engine::SettingsStore> saves =
        running->SavesInMemory() ? CopyRecords(engine::Settings::Store()) : nullptr;
    log.Info(placed ? "watch: content reloaded; restarting round " + std::to_string(round) + ", level " +
                          std::to_string(level)
                    : std::string("watch: content reloaded; starting again"));
    input.reset();
    running.reset();

    auto next = std::make_unique<GameSession>(options);
    if (next->Load()) {
        errors = next->ContentErrors();
        errors.insert(errors.begin(), "the content changed again while it was reloaded");
        return nullptr;
    }
    if (placed) next->RestartAt(round, level, std::move(saves));
    // Straight back to the game, past the loading screen: the change shows at once.
    if (placed) next->StartInScene(scene);
    if (next->Prepare(clock)) {
        errors = {"the reloaded content could not be started (see the log)"};
        return nullptr;
    }
    return next;
}

}  // namespace app
