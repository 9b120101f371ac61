#pragma once
// The one ad operation flow calls: an interstitial when a run is won or lost, with no callback.

namespace game {

void ShowInterstitialAd();

}  // namespace game
