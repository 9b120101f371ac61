/*
 * Filters the bridge's integer codes before they become an AdState.
 */
#include "game/monetization/NativeCallback.h"

#include <iostream>

namespace game {

void NativeCallback::onResult(int adState) {
    if (!callbackAction) return;
    // Codes outside 0 to 4, such as 5, skip the callback but are still printed below.
    if (adState >= int(AdState::ERROR) && adState <= int(AdState::CLICK)) callbackAction(AdState(adState));
    std::cout << ">>>>>>>>>>>>>>>>>>" << adState << std::endl;
}

}  // namespace game
