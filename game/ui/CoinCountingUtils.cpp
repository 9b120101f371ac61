/*
 * Changes the saved coins at once while letting the label catch up later. _coinsOnTheWay holds
 * coins that are saved but not yet shown, and the label's figure is the saved total less that
 * amount. AddCoin and SpendingCoin save and roll the label in one call; SendCoin only saves, and a
 * later LandCoin or LandCoinAtOnce lets the coins show. Callers should land the amount SendCoin
 * returned, since the limit may have cut it.
 */
#include "game/ui/CoinCountingUtils.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"
#include "game/core/CurrencyManager.h"
#include "game/persistence/DataPersistenceManager.h"

namespace game {

namespace {
constexpr int64_t kMostCoins = std::numeric_limits<int32_t>::max();
}

// Returns the change really made, which can be smaller than the one asked for: with 100 saved, a
// change of -250 keeps 0 and returns -100. The sum is done in 64 bits so that it cannot overflow
// before it is clamped.
int32_t CoinCountingUtils::ChangeSavedCoins(int64_t change) {
    const int64_t saved = DataPersistenceManager::LoadCoin();
    const int64_t wanted = saved + change;
    const int64_t kept = std::clamp<int64_t>(wanted, 0, kMostCoins);
    if (kept != wanted)
        engine::Log::Warning("Coins: " + std::to_string(saved) + (change < 0 ? " - " : " + ") +
                             std::to_string(change < 0 ? -change : change) + " is out of range; saved " +
                             std::to_string(kept) + " instead");
    DataPersistenceManager::SaveCoin(int32_t(kept));
    return int32_t(kept - saved);
}

// With 500 saved and 50 on the way, this gives 450.
int32_t CoinCountingUtils::CountedCoins() const { return DataPersistenceManager::LoadCoin() - _coinsOnTheWay; }

void CoinCountingUtils::AddCoin(engine::TextLabel* coinText, int32_t coin) {
    // Must be read before the save, or the roll would start at its own end.
    const int32_t start = CountedCoins();
    ChangeSavedCoins(coin);
    Roll(coinText, start, CountedCoins(), kAddRollSeconds, true);
}

void CoinCountingUtils::SpendingCoin(engine::TextLabel* coinText, int32_t coin) {
    const float start = float(CountedCoins());  // a float count, as the price was
    // Widened before the minus sign, so even the lowest int32 value can be negated. A price above
    // the savings is not refused; the total just stops at 0.
    ChangeSavedCoins(-int64_t(coin));
    Roll(coinText, start, float(CountedCoins()), kSpendRollSeconds, false);
}

int32_t CoinCountingUtils::SendCoin(int32_t coin) {
    const int32_t saved = ChangeSavedCoins(coin);
    _coinsOnTheWay += saved;
    return saved;
}

void CoinCountingUtils::LandCoin(engine::TextLabel* coinText, int32_t coin) {
    const int32_t start = CountedCoins();
    // The saved total stays as it is. With 150 saved and 50 on the way, landing 20 rolls the label
    // from 100 to 120; landing 80 takes off just the 50, so the count cannot go below zero.
    _coinsOnTheWay -= std::min(coin, _coinsOnTheWay);
    Roll(coinText, start, CountedCoins(), kAddRollSeconds, true);
}

void CoinCountingUtils::LandCoinAtOnce(engine::TextLabel* coinText, int32_t coin) {
    // Done before the label check, so the count stays right even with nothing to show it on.
    _coinsOnTheWay -= std::min(coin, _coinsOnTheWay);
    if (!coinText) return;
    // An earlier roll would otherwise carry on and end below the total.
    engine::Tween::Kill(*coinText);
    coinText->SetText(CurrencyManager::Convert(CountedCoins()));
}

void CoinCountingUtils::Roll(engine::TextLabel* coinText, double from, double to, float seconds, bool wholeCoins) {
    if (!coinText) {
        engine::Log::Error("CoinCountingUtils: no coin label to count on; the coins are saved but not shown");
        return;
    }
    // Puts the starting figure up at once, before the tween's first step.
    coinText->SetText(CurrencyManager::Convert(from));
    const engine::Ref<engine::TextLabel> label(coinText);
    engine::TweenHandle roll =
        wholeCoins ? engine::Tween::To(
                         label, [start = int(from)] { return start; },
                         [label](int count) { label->SetText(CurrencyManager::Convert(count)); }, int(to), seconds)
                   : engine::Tween::To(
                         label, [start = float(from)] { return start; },
                         [label](float value) { label->SetText(CurrencyManager::Convert(value)); }, float(to), seconds);
    // The tween counts in floats: the last step writes the exact total.
    roll.SetEase(engine::Ease::Linear).OnComplete([label, to] {
        // The label may be gone by the time the roll ends, hence the check. For whole coins `to`
        // holds the int32 total exactly, where a float would turn 16777217 into 16777216.
        if (engine::TextLabel* text = label.Get()) text->SetText(CurrencyManager::Convert(to));
    });
}

void CoinCountingUtils::Reflect(engine::TypeBuilder<CoinCountingUtils>&) {}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::CoinCountingUtils>;
