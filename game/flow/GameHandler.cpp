#include "game/flow/GameHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "game/flow/LevelRewardManager.h"
#include "game/persistence/DataPersistenceManager.h"

namespace game {

void GameHandler::Awake() {
    Singleton<GameHandler>::Awake();
    LoadProgress();
}

void GameHandler::LoadProgress() {
    currentRoundIndex = DataPersistenceManager::LoadRound();
    currentLevelIndex = DataPersistenceManager::LoadLevelFromRound();
}

void GameHandler::InitializeRound() {
    if (AllRoundsComplete()) {
        engine::Log::Info("Game Completed!");
        // Replaying the very last level beats an empty world; the saved indices stay as won.
        if (!roundsData.empty()) BuildTrackFor(LastLevel());
        return;
    }
    OnInitializeRoundEvent.Invoke(currentLevelIndex);
    InitializeLevel();
}

void GameHandler::InitializeLevel() {
    const Round& round = GiveRound();
    if (currentLevelIndex < int(round.levelsInRound.size())) {
        BuildTrackFor(round.levelsInRound[size_t(currentLevelIndex)]);
        return;
    }
    // A stale saved index moves on to the next round; this correction is saved with the next win.
    currentRoundIndex += 1;
    currentLevelIndex = 0;
    InitializeRound();
}

void GameHandler::BuildTrackFor(const Level& level) {
    const auto& tracks = level.hasBoss ? levelsWithBoss : levelsWithoutBoss;
    if (tracks.empty()) {
        engine::Log::Error(std::string("GameHandler: no track is listed in ") +
                           (level.hasBoss ? "levelsWithBoss" : "levelsWithoutBoss"));
        return;
    }
    const engine::Ref<engine::SceneObject>& pick = tracks[size_t(engine::Random::Range(0, int(tracks.size())))];
    if (const engine::SceneObject* trackTemplate = pick.Get()) InitializeTrack(*trackTemplate);
}

void GameHandler::InitializeTrack(const engine::SceneObject& trackTemplate) {
    if (engine::SceneObject* old = trackRef.Get()) engine::Destroy(*old);
    trackRef = engine::Ref<engine::SceneObject>(engine::Instantiate(trackTemplate));
    // Runs and balance reports read which track a level was played on from this line.
    engine::Log::Info("track: " + trackTemplate.Name() + " for round " + std::to_string(currentRoundIndex + 1) +
                      ", level " + std::to_string(currentLevelIndex + 1));
    CheckCondition();
}

void GameHandler::CheckCondition() {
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
    // Replays after the last round change nothing: there is no level after the last one.
    if (!AllRoundsComplete()) currentLevelIndex += 1;
    if (!AllRoundsComplete() && currentLevelIndex >= int(GiveRound().levelsInRound.size())) {
        currentRoundIndex += 1;
        currentLevelIndex = 0;
    }
    DataPersistenceManager::SaveRound(currentRoundIndex);
    DataPersistenceManager::SaveLevelToRound(currentLevelIndex);
}

const Level& GameHandler::GiveLevel() const {
    static const Level kNoLevel;  // a scene without rounds has nothing better to offer
    if (roundsData.empty()) return kNoLevel;
    if (AllRoundsComplete()) return LastLevel();
    const Round& round = GiveRound();
    const size_t index = size_t(currentLevelIndex);
    return index < round.levelsInRound.size() ? round.levelsInRound[index] : round.levelsInRound.back();
}

const Round& GameHandler::GiveRound() const {
    const size_t index = AllRoundsComplete() ? roundsData.size() - 1 : size_t(currentRoundIndex);
    return *roundsData[index];
}

const Level& GameHandler::LastLevel() const { return roundsData.back()->levelsInRound.back(); }

}  // namespace game
