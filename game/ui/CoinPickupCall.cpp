/*
 * Saves a coin's worth by one of two routes, through CoinFlying when there is one and otherwise
 * straight into the saved total, then plays the sound and adds to the run's tally independently of
 * that choice.
 */
#include "game/ui/CoinPickupCall.h"

#include "game/flow/GameManager.h"
#include "game/ui/CoinCountingUtils.h"
#include "game/ui/CoinFlying.h"
#include "game/ui/SoundManager.h"

namespace game {

int CollectCoin(const glm::vec3& position, bool countInRun) {
    if (CoinFlying* flying = CoinFlying::Instance())
        flying->MoveFromWorkSpaceToUI(position, CoinFlying::kCounterPoint);
    else
        CoinCountingUtils::ChangeSavedCoins(CoinFlying::kCoinValue);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayGetItem();
    if (GameManager* manager = GameManager::Instance(); manager && countInRun) manager->Coin += float(CoinFlying::kCoinValue);
    return CoinFlying::kCoinValue;
}

}  // namespace game
