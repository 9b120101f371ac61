#pragma once
// AdmobBanner: the ad network's banner strip at the bottom of the screen. LoadAd makes the view
// on first use and (re)loads it with the targeting keyword; DestroyAd takes it away. Every
// event of the view is logged on the main thread.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/BannerView.h"
#include "engine/reflect/TypeBuilderFwd.h"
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

    static void Reflect(engine::TypeBuilder<AdmobBanner>& t);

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
