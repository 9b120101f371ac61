#pragma once
// AdmobReward: the ad network's rewarded video. It loads one ad ahead when it starts and another
// after each one closes or fails to show; a failed load is not retried. ShowRewardedAd keeps
// `complete` and `fail` of the ad it shows: `complete` runs once that ad is closed (whether or
// not the reward callback came first), `fail` if it fails to show. A request that finds no ad
// ready (none loaded, or one still on screen) gets its own `fail` at once and leaves the kept
// ones alone, so every request hears exactly once. Every SDK report is handled on the main
// thread.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/FullScreenAd.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"

namespace game {

class AdmobReward : public engine::Behaviour, public engine::ValidatedFields {
public:
    bool isTest = true;
    std::string _idtest;
    std::string _adUnitIdAndroid;
    std::string _adUnitIdIOS;
    std::function<void()> complete;
    std::function<void()> fail;
    std::shared_ptr<engine::RewardedAd> rewardedAd;  // the loaded ad, or none
    bool isReceivedReward = false;                   // a shown ad owes `complete` when it closes
    std::string Ad_Unit;

    static void Reflect(engine::TypeBuilder<AdmobReward>& t);

    void LoadRewardedAd();
    // `place` names where the game asked from; it is not used.
    void ShowRewardedAd(std::function<void()> onComplete, std::function<void()> onFail, const std::string& place);

    std::string Validate() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLoaded(std::shared_ptr<engine::RewardedAd> ad, const std::optional<engine::AdError>& error);
    void RegisterEventHandlers(engine::RewardedAd& ad);
    void OnClosed();
    void OnFailedToOpen(const engine::AdError& error);
};

}  // namespace game
