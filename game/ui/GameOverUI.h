#pragma once
// GameOverUI: the game-over page's screen. Each showing offers 0.35 of the current level's
// reward plus the run's coins (and five times that for a rewarded video), pulses the video
// button and reveals the claim button after 3 s. The claim pays once, replays the level and
// returns to the main menu; a completed video pays the five-fold reward the same way.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/monetization/AdState.h"
#include "game/ui/EndPageReward.h"

namespace game {

class GameOverUI : public engine::Behaviour {
public:
    static constexpr float kClaimRevealSeconds = 3.0f;
    static constexpr float kVideoRewardDelaySeconds = 0.08f;

    engine::Ref<engine::TextLabel> rewardText;
    engine::Ref<engine::TextLabel> adRewardText;
    engine::Ref<engine::Button> homeBtn;
    engine::Ref<engine::Button> watchAdsBtn;  // carries a ButtonScaleAnimation

    static void Reflect(engine::TypeBuilder<GameOverUI>& t) {
        t.Field("rewardText", &GameOverUI::rewardText)
            .Field("adRewardText", &GameOverUI::adRewardText)
            .Field("homeBtn", &GameOverUI::homeBtn)
            .Field("watchAdsBtn", &GameOverUI::watchAdsBtn)
            .Operation("Show", &GameOverUI::Show)
            .Operation("Hide", &GameOverUI::Hide);
    }

    void Show();
    void LoadView();
    // The claim: pays the reward once, replays the level, back to the main menu.
    void Hide();
    void HandleWathchAdsButtonPress();
    float Reward() const { return _reward.Value(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnVideoResult(uint64_t request, AdState state);
    void RewardOnWatching_AdCompletion();

    EndPageReward _reward;
    uint64_t _videoRequest = 0;  // answers to an older request are ignored
};

}  // namespace game
