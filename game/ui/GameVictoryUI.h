#pragma once
// GameVictoryUI: the victory page's screen: the whole reward of the level the game goes on
// with (the win has already moved the progression; after the very last level that is the
// replayed last level) plus the run's coins, shown in a popup with confetti. Its claim moves
// to the next level and returns to the main menu a quarter of a second later.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/ui/EndPageUI.h"
#include "game/ui/Popup.h"

namespace game {

class GameVictoryUI : public EndPageUI {
public:
    static constexpr float kBackToHomeSeconds = 0.25f;

    engine::Ref<Popup> popup;
    engine::Ref<engine::SceneObject> confetti;

    static void Reflect(engine::TypeBuilder<GameVictoryUI>& t);

    void Show();

protected:
    float LevelShare() const override { return EndPageReward::kVictoryShare; }
    void AfterPayment() override;
};

}  // namespace game
