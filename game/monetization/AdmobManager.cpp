/*
 * Elects one lasting manager and routes show requests to the ad format components wired to it.
 * Start settles which manager stays, then initializes the SDK, and the completion of that triggers
 * the first app open load. The show and hide methods only look up their format and forward to it;
 * when the reference reads null they do nothing, and the callbacks passed in are not called.
 */
#include "game/monetization/AdmobManager.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/MobileAds.h"
#include "engine/reflect/Reflect.h"
#include "game/core/EngineStatic.h"
#include "game/monetization/AdHandoff.h"

namespace game {

namespace {
// Held through EngineStatic and not as a plain static, so the reference belongs to the current
// engine.
struct Record {
    engine::Ref<AdmobManager> instance;
};
}  // namespace

AdmobManager* AdmobManager::instance() { return EngineStatic<Record>().instance.Get(); }

// Reports the first missing link only, in the order tested.
std::string AdmobManager::ValidateLinks() const {
    if (!openApp) return "openApp: not set; wire the AdmobOpenApp the manager loads once the SDK has started";
    if (!banner) return "banner: not set; wire the AdmobBanner ShowBanner and HideBanner use";
    if (!inter) return "inter: not set; wire the AdmobInter ShowInter uses";
    if (!reward) return "reward: not set; wire the AdmobReward ShowReward uses";
    return {};
}

void AdmobManager::Start() {
    Record& record = EngineStatic<Record>();
    // Also true after the earlier manager has gone, so a later one can take its place.
    if (!record.instance) {
        record.instance = engine::Ref<AdmobManager>(this);
        engine::DontDestroyOnLoad(Owner());
    } else {
        engine::Destroy(Owner());
    }
    engine::MobileAds::Initialize(
        OnMainThreadFor<engine::AdNetwork::InitializeCallback>(*this, [](AdmobManager& self, engine::InitializationStatus) {
            // The load waits for the completion so that no app open ad is requested from here
            // before the SDK has started.
            if (AdmobOpenApp* open = self.openApp.Get()) open->LoadAd();
        }));
}

void AdmobManager::OnDestroy() {
    Record& record = EngineStatic<Record>();
    // Only the registered manager clears the record; without the test, a duplicate being destroyed
    // would unregister the one that stays.
    if (record.instance == this) record.instance.Reset();
}

void AdmobManager::ShowBanner() {
    if (AdmobBanner* view = banner.Get()) view->LoadAd();
}

void AdmobManager::HideBanner() {
    if (AdmobBanner* view = banner.Get()) view->DestroyAd();
}

void AdmobManager::ShowInter(const std::string& placement, std::function<void()> action) {
    if (AdmobInter* format = inter.Get()) format->ShowAd(placement, std::move(action));
}

void AdmobManager::ShowReward(std::function<void()> complete, std::function<void()> fail, const std::string& placement) {
    if (AdmobReward* format = reward.Get()) format->ShowRewardedAd(std::move(complete), std::move(fail), placement);
}

// Despite the name, the request is forwarded at once.
void AdmobManager::DelayShowAppOpen() {
    if (AdmobOpenApp* open = openApp.Get()) open->ShowAppOpenAd();
}

void AdmobManager::Reflect(engine::TypeBuilder<AdmobManager>& t) {
    t.Field("openApp", &AdmobManager::openApp)
        .Field("banner", &AdmobManager::banner)
        .Field("inter", &AdmobManager::inter)
        .Field("reward", &AdmobManager::reward);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::AdmobManager>;
