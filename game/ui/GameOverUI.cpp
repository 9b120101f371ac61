#include "game/ui/GameOverUI.h"

#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/flow/GameHandler.h"
#include "game/flow/GameManager.h"
#include "game/monetization/Sdk.h"
#include "game/ui/ButtonScaleAnimation.h"
#include "game/ui/SoundManager.h"

namespace game {
namespace {
constexpr const char* kRevealCall = "DelayShowClaimButton";
constexpr const char* kVideoRewardCall = "RewardOnWatching_AdCompletion";

ButtonScaleAnimation* PulseOf(engine::Button* button) {
    return button ? button->Owner().GetComponent<ButtonScaleAnimation>() : nullptr;
}
}  // namespace

void GameOverUI::Start() {
    if (engine::Button* home = homeBtn.Get()) home->onClick.AddListener(this, [this] { Hide(); });
    if (engine::Button* video = watchAdsBtn.Get())
        video->onClick.AddListener(this, [this] { HandleWathchAdsButtonPress(); });
}

void GameOverUI::OnDestroy() {
    if (engine::Button* home = homeBtn.Get()) home->onClick.RemoveListener(this);
    if (engine::Button* video = watchAdsBtn.Get()) video->onClick.RemoveListener(this);
}

void GameOverUI::Show() {
    LoadView();
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayOver();
}

void GameOverUI::LoadView() {
    if (engine::Button* home = homeBtn.Get()) home->Owner().SetActive(false);
    Invoke(kRevealCall, kClaimRevealSeconds, [this] {
        if (engine::Button* home = homeBtn.Get()) home->Owner().SetActive(true);
    });
    GameHandler* handler = GameHandler::Instance();
    GameManager* manager = GameManager::Instance();
    if (!handler || !manager)
        engine::Log::Error("GameOverUI on \"" + Owner().Name() + "\": no GameHandler or GameManager in the scene; the reward is 0");
    _reward.Offer("GameOverUI on \"" + Owner().Name() + "\"", handler && manager ? handler->GiveLevel().reward : 0,
                  EndPageReward::kDefeatShare, handler && manager ? manager->Coin : 0);
    if (engine::TextLabel* text = rewardText.Get()) text->SetText(CurrencyManager::Convert(_reward.Value()));
    if (engine::TextLabel* text = adRewardText.Get()) text->SetText(CurrencyManager::Convert(_reward.VideoValue()));
    if (engine::Button* video = watchAdsBtn.Get()) {
        video->Owner().SetActive(true);
        video->Owner().Node().SetLocalScale(glm::vec3(1));
        if (ButtonScaleAnimation* pulse = PulseOf(video)) pulse->ApplyAnimation();
    }
}

void GameOverUI::HandleWathchAdsButtonPress() {
    if (_reward.Paid()) return;
    const uint64_t request = ++_videoRequest;
    const engine::Ref<GameOverUI> self(this);
    Sdk::showVideo([self, request](AdState state) {
        if (GameOverUI* page = self.Get()) page->OnVideoResult(request, state);
    });
}

void GameOverUI::OnVideoResult(uint64_t request, AdState state) {
    if (request != _videoRequest || state != AdState::SUCC || _reward.Paid()) return;
    engine::Log::Info("ShowVideo Succ");
    Invoke(kVideoRewardCall, kVideoRewardDelaySeconds, [this] { RewardOnWatching_AdCompletion(); });
}

void GameOverUI::RewardOnWatching_AdCompletion() {
    _reward.MultiplyForVideo();
    if (engine::Button* video = watchAdsBtn.Get()) video->Owner().SetActive(false);
    Hide();
}

void GameOverUI::Hide() {
    // A double press, or a claim racing a video's reward, pays once and moves on once.
    if (_reward.Paid()) return;
    if (ButtonScaleAnimation* pulse = PulseOf(watchAdsBtn.Get())) pulse->Cancel();
    _reward.Pay();
    CancelInvoke(kVideoRewardCall);
    if (GameManager* manager = GameManager::Instance()) manager->AdvanceToReloadLevel();
    CancelInvoke(kRevealCall);
    EventDispatcherExtension::PostEvent(this, EventID::ShowMainMenuEvent);
}

}  // namespace game
