#pragma once
// GameOverUI: the game-over page's screen: 0.35 of the current level's reward plus the run's
// coins; its claim replays the level and returns to the main menu at once.

#include "engine/reflect/TypeBuilderFwd.h"
#include "game/ui/EndPageUI.h"

namespace game {

class GameOverUI : public EndPageUI {
public:
    static void Reflect(engine::TypeBuilder<GameOverUI>& t);

    void Show();

protected:
    float LevelShare() const override { return EndPageReward::kDefeatShare; }
    void AfterPayment() override;
};

}  // namespace game
