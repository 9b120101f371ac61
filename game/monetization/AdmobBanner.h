#pragma once
// AdmobBanner: the ad network's banner strip at the bottom of the screen. LoadAd makes the view
// on first use and (re)loads it with the targeting keyword; DestroyAd takes it away. Every
// event of the view is logged on the main thread.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/BannerView.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/ValidatedFields.h"

namespace game {

class AdmobBanner : public engine::Behaviour, public engine::ValidatedFields {
public:
    bool isTest = true;
    std::string _idtest;
    std::string _adUnitIdAndroid;
    std::string _adUnitIdIos;
    std::string targetingKeyword;
    std::shared_ptr<engine::BannerView> _bannerView;  // none until the first LoadAd
    std::string Ad_Unit;                               // chosen when created

    static void Reflect(engine::TypeBuilder<AdmobBanner>& t) {
        t.Field("isTest", &AdmobBanner::isTest)
            .Field("_idtest", &AdmobBanner::_idtest)
            .Field("_adUnitIdAndroid", &AdmobBanner::_adUnitIdAndroid)
            .Field("_adUnitIdIos", &AdmobBanner::_adUnitIdIos)
            .Field("targetingKeyword", &AdmobBanner::targetingKeyword);
    }

    void LoadAd();
    void CreateBannerView();
    void DestroyAd();

    std::string Validate() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ListenToAdEvents(engine::BannerView& view);
};

}  // namespace game
