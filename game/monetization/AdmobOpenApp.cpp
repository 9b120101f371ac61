/*
 * Keeps one app open ad in stock and shows it when the app returns to the foreground. LoadAd
 * requests an ad, OnLoaded stores it with an expiry time, and the app state event shows it if it
 * is still available; closing or failing to open requests the next one. Awake does not load: the
 * first request has to come from outside, as AdmobManager does once the SDK has started. App state
 * and ad events both pass through the main-thread handoff before they touch this state.
 */
#include "game/monetization/AdmobOpenApp.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/platform/AppStateNotifier.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Reflect.h"
#include "game/monetization/AdEventLogs.h"
#include "game/monetization/AdUnitFields.h"

namespace game {

namespace {
// The expiry is both set and tested with this clock, so the two times are comparable.
std::chrono::system_clock::time_point LocalNow() { return engine::Platform::Service().LocalTime().Now(); }
}  // namespace

void AdmobOpenApp::Awake() {
    Ad_Unit = AdUnitFields::Choose(isTest, _idtest, AD_UNIT_ID_Android);
    engine::AppStateNotifier::Current().OnAppStateChangedEvent.Subscribe(
        this, OnMainThreadFor<engine::AdEvent<engine::AppState>::Function>(
                  *this, [](AdmobOpenApp& self, engine::AppState state) { self.OnAppStateChanged(state); }));
}

void AdmobOpenApp::OnDestroy() {
    // The notifier is not owned by this component, so the subscription made in Awake is removed by
    // hand.
    engine::AppStateNotifier::Current().OnAppStateChangedEvent.Unsubscribe(this);
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
}

std::string AdmobOpenApp::Validate() const {
    if (std::string empty = AdUnitFields::EmptyField(
            {{"_idtest", &_idtest}, {"AD_UNIT_ID_Android", &AD_UNIT_ID_Android}, {"AD_UNIT_ID_IOS", &AD_UNIT_ID_IOS}});
        !empty.empty())
        return empty;
    // The range on the reflected field includes 0, which is refused here: the expiry would equal
    // the load time and the ad would count as expired at once.
    if (!std::isfinite(adLifetimeHours) || adLifetimeHours <= 0)
        return "adLifetimeHours: " + engine::FormatFloat(adLifetimeHours) +
               " must be a number of hours above 0, or no loaded ad would ever show";
    return {};
}

void AdmobOpenApp::LoadAd() {
    // Dropping the old ad first means that none is available while the request is under way, and
    // none afterwards if it fails.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    engine::Log::Info("Loading the app open ad.");
    engine::AppOpenAd::Load(Ad_Unit, engine::ScreenOrientation::Portrait, engine::AdRequest{},
                            OnMainThreadFor<engine::AppOpenAd::LoadCallback>(
                                *this, [](AdmobOpenApp& self, std::shared_ptr<engine::AppOpenAd> ad,
                                          const std::optional<engine::AdError>& error) {
                                    self.OnLoaded(std::move(ad), error);
                                }));
}

void AdmobOpenApp::OnLoaded(std::shared_ptr<engine::AppOpenAd> ad, const std::optional<engine::AdError>& error) {
    if (error || !ad) {
        engine::Log::Error("app open ad failed to load an ad with error : " + AdEventLogs::Text(error));
        return;
    }
    engine::Log::Info("App open ad loaded with response : " + AdEventLogs::ResponseText(ad.get()));
    // The lifetime counts from the moment the ad lands, not from the request. Hours are held as a
    // double so fractions survive: 1.5 becomes 90 minutes, and an ad landing at 10:00 expires at
    // 11:30. The cast is needed because a floating duration does not convert implicitly to the
    // clock's whole ticks.
    _expireTime = LocalNow() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double, std::ratio<3600>>(adLifetimeHours));
    if (appOpenAd) appOpenAd->Destroy();  // a second load in flight: keep the newest
    appOpenAd = std::move(ad);
    // Must follow the move, which leaves `ad` empty and the member set.
    RegisterEventHandlers(*appOpenAd);
}

// The pointer test comes first to guard the call after it. The comparison is strict, so an ad is
// already unavailable at the exact moment of expiry.
bool AdmobOpenApp::IsAdAvailable() const { return appOpenAd && appOpenAd->CanShowAd() && LocalNow() < _expireTime; }

void AdmobOpenApp::OnAppStateChanged(engine::AppState state) {
    engine::Log::Info("App State changed to : " + std::string(engine::AppStateName(state)));
    // Checking availability first keeps a return to the foreground without a usable ad from
    // logging the "not ready" error.
    if (state == engine::AppState::Foreground && IsAdAvailable()) ShowAppOpenAd();
}

void AdmobOpenApp::ShowAppOpenAd() {
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        engine::Log::Error("App open ad is not ready yet.");
        return;
    }
    engine::Log::Info("Showing app open ad.");
    appOpenAd->Show();
}

void AdmobOpenApp::RegisterEventHandlers(engine::AppOpenAd& ad) {
    using engine::AdEvent;
    AdEventLogs::Attach(ad, *this, "App open ad");
    ad.OnClosedEvent.Subscribe(this, OnMainThreadFor<AdEvent<>::Function>(*this, [](AdmobOpenApp& self) {
        engine::Log::Info("App open ad full screen content closed.");
        // A shown ad is spent, so its replacement is requested right away. LoadAd also destroys
        // the ad this event came from.
        self.LoadAd();
    }));
    ad.OnFailedToOpenEvent.Subscribe(
        this, OnMainThreadFor<AdEvent<engine::AdError>::Function>(*this, [](AdmobOpenApp& self, const engine::AdError& error) {
            engine::Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
            // The ad that failed to open is replaced in the same way as a closed one, so one
            // failed show does not end the cycle.
            self.LoadAd();
        }));
}

void AdmobOpenApp::Reflect(engine::TypeBuilder<AdmobOpenApp>& t) {
    t.Field("isTest", &AdmobOpenApp::isTest)
        .Field("_idtest", &AdmobOpenApp::_idtest)
        .Field("AD_UNIT_ID_Android", &AdmobOpenApp::AD_UNIT_ID_Android)
        .Field("AD_UNIT_ID_IOS", &AdmobOpenApp::AD_UNIT_ID_IOS)
        .Field("adLifetimeHours", &AdmobOpenApp::adLifetimeHours).Range(0, 8760);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::AdmobOpenApp>;
