/*
 * Turns saved progress into a playable track and moves that progress on after a win. Awake loads
 * the round and level indices; InitializeRound brings them into range, tells its listeners and
 * goes through InitializeLevel and BuildTrackFor to a single track instance held in trackRef.
 * LevelWon advances and saves the indices but builds nothing, so the next track waits for another
 * initialize call. A round index equal to the number of rounds stands for the completed game,
 * which replays the last level.
 */
#include "game/flow/GameHandler.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "game/enemies/BossSpawnManager.h"
#include "game/enemies/PortalSpawnManager.h"
#include "game/enemies/RocketSpawnManager.h"
#include "game/flow/ChosenTrack.h"
#include "game/flow/FinalMissionDirector.h"
#include "game/flow/LevelRewardManager.h"
#include "game/persistence/DataPersistenceManager.h"

namespace game {

namespace {

// Empty when the track's final area runs the battle of its list's levels.
std::string FinalBattleProblem(const engine::SceneObject& track, bool boss) {
    const auto* director = track.GetComponentInChildren<FinalMissionDirector>(true);
    if (!director) return "has no FinalMissionDirector";
    // An unwired spawnSystem gives null here, and a dynamic_cast of null is null, so it is
    // reported in the same words as a manager of the wrong type.
    const EntitySpawnManager* manager = director->spawnSystem.Get();
    if (boss)
        return dynamic_cast<const BossSpawnManager*>(manager)
                   ? std::string()
                   : "its final area's spawnSystem is not a BossSpawnManager, so its boss battle makes no boss";
    if (!dynamic_cast<const PortalSpawnManager*>(manager))
        return "its final area's spawnSystem is not a PortalSpawnManager, so its monster battle opens no portals";
    // Checked for monster levels only: their battle ends by telling the battle hub, and it is the
    // rocket run started from there that wins. A boss level is won by the boss's death.
    if (!track.GetComponentInChildren<RocketSpawnManager>(true))
        return "has no RocketSpawnManager, so its monster battle is never won";
    return {};
}

}  // namespace

std::string GameHandler::ValidateLinks() const {
    const auto check = [](const std::vector<engine::Ref<engine::SceneObject>>& tracks, bool boss,
                          const std::string& listName) -> std::string {
        // Stops at the first track with a problem and names its place, such as levelsWithBoss[2].
        // Entries that resolve to no object are passed over.
        for (size_t i = 0; i < tracks.size(); ++i)
            if (const engine::SceneObject* track = tracks[i].Get())
                if (const std::string problem = FinalBattleProblem(*track, boss); !problem.empty())
                    return listName + "[" + std::to_string(i) + "]: \"" + track->Name() + "\" " + problem;
        return {};
    };
    for (const bool boss : {false, true})
        if (std::string problem = check(boss ? levelsWithBoss : levelsWithoutBoss, boss,
                                        boss ? "levelsWithBoss" : "levelsWithoutBoss");
            !problem.empty())
            return problem;
    for (size_t r = 0; r < roundsData.size(); ++r) {
        const Round* round = roundsData[r].Get();
        if (!round) continue;
        // The trailing dot lets the list name follow directly, as in roundsData[1]
        // (path).tracksWithBoss[0].
        const std::string place = "roundsData[" + std::to_string(r) + "] (" + round->Path() + ").";
        for (const bool boss : {false, true})
            if (std::string problem = check(boss ? round->tracksWithBoss : round->tracksWithoutBoss, boss,
                                            place + (boss ? "tracksWithBoss" : "tracksWithoutBoss"));
                !problem.empty())
                return problem;
    }
    return {};
}

void GameHandler::Awake() {
    Singleton<GameHandler>::Awake();
    LoadProgress();
}

void GameHandler::LoadProgress() {
    currentRoundIndex = DataPersistenceManager::LoadRound();
    currentLevelIndex = DataPersistenceManager::LoadLevelFromRound();
}

void GameHandler::KeepIndicesInRange() {
    // The indices come from saved data, which may hold anything; each is checked before it
    // selects a round or a level.
    const int rounds = int(roundsData.size());
    if (currentRoundIndex < 0 || currentLevelIndex < 0) {
        engine::Log::Warning("GameHandler: round " + std::to_string(currentRoundIndex) + ", level " +
                             std::to_string(currentLevelIndex) + " (saved data \"" +
                             std::string(DataPersistenceManager::PROGRESS_DATA) +
                             "\") is below the first; playing from there");
        currentRoundIndex = std::max(currentRoundIndex, 0);
        currentLevelIndex = std::max(currentLevelIndex, 0);
    }
    // An index equal to rounds is left alone because it means the completed game. With 3 rounds, 3
    // stays and 5 becomes 3 with level 0.
    if (currentRoundIndex > rounds) {
        engine::Log::Warning("GameHandler: round " + std::to_string(currentRoundIndex) + " (saved data \"" +
                             std::string(DataPersistenceManager::PROGRESS_DATA) + "\") is beyond the last of " +
                             std::to_string(rounds) + " round(s); playing the completed game");
        currentRoundIndex = rounds;
        currentLevelIndex = 0;
    }
    // The level check below needs a round that is really being played; for the completed game
    // GiveRound would return the last round instead.
    if (AllRoundsComplete()) return;
    const int levels = int(GiveRound().levelsInRound.size());
    // With 5 levels, a saved 7 becomes 4. A round without levels keeps its index, and
    // InitializeLevel then skips that round.
    if (levels > 0 && currentLevelIndex >= levels) {
        engine::Log::Warning("GameHandler: level " + std::to_string(currentLevelIndex) + " (saved data \"" +
                             std::string(DataPersistenceManager::PROGRESS_DATA) + "\") is beyond the last of " +
                             std::to_string(levels) + " level(s) of round " + std::to_string(currentRoundIndex + 1) +
                             "; playing its last level");
        currentLevelIndex = levels - 1;
    }
}

void GameHandler::InitializeRound() {
    KeepIndicesInRange();
    if (AllRoundsComplete()) {
        engine::Log::Info("Game Completed!");
        // Replaying the very last level beats an empty world; the saved indices stay as won.
        if (!roundsData.empty()) BuildTrackFor(LastLevel());
        return;
    }
    // Listeners run before the new track is built, so when the event fires trackRef still refers
    // to the previous track, if there was one.
    OnInitializeRoundEvent.Invoke(currentLevelIndex);
    InitializeLevel();
}

void GameHandler::InitializeLevel() {
    KeepIndicesInRange();
    if (roundsData.empty()) return;
    const Round& round = GiveRound();
    if (currentLevelIndex < int(round.levelsInRound.size())) {
        BuildTrackFor(round.levelsInRound[size_t(currentLevelIndex)]);
        return;
    }
    // Only a round with no levels gets here (a saved index beyond a round is clamped above); it
    // moves on to the next round, and this correction is saved with the next win.
    currentRoundIndex += 1;
    currentLevelIndex = 0;
    // The recursion ends because each pass raises the round index, until a round has levels or the
    // game counts as completed. OnInitializeRoundEvent fires again for each further round entered
    // this way.
    InitializeRound();
}

void GameHandler::BuildTrackFor(const Level& level) {
    const Round& round = GiveRound();
    // A round's own list wins over the shared one, which serves only when the round's list for
    // this kind of level is empty. In the completed game GiveRound returns the last round, so the
    // replay uses that round's tracks.
    const auto& ownTracks = level.hasBoss ? round.tracksWithBoss : round.tracksWithoutBoss;
    const auto& tracks = !ownTracks.empty() ? ownTracks : level.hasBoss ? levelsWithBoss : levelsWithoutBoss;
    if (tracks.empty()) {
        engine::Log::Error(std::string("GameHandler: no track is listed in ") +
                           (level.hasBoss ? "levelsWithBoss" : "levelsWithoutBoss"));
        return;
    }
    // The history of shown tracks covers one round only, so a new round may open with the track
    // that closed the one before. The completed game has its own index and therefore also starts
    // with an empty history.
    if (_shownInRound != currentRoundIndex) {
        _shownInRound = currentRoundIndex;
        _shown.clear();
    }
    // The draw happens even when a designer chose the track, so the random numbers after it
    // stay those of the level's own run.
    const engine::SceneObject* pick = PickTrack(tracks);
    if (const ChosenTrack* chosen = engine::FindCurrentService<ChosenTrack>())
        if (const engine::SceneObject* trackTemplate = chosen->track.Get()) {
            // This path leaves _shown as it was, so a chosen track does not count as shown.
            InitializeTrack(*trackTemplate);
            return;
        }
    if (pick) {
        _shown.push_back(pick);
        InitializeTrack(*pick);
    }
}

// Prefers tracks not yet shown this round, then any but the last one shown, then the whole list.
// With A, B and C, the third level gets the one left over; if that was C, the fourth draws from A
// and B. A list holding a single track repeats it. The list must not be empty.
const engine::SceneObject* GameHandler::PickTrack(const std::vector<engine::Ref<engine::SceneObject>>& tracks) {
    const auto shown = [this](const engine::SceneObject* track) {
        return std::find(_shown.begin(), _shown.end(), track) != _shown.end();
    };
    const engine::SceneObject* last = _shown.empty() ? nullptr : _shown.back();
    std::vector<const engine::SceneObject*> fresh, notLast, all;
    for (const engine::Ref<engine::SceneObject>& entry : tracks) {
        const engine::SceneObject* track = entry.Get();
        all.push_back(track);
        if (track != last) notLast.push_back(track);
        if (!shown(track)) fresh.push_back(track);
    }
    const auto& from = !fresh.empty() ? fresh : !notLast.empty() ? notLast : all;
    // Exactly one number is drawn whichever pool is used. A track listed twice is in the pool
    // twice and so comes up twice as often.
    return from[size_t(engine::Random::Range(0, int(from.size())))];
}

void GameHandler::InitializeTrack(const engine::SceneObject& trackTemplate) {
    // The old instance goes before the new one is made, and trackRef is the only hold on it kept
    // here. The template itself is left untouched.
    if (engine::SceneObject* old = trackRef.Get()) engine::Destroy(*old);
    trackRef = engine::Ref<engine::SceneObject>(engine::Instantiate(trackTemplate));
    // Runs and balance reports read which track a level was played on from this line.
    engine::Log::Info("track: " + trackTemplate.Name() + " for round " + std::to_string(int64_t(currentRoundIndex) + 1) +
                      ", level " + std::to_string(int64_t(currentLevelIndex) + 1));
    CheckCondition();
}

void GameHandler::CheckCondition() {
    // Indices count from 0, so this is the fifth level: that of the second round gives 10, of the
    // fourth 20 and of the sixth 30, which equals the levels counted so far when each round has
    // five. It runs as the track is built, not when the level is won.
    if (currentLevelIndex != 4) return;
    int milestone = 0;
    switch (currentRoundIndex) {
        case 1: milestone = 10; break;
        case 3: milestone = 20; break;
        case 5: milestone = 30; break;
        default: return;
    }
    if (LevelRewardManager* rewards = LevelRewardManager::Instance())
        rewards->CheckConditionsForLevelCompletionHandling(milestone);
}

void GameHandler::LevelWon() {
    // Ranges are restored before counting up, so a stray saved index cannot push the win further
    // out.
    KeepIndicesInRange();
    // Replays after the last round change nothing: there is no level after the last one.
    if (!AllRoundsComplete()) currentLevelIndex += 1;
    // Winning level 4 of a five-level round 0 gives level 5, which becomes round 1, level 0. After
    // the last round the index reaches the number of rounds, which marks the game as completed.
    if (!AllRoundsComplete() && currentLevelIndex >= int(GiveRound().levelsInRound.size())) {
        currentRoundIndex += 1;
        currentLevelIndex = 0;
    }
    // The batch needs a name: it has to live to the end of the function to span both saves, while
    // an unnamed temporary would be gone after its own statement.
    const DataPersistenceManager::SaveBatch position;  // never a new round with the old level
    DataPersistenceManager::SaveRound(currentRoundIndex);
    DataPersistenceManager::SaveLevelToRound(currentLevelIndex);
}

const Level& GameHandler::GiveLevel() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const Level kNoLevel;  // a scene without rounds has nothing better to offer
    if (roundsData.empty()) return kNoLevel;
    if (AllRoundsComplete()) return LastLevel();
    const Round& round = GiveRound();
    if (round.levelsInRound.empty()) return kNoLevel;
    const size_t last = round.levelsInRound.size() - 1;
    // Being const, this does not correct the indices; it reads the nearest level instead. In a
    // five-level round, -1 reads level 0 and 9 reads level 4.
    return round.levelsInRound[std::min(size_t(std::max(currentLevelIndex, 0)), last)];
}

const Round& GameHandler::GiveRound() const {
    // Callers check for an empty list; an index out of range reads the nearest round.
    const size_t last = roundsData.size() - 1;
    // The max must come before the cast, since a negative int turned into size_t becomes a huge
    // index. With 3 rounds, -2 reads round 0 and the completed game's 3 reads round 2.
    return *roundsData[std::min(size_t(std::max(currentRoundIndex, 0)), last)];
}

const Level& GameHandler::LastLevel() const { return roundsData.back()->levelsInRound.back(); }

void GameHandler::Reflect(engine::TypeBuilder<GameHandler>& t) {
    // Content supplies the lists only; the indices come from saved data and are not reflected
    // here.
    t.Field("roundsData", &GameHandler::roundsData)
        .Field("levelsWithoutBoss", &GameHandler::levelsWithoutBoss).Carrying<LevelDirector>()
        .Field("levelsWithBoss", &GameHandler::levelsWithBoss).Carrying<LevelDirector>();
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::GameHandler>;
