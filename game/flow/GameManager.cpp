#include "game/flow/GameManager.h"

#include <cstdint>
#include <limits>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Reflect.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PoolHelper.h"
#include "game/flow/CameraManager.h"
#include "game/flow/GameHandler.h"
#include "game/flow/LevelDirector.h"
#include "game/monetization/InterstitialCall.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/squad/PlayerController.h"

namespace game {

void GameManager::SetState(GameState state) {
    ActiveState = state;
    // Autoplay runs and their logs read the run's course from these lines.
    engine::Log::Info(std::string("game state: ") + engine::EnumName(state));
}

void GameManager::Start() {
    if (engine::SceneObject* leader = engine::FindWithTag("Player"))
        playerRef = engine::Ref<PlayerController>(leader->GetComponent<PlayerController>());
    // Covers both a missing tagged object and one without the component, since either leaves
    // playerRef empty.
    if (!playerRef) engine::Log::Error("GameManager: no active object tagged \"Player\" carries a PlayerController");
    InitializeGame();
}

void GameManager::InitializeGame() {
    if (GameHandler* handler = GameHandler::Instance())
        handler->InitializeRound();
    else
        engine::Log::Error("GameManager: the scene has no GameHandler; no track is built");
    // Control stays off while the track waits; PlayingGame turns it on.
    if (PlayerController* player = playerRef.Get()) player->DisableControl();
}

void GameManager::StartGame() {
    SetState(GameState::Start);
    if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateInGameCamera();
    EventDispatcherExtension::PostEvent(this, EventID::ShowInGameUIEvent);
}

void GameManager::PlayingGame() {
    SetState(GameState::Playing);
    GameHandler* handler = GameHandler::Instance();
    if (engine::SceneObject* track = handler ? handler->GiveTrackRef() : nullptr)
        if (LevelDirector* director = track->GetComponent<LevelDirector>()) director->Initialize();
    if (PlayerController* player = playerRef.Get()) player->EnableControl();
}

void GameManager::GameWon() {
    SetState(GameState::Won);
    eventID = EventID::ShowGameVictoryUIEvent;
    if (PlayerController* player = playerRef.Get()) player->Victory();
    {
        // The campaign position and the count of levels won move together.
        const DataPersistenceManager::SaveBatch win;
        if (GameHandler* handler = GameHandler::Instance()) handler->LevelWon();
        // A count that has reached the top of its range stays there rather than wrapping.
        const int32_t won = DataPersistenceManager::LoadLevel();
        DataPersistenceManager::SaveLevel(won < std::numeric_limits<int32_t>::max() ? won + 1 : won);
    }
    Invoke("DelayPostEvent", kVictoryPageDelay, [this] { DelayPostEvent(); });
    ShowInterstitialAd();
}

void GameManager::GameOver() {
    SetState(GameState::Over);
    if (PlayerController* player = playerRef.Get()) player->DisableControl();
    EventDispatcherExtension::PostEvent(this, EventID::ShowGameOverUIEvent);
    ShowInterstitialAd();
}

void GameManager::AdvanceToNextLevel() {
    Coin = 0;
    EventDispatcherExtension::PostEvent(this, EventID::RefreshEvent);
    if (GameHandler* handler = GameHandler::Instance()) handler->InitializeRound();
    if (PlayerController* player = playerRef.Get()) player->Refresh(glm::vec3(0, 0, 0));
    // After the new army is out: what the last level needed beyond it is given back.
    PoolHelper::ReleaseSpares();
}

// Moving on and reloading differ only in GameHandler's indices, which a win has already advanced.
void GameManager::AdvanceToReloadLevel() { AdvanceToNextLevel(); }

void GameManager::DelayPostEvent() { EventDispatcherExtension::PostEvent(this, eventID); }

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Operation("StartGame", &GameManager::StartGame)
        .Operation("PlayingGame", &GameManager::PlayingGame)
        .Operation("GameWon", &GameManager::GameWon)
        .Operation("GameOver", &GameManager::GameOver)
        .Operation("AdvanceToNextLevel", &GameManager::AdvanceToNextLevel)
        .Operation("AdvanceToReloadLevel", &GameManager::AdvanceToReloadLevel);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::GameManager>;
