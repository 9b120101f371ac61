#pragma once
// EndPageUI: what the two end pages share. Each showing offers a share of a level's reward
// plus the run's coins (and five times that for a rewarded video), pulses the video button and
// reveals the claim button after 3 s. The claim (Hide) pays once, at once, and then runs the
// page's own steps behind the scene's ScreenCover (at once when it has none); a completed video
// pays the five-fold reward the same way.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/monetization/AdState.h"
#include "game/ui/EndPageReward.h"

namespace game {

class EndPageUI : public engine::Behaviour {
public:
    static constexpr float kClaimRevealSeconds = 3.0f;
    static constexpr float kVideoRewardDelaySeconds = 0.08f;

    engine::Ref<engine::TextLabel> rewardText;
    engine::Ref<engine::TextLabel> adRewardText;
    engine::Ref<engine::Button> homeBtn;
    engine::Ref<engine::Button> watchAdsBtn;  // carries a ButtonScaleAnimation

    static void Reflect(engine::TypeBuilder<EndPageUI>& t);

    void LoadView();
    // The claim: pays the reward once, replays the level, back to the main menu.
    void Hide();
    void HandleWathchAdsButtonPress();
    float Reward() const { return _reward.Value(); }

protected:
    void Start() override;
    void OnDestroy() override;

    // The part of GameHandler.GiveLevel()'s reward this page offers.
    virtual float LevelShare() const = 0;
    // The page's steps after the payment, in order; CancelReveal is among them.
    virtual void AfterPayment() = 0;
    void StopPulse();
    void CancelReveal();
    EndPageReward& Offer() { return _reward; }

private:
    void OnVideoResult(uint64_t request, AdState state);
    void RewardOnWatching_AdCompletion();

    EndPageReward _reward;
    uint64_t _videoRequest = 0;  // answers to an older request are ignored
};

}  // namespace game
