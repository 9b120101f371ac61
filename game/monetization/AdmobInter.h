#pragma once
// AdmobInter: the ad network's interstitial. It loads one ad ahead when it starts and another
// after each one closes or fails to show; a failed load is not retried. ShowAd shows the held ad
// and calls `onClose` once it is closed (not when it fails to show, nor when no ad was ready).
// Every SDK report is handled on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/FullScreenAd.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"

namespace game {

class AdmobInter : public engine::Behaviour, public engine::ValidatedFields {
public:
    bool isTest = true;
    std::string _idtest;
    std::string _adUnitIdAndroid;
    std::string _adUnitIdIos;
    std::string targetingKeyword;
    std::shared_ptr<engine::InterstitialAd> interstitialAd;  // the loaded ad, or none
    std::string Ad_Unit;
    std::function<void()> actionClose;  // of the ad on screen

    static void Reflect(engine::TypeBuilder<AdmobInter>& t);

    void LoadInterstitialAd();
    bool CheckCanShow() const;
    // `place` names where the game asked from; it is not used.
    void ShowAd(const std::string& place, std::function<void()> onClose);

    std::string Validate() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLoaded(std::shared_ptr<engine::InterstitialAd> ad, const std::optional<engine::AdError>& error);
    void RegisterEventHandlers(engine::InterstitialAd& ad);
    void OnClosed();
    void OnFailedToOpen(const engine::AdError& error);
};

}  // namespace game
