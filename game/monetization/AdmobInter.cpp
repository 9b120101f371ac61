/*
 * Cycles a single interstitial through load, show and reload. Start requests the first ad,
 * OnLoaded stores it and hooks its events, and a close or a failed show requests the next, so an
 * ad is normally waiting before it is asked for. The caller's close callback is parked in
 * actionClose between ShowAd and the event that ends the show. SDK reports reach the component
 * through OnMainThreadFor, so this state is changed on the main thread.
 */
#include "game/monetization/AdmobInter.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/monetization/AdEventLogs.h"
#include "game/monetization/AdUnitFields.h"

namespace game {

// Chosen in Awake because Start already loads with it.
void AdmobInter::Awake() { Ad_Unit = AdUnitFields::Choose(isTest, _idtest, _adUnitIdAndroid); }

void AdmobInter::Start() { LoadInterstitialAd(); }

void AdmobInter::OnDestroy() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

std::string AdmobInter::Validate() const {
    return AdUnitFields::EmptyField({{"_idtest", &_idtest},
                                     {"_adUnitIdAndroid", &_adUnitIdAndroid},
                                     {"_adUnitIdIos", &_adUnitIdIos},
                                     {"targetingKeyword", &targetingKeyword}});
}

void AdmobInter::LoadInterstitialAd() {
    // The held ad goes before the request is sent, so CheckCanShow is false until the new one
    // lands.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    engine::Log::Info("Loading the interstitial ad.");
    engine::AdRequest request;
    request.AddKeyword(targetingKeyword);
    engine::InterstitialAd::Load(
        Ad_Unit, request,
        OnMainThreadFor<engine::InterstitialAd::LoadCallback>(
            *this, [](AdmobInter& self, std::shared_ptr<engine::InterstitialAd> ad,
                      const std::optional<engine::AdError>& error) { self.OnLoaded(std::move(ad), error); }));
}

void AdmobInter::OnLoaded(std::shared_ptr<engine::InterstitialAd> ad, const std::optional<engine::AdError>& error) {
    // The pointer is tested as well, since a report with neither error nor ad would otherwise be
    // dereferenced below. Returning here ends the cycle until LoadInterstitialAd is called again.
    if (error || !ad) {
        engine::Log::Error("interstitial ad failed to load an ad with error : " + AdEventLogs::Text(error));
        return;
    }
    engine::Log::Info("Interstitial ad loaded with response : " + AdEventLogs::ResponseText(ad.get()));
    // Two loads in flight land one after the other; the component keeps only the newest ad.
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = std::move(ad);
    // Goes through the member, because `ad` is empty after the move. Handlers belong to one ad, so
    // each newly loaded ad needs its own.
    RegisterEventHandlers(*interstitialAd);
}

bool AdmobInter::CheckCanShow() const { return interstitialAd && interstitialAd->CanShowAd(); }

void AdmobInter::ShowAd(const std::string& /*place*/, std::function<void()> onClose) {
    if (!CheckCanShow()) {
        engine::Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    // Stored only once the ad is known to be showable, so a refused call leaves the previous
    // callback untouched, and set before Show so that the close event finds it.
    actionClose = std::move(onClose);
    engine::Log::Info("Showing interstitial ad.");
    interstitialAd->Show();
}

void AdmobInter::RegisterEventHandlers(engine::InterstitialAd& ad) {
    using engine::AdEvent;
    AdEventLogs::Attach(ad, *this, "Interstitial ad");
    ad.OnClosedEvent.Subscribe(this, OnMainThreadFor<AdEvent<>::Function>(*this, [](AdmobInter& self) { self.OnClosed(); }));
    ad.OnFailedToOpenEvent.Subscribe(
        this, OnMainThreadFor<AdEvent<engine::AdError>::Function>(
                  *this, [](AdmobInter& self, const engine::AdError& error) { self.OnFailedToOpen(error); }));
}

void AdmobInter::OnClosed() {
    engine::Log::Info("Interstitial ad full screen content closed.");
    // Reloading destroys the held ad, so it comes before the callback; afterwards it could destroy
    // an ad the callback had just put to use.
    LoadInterstitialAd();
    // Taken before the call: one show closes once, and the callback may show the next ad.
    if (std::function<void()> action = std::exchange(actionClose, nullptr)) action();
}

void AdmobInter::OnFailedToOpen(const engine::AdError& error) {
    engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    actionClose = nullptr;  // never called for this show
    LoadInterstitialAd();
}

void AdmobInter::Reflect(engine::TypeBuilder<AdmobInter>& t) {
    t.Field("isTest", &AdmobInter::isTest)
        .Field("_idtest", &AdmobInter::_idtest)
        .Field("_adUnitIdAndroid", &AdmobInter::_adUnitIdAndroid)
        .Field("_adUnitIdIos", &AdmobInter::_adUnitIdIos)
        .Field("targetingKeyword", &AdmobInter::targetingKeyword);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::AdmobInter>;
