#pragma once
// GameManager: the state of the current run and the moments that start, win, lose and leave it.
// It tells the screens what to show through the event dispatcher and never checks the state it
// is in: each operation sets its state and runs its steps whenever it is called. The buttons of
// the screens reach it through designer-wired operations.

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/EventID.h"
#include "game/core/Singleton.h"
#include "game/flow/GameState.h"

namespace game {

class PlayerController;

class GameManager : public Singleton<GameManager> {
public:
    static constexpr float kVictoryPageDelay = 1.0f;

    GameState ActiveState = GameState::None;
    float Coin = 0;  // collected in this run; reset when the game moves on
    engine::Ref<PlayerController> playerRef;
    EventID eventID = EventID::None;  // posted by DelayPostEvent

    static void Reflect(engine::TypeBuilder<GameManager>& t);

    void InitializeGame();
    void StartGame();
    void PlayingGame();
    void GameWon();
    void GameOver();
    void AdvanceToNextLevel();
    void AdvanceToReloadLevel();
    void DelayPostEvent();

    bool IsPlaying() const { return ActiveState == GameState::Playing; }

protected:
    void Start() override;

private:
    void SetState(GameState state);
};

}  // namespace game
