#include "game/ui/EndPageReward.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SaturatingCast.h"
#include "game/persistence/DataPersistenceManager.h"

namespace game {

void EndPageReward::Offer(const std::string& page, float levelReward, float share, float runCoins) {
    const float value = levelReward * share + runCoins;
    if (!std::isfinite(value) || value < 0) {
        engine::Log::Error(page + ": the reward " + std::to_string(levelReward) + " x " + std::to_string(share) + " + " +
                           std::to_string(runCoins) + " coins is not a finite, non-negative number; nothing is paid");
        // Still a claim to make: the page leaves through it, paying nothing.
        _value = 0;
        _paid = false;
        return;
    }
    _value = value;
    _paid = false;
}

void EndPageReward::MultiplyForVideo() {
    if (_paid) return;
    _value *= kVideoFactor;
}

bool EndPageReward::Pay() {
    if (_paid) return false;
    _paid = true;
    // Summed in 64 bits: a large reward fills the balance up to its limit instead of wrapping.
    const int64_t total = int64_t(DataPersistenceManager::LoadCoin()) + int64_t(engine::SaturatingCast<int32_t>(_value));
    DataPersistenceManager::SaveCoin(int32_t(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
    return true;
}

}  // namespace game
