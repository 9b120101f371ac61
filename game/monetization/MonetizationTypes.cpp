/*
 * Makes the monetization components known to the engine's type registry, with one
 * RegisterComponent call per class.
 */
#include "game/monetization/MonetizationTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/monetization/AFKChecker.h"
#include "game/monetization/AdmobBanner.h"
#include "game/monetization/AdmobInter.h"
#include "game/monetization/AdmobManager.h"
#include "game/monetization/AdmobOpenApp.h"
#include "game/monetization/AdmobReward.h"
#include "game/monetization/BridgeVideoSettings.h"
#include "game/monetization/InterstitialAdsTimer.h"

namespace game {

// A new component of this group needs its include above and a line here. The emitted reflection
// stays in the component's own source file, so no Reflect.h is needed.
void RegisterMonetizationTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<AdmobBanner>();
    types.RegisterComponent<AdmobInter>();
    types.RegisterComponent<AdmobReward>();
    types.RegisterComponent<AdmobOpenApp>();
    types.RegisterComponent<AdmobManager>();
    types.RegisterComponent<InterstitialAdsTimer>();
    types.RegisterComponent<AFKChecker>();
    types.RegisterComponent<BridgeVideoSettings>();
}

}  // namespace game
