#pragma once
// AdmobOpenApp: the ad network's app-open ad, shown when the application comes back to the
// foreground with a fresh ad loaded. The manager loads the first one once the SDK has started;
// another loads after each one closes or fails to show (a failed load is not retried). An ad
// goes stale adLifetimeHours after it loaded, by the phone's local clock (the platform's
// LocalClock, which tests set). Every SDK report is handled on the main thread.

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/AdTypes.h"
#include "engine/platform/FullScreenAd.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"

namespace game {

class AdmobOpenApp : public engine::Behaviour, public engine::ValidatedFields {
public:
    bool isTest = true;
    std::string _idtest;
    std::string AD_UNIT_ID_Android;
    std::string AD_UNIT_ID_IOS;
    std::string Ad_Unit;
    std::shared_ptr<engine::AppOpenAd> appOpenAd;       // the loaded ad, or none
    std::chrono::system_clock::time_point _expireTime;  // local time after which the ad is stale
    float adLifetimeHours = 4;

    static void Reflect(engine::TypeBuilder<AdmobOpenApp>& t);

    void LoadAd();
    void ShowAppOpenAd();
    bool IsAdAvailable() const;
    void OnAppStateChanged(engine::AppState state);

    std::string Validate() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLoaded(std::shared_ptr<engine::AppOpenAd> ad, const std::optional<engine::AdError>& error);
    void RegisterEventHandlers(engine::AppOpenAd& ad);
};

}  // namespace game
