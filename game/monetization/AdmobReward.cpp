/*
 * Keeps one rewarded ad cycling through load, show and reload. Awake picks the unit id, Start
 * requests the first ad, and OnLoaded stores it and attaches the handlers that later lead to
 * OnClosed or OnFailedToOpen, which both request the next ad. ShowRewardedAd parks the caller's
 * callbacks in members, and isReceivedReward tells OnClosed whether one is still owed.
 */
#include "game/monetization/AdmobReward.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/reflect/Reflect.h"
#include "game/monetization/AdEventLogs.h"
#include "game/monetization/AdUnitFields.h"

namespace game {

// Chosen once, before Start makes the first load, because LoadRewardedAd passes Ad_Unit to the
// SDK. Changing isTest later does not change the unit.
void AdmobReward::Awake() { Ad_Unit = AdUnitFields::Choose(isTest, _idtest, _adUnitIdAndroid); }

void AdmobReward::Start() { LoadRewardedAd(); }

void AdmobReward::OnDestroy() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
}

std::string AdmobReward::Validate() const {
    return AdUnitFields::EmptyField(
        {{"_idtest", &_idtest}, {"_adUnitIdAndroid", &_adUnitIdAndroid}, {"_adUnitIdIOS", &_adUnitIdIOS}});
}

void AdmobReward::LoadRewardedAd() {
    // The held ad is released before the new request, so until OnLoaded stores a replacement,
    // ShowRewardedAd takes its refusal path.
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    engine::Log::Info("Loading the rewarded ad.");
    engine::RewardedAd::Load(Ad_Unit, engine::AdRequest{},
                             OnMainThreadFor<engine::RewardedAd::LoadCallback>(
                                 *this, [](AdmobReward& self, std::shared_ptr<engine::RewardedAd> ad,
                                           const std::optional<engine::AdError>& error) {
                                     self.OnLoaded(std::move(ad), error);
                                 }));
}

void AdmobReward::OnLoaded(std::shared_ptr<engine::RewardedAd> ad, const std::optional<engine::AdError>& error) {
    // A missing ad counts as a failure even without an error. rewardedAd is left as it was, which
    // is empty unless an overlapping load has already filled it.
    if (error || !ad) {
        engine::Log::Error("Rewarded ad failed to load an ad with error : " + AdEventLogs::Text(error));
        return;
    }
    engine::Log::Info("Rewarded ad loaded with response : " + AdEventLogs::ResponseText(ad.get()));
    if (rewardedAd) rewardedAd->Destroy();  // a second load in flight: keep the newest
    rewardedAd = std::move(ad);
    // Handlers belong to one ad object, so each stored ad needs its own set; without them its
    // close would neither run `complete` nor load the next ad.
    RegisterEventHandlers(*rewardedAd);
}

void AdmobReward::ShowRewardedAd(std::function<void()> onComplete, std::function<void()> onFail,
                                 const std::string& /*place*/) {
    if (!rewardedAd || !rewardedAd->CanShowAd()) {
        // Refused: this request's own fail. The callbacks kept for an ad still on screen stay
        // its own, or its close would answer this request a second time and its own never.
        if (onFail) onFail();
        return;
    }
    // Callbacks and flag are set before Show, so they are in place whenever the ad reports its
    // close or failure.
    complete = std::move(onComplete);
    fail = std::move(onFail);
    // Set when the show is requested, not when the reward arrives: the reward callback below only
    // writes to the log.
    isReceivedReward = true;
    rewardedAd->Show(OnMainThreadFor<std::function<void(engine::Reward)>>(
        *this, [](AdmobReward&, const engine::Reward& reward) {
            engine::Log::Info("Rewarded ad rewarded the user. Type: " + reward.type +
                              ", amount: " + engine::FormatDouble(reward.amount) + ".");
        }));
}

void AdmobReward::RegisterEventHandlers(engine::RewardedAd& ad) {
    using engine::AdEvent;
    AdEventLogs::Attach(ad, *this, "Rewarded ad");
    ad.OnClosedEvent.Subscribe(this, OnMainThreadFor<AdEvent<>::Function>(*this, [](AdmobReward& self) { self.OnClosed(); }));
    ad.OnFailedToOpenEvent.Subscribe(
        this, OnMainThreadFor<AdEvent<engine::AdError>::Function>(
                  *this, [](AdmobReward& self, const engine::AdError& error) { self.OnFailedToOpen(error); }));
}

void AdmobReward::OnClosed() {
    engine::Log::Info("Rewarded ad full screen content closed.");
    if (isReceivedReward) {
        isReceivedReward = false;  // before the call, which may show the next ad
        if (complete) complete();
    }
    LoadRewardedAd();
}

void AdmobReward::OnFailedToOpen(const engine::AdError& error) {
    engine::Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
    isReceivedReward = false;  // this show owes no `complete`
    // Dropping the failed ad before `fail` runs means that a new request made inside `fail` cannot
    // reach it.
    LoadRewardedAd();
    if (fail) fail();
}

void AdmobReward::Reflect(engine::TypeBuilder<AdmobReward>& t) {
    t.Field("isTest", &AdmobReward::isTest)
        .Field("_idtest", &AdmobReward::_idtest)
        .Field("_adUnitIdAndroid", &AdmobReward::_adUnitIdAndroid)
        .Field("_adUnitIdIOS", &AdmobReward::_adUnitIdIOS);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::AdmobReward>;
