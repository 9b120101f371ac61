/*
 * Uses the overload whose proxy has an empty callback, so the result is dropped.
 */
#include "game/monetization/InterstitialCall.h"

#include "game/monetization/Sdk.h"

namespace game {

void ShowInterstitialAd() { Sdk::showInter(); }

}  // namespace game
