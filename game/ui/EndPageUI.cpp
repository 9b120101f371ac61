#include "game/ui/EndPageUI.h"

#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/core/CurrencyManager.h"
#include "game/flow/GameHandler.h"
#include "game/flow/GameManager.h"
#include "game/monetization/Sdk.h"
#include "game/ui/ButtonScaleAnimation.h"
#include "game/ui/ScreenCover.h"

namespace game {
namespace {
constexpr const char* kRevealCall = "DelayShowClaimButton";
constexpr const char* kVideoRewardCall = "RewardOnWatching_AdCompletion";

ButtonScaleAnimation* PulseOf(engine::Button* button) {
    return button ? button->Owner().GetComponent<ButtonScaleAnimation>() : nullptr;
}
}  // namespace

void EndPageUI::Start() {
    // Keyed by `this`, so that OnDestroy can remove these callbacks before the captured pointer
    // dangles.
    if (engine::Button* home = homeBtn.Get()) home->onClick.AddListener(this, [this] { Hide(); });
    if (engine::Button* video = watchAdsBtn.Get())
        video->onClick.AddListener(this, [this] { HandleWathchAdsButtonPress(); });
}

void EndPageUI::OnDestroy() {
    if (engine::Button* home = homeBtn.Get()) home->onClick.RemoveListener(this);
    if (engine::Button* video = watchAdsBtn.Get()) video->onClick.RemoveListener(this);
}

void EndPageUI::LoadView() {
    if (engine::Button* home = homeBtn.Get()) home->Owner().SetActive(false);
    Invoke(kRevealCall, kClaimRevealSeconds, [this] {
        if (engine::Button* home = homeBtn.Get()) home->Owner().SetActive(true);
    });
    GameHandler* handler = GameHandler::Instance();
    GameManager* manager = GameManager::Instance();
    if (!handler || !manager)
        engine::Log::Error("The end page \"" + Owner().Name() + "\": no GameHandler or GameManager in the scene; the reward is 0");
    // With either manager missing, 0 x share + 0 is still a valid offer: it pays nothing, but Hide
    // still runs AfterPayment.
    _reward.Offer("The end page \"" + Owner().Name() + "\"", handler && manager ? handler->GiveLevel().reward : 0,
                  LevelShare(), handler && manager ? manager->Coin : 0);
    if (engine::TextLabel* text = rewardText.Get()) text->SetText(CurrencyManager::Convert(_reward.Value()));
    if (engine::TextLabel* text = adRewardText.Get()) text->SetText(CurrencyManager::Convert(_reward.VideoValue()));
    if (engine::Button* video = watchAdsBtn.Get()) {
        video->Owner().SetActive(true);
        video->Owner().Node().SetLocalScale(glm::vec3(1));
        if (ButtonScaleAnimation* pulse = PulseOf(video)) pulse->ApplyAnimation();
    }
}

void EndPageUI::HandleWathchAdsButtonPress() {
    if (_reward.Paid()) return;
    // Each accepted press gets a new number: after a second press, request 1 no longer matches and
    // only the answer to 2 counts.
    const uint64_t request = ++_videoRequest;
    const engine::Ref<EndPageUI> self(this);
    Sdk::showVideo([self, request](AdState state) {
        if (EndPageUI* page = self.Get()) page->OnVideoResult(request, state);
    });
}

void EndPageUI::OnVideoResult(uint64_t request, AdState state) {
    if (request != _videoRequest || state != AdState::SUCC || _reward.Paid()) return;
    engine::Log::Info("ShowVideo Succ");
    Invoke(kVideoRewardCall, kVideoRewardDelaySeconds, [this] { RewardOnWatching_AdCompletion(); });
}

void EndPageUI::RewardOnWatching_AdCompletion() {
    // Must come before Hide, which pays and thereby closes the offer to further multiplying.
    _reward.MultiplyForVideo();
    if (engine::Button* video = watchAdsBtn.Get()) video->Owner().SetActive(false);
    Hide();
}

void EndPageUI::Hide() {
    // A double press, or a claim racing a video's reward, pays once and moves on once.
    if (_reward.Paid()) return;
    // Saved before the page goes: a game killed after the claim keeps the coins.
    _reward.Pay();
    CancelInvoke(kVideoRewardCall);
    // The next level is built, the camera cut to the menu and the pages swapped behind the
    // cover: the player never sees the view fly back along the old track.
    const engine::Ref<EndPageUI> self(this);
    ScreenCover::Run([self] {
        if (EndPageUI* page = self.Get()) page->AfterPayment();
    });
}

void EndPageUI::StopPulse() {
    if (ButtonScaleAnimation* pulse = PulseOf(watchAdsBtn.Get())) pulse->Cancel();
}

void EndPageUI::CancelReveal() { CancelInvoke(kRevealCall); }

void EndPageUI::Reflect(engine::TypeBuilder<EndPageUI>& t) {
    t.Field("rewardText", &EndPageUI::rewardText)
        .Field("adRewardText", &EndPageUI::adRewardText)
        .Field("homeBtn", &EndPageUI::homeBtn)
        .Field("watchAdsBtn", &EndPageUI::watchAdsBtn)
        .Operation("Hide", &EndPageUI::Hide);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::EndPageUI>;
