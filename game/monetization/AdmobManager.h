#pragma once
// AdmobManager: starts the ad network and forwards show requests to its four formats (on the
// same object in the shipped template). The first manager stays and survives scene loads; a
// later one destroys its own object. Both start the SDK; a completion that comes back after its
// manager has gone is dropped. Nothing in the game calls the show operations: its own videos
// and interstitials go through the publisher bridge (Sdk).

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "game/monetization/AdmobBanner.h"
#include "game/monetization/AdmobInter.h"
#include "game/monetization/AdmobOpenApp.h"
#include "game/monetization/AdmobReward.h"

namespace game {

class AdmobManager : public engine::Behaviour, public engine::ValidatedFields {
public:
    engine::Ref<AdmobOpenApp> openApp;
    engine::Ref<AdmobBanner> banner;
    engine::Ref<AdmobInter> inter;
    engine::Ref<AdmobReward> reward;

    static void Reflect(engine::TypeBuilder<AdmobManager>& t);

    // The manager that stays, or null (lives as long as the current engine).
    static AdmobManager* instance();

    void ShowBanner();
    void HideBanner();
    void ShowInter(const std::string& placement, std::function<void()> action);
    void ShowReward(std::function<void()> complete, std::function<void()> fail, const std::string& placement);
    void DelayShowAppOpen();

    std::string Validate() const override { return {}; }
    std::string ValidateLinks() const override;

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
