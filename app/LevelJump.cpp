/*
 * Turns the requested level and track into a LevelJump checked against the content, then carries
 * it into a world. ResolveLevelJump finds the content's handler and hands each option to its own
 * check, where an empty string means success and anything else is the message to show. Nothing in
 * the world changes until ApplyLevelJump, which writes through the game's own persistence code, so
 * the store meant to receive the records has to be installed first. The two copy functions build
 * in-memory stores that can take those writes in place of the store they read.
 */
#include "app/LevelJump.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneDescription.h"
#include "engine/core/Engine.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SaveDirectory.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/flow/ChosenTrack.h"
#include "game/flow/GameHandler.h"
#include "game/persistence/DataPersistenceManager.h"

namespace app {

namespace {

// Searches scenes by index and the roots of each in order, so the first handler found supplies the
// rounds and tracks for both checks. Null scene entries are skipped.
const game::GameHandler* FindGameHandler(const engine::AssetDatabase& assets) {
    for (int i = 0; i < assets.SceneCount(); ++i)
        if (const engine::SceneDescription* scene = assets.SceneAt(i))
            for (const engine::SceneObject* root : scene->roots)
                if (const auto* handler = root->GetComponentInChildren<game::GameHandler>(true)) return handler;
    return nullptr;
}

// A whole number from 1, or 0.
int PositiveWhole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must consume the whole text, so "3x" gives 0, as does "+3", since from_chars takes
    // no plus sign. The six-character limit also refuses zero-padded text such as "0000005".
    return error == std::errc() && end == text.data() + text.size() && value > 0 && text.size() <= 6 ? value : 0;
}

std::string Range(size_t count) { return count == 1 ? "1" : "1 to " + std::to_string(count); }

std::string CheckLevel(const std::string& text, const game::GameHandler& handler, LevelJump& jump) {
    // "3:5" splits into 3 and 5. Without a colon both numbers keep the 0 they were reset to, and
    // "3:5:1" leaves "5:1" as the level, which does not parse; both end in the format message.
    const size_t colon = text.find(':');
    if (colon != std::string::npos) {
        jump.round = PositiveWhole(std::string_view(text).substr(0, colon));
        jump.level = PositiveWhole(std::string_view(text).substr(colon + 1));
    }
    if (jump.round == 0 || jump.level == 0)
        return "expected ROUND:LEVEL in whole numbers from 1 (like 3:5), got \"" + text + "\"";
    const size_t rounds = handler.roundsData.size();
    if (size_t(jump.round) > rounds)
        return "the content has no round " + std::to_string(jump.round) + " (rounds: " + Range(rounds) + ")";
    // Rounds count from 1 in the option and from 0 in the list. A null entry counts as a round
    // with no levels, so every level in it is refused.
    const game::Round* round = handler.roundsData[size_t(jump.round - 1)].Get();
    const size_t levels = round ? round->levelsInRound.size() : 0;
    if (size_t(jump.level) > levels)
        return "round " + std::to_string(jump.round) + " of the content has no level " + std::to_string(jump.level) +
               " (levels: " + Range(levels) + ")";
    // Levels before the target in its own round, plus all levels of earlier rounds. With rounds of
    // 10 and 12 levels before it, "3:5" gives 4 + 10 + 12 = 26.
    jump.levelsWon = jump.level - 1;
    for (int before = 0; before < jump.round - 1; ++before)
        if (const game::Round* earlier = handler.roundsData[size_t(before)].Get())
            jump.levelsWon += int(earlier->levelsInRound.size());
    return {};
}

// Takes the first track whose name matches exactly, in list order. The names gathered on the way
// serve only the refusal message, and are kept unique because one track can stand in several
// lists.
std::string CheckTrack(const std::string& name, const game::GameHandler& handler, LevelJump& jump) {
    // Every track the content can build: the game's own lists, then each round's.
    std::vector<const std::vector<engine::Ref<engine::SceneObject>>*> lists{&handler.levelsWithoutBoss,
                                                                          &handler.levelsWithBoss};
    for (const engine::Ref<game::Round>& entry : handler.roundsData)
        if (const game::Round* round = entry.Get()) {
            lists.push_back(&round->tracksWithoutBoss);
            lists.push_back(&round->tracksWithBoss);
        }
    std::vector<std::string> names;
    for (const auto* list : lists)
        for (const engine::Ref<engine::SceneObject>& track : *list) {
            const engine::SceneObject* object = track.Get();
            if (!object) continue;
            if (object->Name() == name) {
                jump.track = track;
                return {};
            }
            if (std::find(names.begin(), names.end(), object->Name()) == names.end()) names.push_back(object->Name());
        }
    std::string listed;
    for (const std::string& known : names) listed += (listed.empty() ? "" : ", ") + known;
    return "the content has no track named \"" + name + "\" (tracks: " + (listed.empty() ? "none" : listed) + ")";
}

}  // namespace

// Clears `jump` first, so a reused one keeps nothing from an earlier call. When a message comes
// back, `jump` may already be partly filled and must not be applied.
std::string ResolveLevelJump(const RunOptions& options, const engine::AssetDatabase& assets, LevelJump& jump) {
    jump = {};
    if (!options.JumpsToLevel()) return {};
    const char* option = options.level.empty() ? "--track" : "--level";
    const game::GameHandler* handler = FindGameHandler(assets);
    if (!handler)
        return std::string(option) + ": the content's scenes have no GameHandler, so it has no rounds or tracks";
    // The two options are independent: given together, one sets the place and the other the track,
    // and a level problem is reported before the track is looked at.
    if (!options.level.empty())
        if (std::string problem = CheckLevel(options.level, *handler, jump); !problem.empty())
            return "--level: " + problem;
    if (!options.track.empty())
        if (std::string problem = CheckTrack(options.track, *handler, jump); !problem.empty())
            return "--track: " + problem;
    return {};
}

void ApplyLevelJump(engine::Engine& world, const LevelJump& jump) {
    // A jump with only a track has round 0 and leaves the saved place alone.
    if (jump.round > 0) {
        // The game's own saving writes the records, into the current world's store.
        assert(&engine::Engine::Current() == &world && "ApplyLevelJump: the world must be the current engine");
        // The records count from 0, so "3:5" is saved as round 2 and level 4.
        game::DataPersistenceManager::SaveRound(jump.round - 1);
        game::DataPersistenceManager::SaveLevelToRound(jump.level - 1);
        if (jump.levelsWon >= 0) game::DataPersistenceManager::SaveLevel(jump.levelsWon);
    }
    if (jump.track) world.EmplaceService<game::ChosenTrack>(game::ChosenTrack{jump.track});
}

std::unique_ptr<engine::SettingsStore> CopyRecords(const engine::SettingsStore& from) {
    auto copy = std::make_unique<engine::MemorySettingsStore>();
    for (const std::string_view key :
         {game::DataPersistenceManager::USER_DATA, game::DataPersistenceManager::USER_STAT_DATA,
          game::DataPersistenceManager::PROGRESS_DATA}) {
        const engine::SettingsRead read = from.Read(std::string(key));
        // A key that was not found stays absent from the copy instead of becoming an empty record.
        if (read.status == engine::SettingsRead::Status::Found) copy->SetString(std::string(key), read.value);
    }
    return copy;
}

std::unique_ptr<engine::SettingsStore> CopyOfPlayersSave(engine::Logger& log) {
    const std::filesystem::path directory = engine::DefaultSaveDirectory();
    // With an error code the file check does not throw; a path that cannot be examined counts as
    // no save and leads to the empty store below.
    std::error_code error;
    // Opening a folder that has no database would make one.
    if (std::filesystem::is_regular_file(directory / "settings.db", error))
        if (auto store = engine::SqliteSettingsStore::Open(directory, log)) return CopyRecords(*store);
    return std::make_unique<engine::MemorySettingsStore>();
}

}  // namespace app
