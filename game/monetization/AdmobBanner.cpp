/*
 * Holds at most one banner view and drives it on request: a load builds the view if none is held,
 * and a destroy drops it so that the next load starts over. The unit is picked once in Awake and
 * read when a view is built, so Awake has to come before the first load. The view's events come
 * back through the main-thread handoff and end as log lines; a failed load is not retried here.
 */
#include "game/monetization/AdmobBanner.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/monetization/AdEventLogs.h"
#include "game/monetization/AdUnitFields.h"

namespace game {

void AdmobBanner::Awake() { Ad_Unit = AdUnitFields::Choose(isTest, _idtest, _adUnitIdAndroid); }

std::string AdmobBanner::Validate() const {
    return AdUnitFields::EmptyField({{"_idtest", &_idtest},
                                     {"_adUnitIdAndroid", &_adUnitIdAndroid},
                                     {"_adUnitIdIos", &_adUnitIdIos},
                                     {"targetingKeyword", &targetingKeyword}});
}

void AdmobBanner::LoadAd() {
    // A view already held is reused, so a second call only sends it a new request.
    if (!_bannerView) CreateBannerView();
    engine::AdRequest request;
    request.AddKeyword(targetingKeyword);
    engine::Log::Info("Loading banner ad.");
    _bannerView->LoadAd(request);
}

void AdmobBanner::CreateBannerView() {
    engine::Log::Info("Creating banner view");
    // Matters for direct calls: LoadAd comes here only when no view is held.
    if (_bannerView) DestroyAd();
    const engine::AdSize size =
        engine::AdSize::AnchoredAdaptive(engine::ScreenOrientation::Landscape, engine::AdSize::kFullWidth);
    _bannerView = engine::BannerView::Create(Ad_Unit, size, engine::AdPosition::Bottom);
    // Subscribed before LoadAd sends the request, so the first load's report finds its listeners.
    ListenToAdEvents(*_bannerView);
}

void AdmobBanner::DestroyAd() {
    if (!_bannerView) return;
    engine::Log::Info("Destroying banner ad.");
    _bannerView->Destroy();
    // The empty pointer is what tells LoadAd to build a new view.
    _bannerView.reset();
}

void AdmobBanner::OnDestroy() {
    // Nothing is logged: the component is going, not asked to hide its banner.
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
}

void AdmobBanner::ListenToAdEvents(engine::BannerView& view) {
    using engine::AdEvent;
    // The view's own response: a report of a view destroyed meanwhile reads as missing.
    const std::weak_ptr<engine::BannerView> weak = _bannerView;
    // The callback is stored in the view itself, so capturing a shared pointer would make the view
    // keep itself alive.
    view.OnLoadedEvent.Subscribe(this, OnMainThreadFor<AdEvent<>::Function>(*this, [weak](AdmobBanner&) {
        const std::shared_ptr<engine::BannerView> loaded = weak.lock();
        engine::Log::Info("Banner view loaded an ad with response : " + AdEventLogs::ResponseText(loaded.get()));
    }));
    view.OnLoadFailedEvent.Subscribe(
        this, OnMainThreadFor<AdEvent<engine::AdError>::Function>(*this, [](AdmobBanner&, const engine::AdError& error) {
            engine::Log::Error("Banner view failed to load an ad with error : " + error.ToString());
        }));
    AdEventLogs::Attach(view, *this, "Banner view");
    view.OnClosedEvent.Subscribe(this, OnMainThreadFor<AdEvent<>::Function>(*this, [](AdmobBanner&) {
        engine::Log::Info("Banner view full screen content closed.");
    }));
}

void AdmobBanner::Reflect(engine::TypeBuilder<AdmobBanner>& t) {
    t.Field("isTest", &AdmobBanner::isTest)
        .Field("_idtest", &AdmobBanner::_idtest)
        .Field("_adUnitIdAndroid", &AdmobBanner::_adUnitIdAndroid)
        .Field("_adUnitIdIos", &AdmobBanner::_adUnitIdIos)
        .Field("targetingKeyword", &AdmobBanner::targetingKeyword);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::AdmobBanner>;
