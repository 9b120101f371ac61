#pragma once
// CoinCountingUtils: changes the saved coins and rolls a counter label to the new total. The
// saved total changes at the start of a roll, never at its end, so a roll cut short (a level
// change, a closed or killed game) never leaves coins half-counted. Rolls may overlap on one
// label: each starts from the total counted when it began, and the one that ends last sets
// what the label ends on.
//
// A flying coin (CoinFlying) is saved when it leaves and held back from the counter until it
// lands: the counted total is the saved coins less those still on the way. So a game killed
// mid-flight keeps the coin, and a landing never saves it a second time.
//
// Every change saturates: the saved total stays within 0 .. the largest 32-bit count, and a
// change that had to be cut says so in a warning.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {
class TextLabel;
}

namespace game {

class CoinCountingUtils : public engine::Behaviour {
public:
    static constexpr float kAddRollSeconds = 1.0f;
    static constexpr float kSpendRollSeconds = 0.5f;

    // Saves `coin` more at once; the label counts up in whole coins over 1 s.
    void AddCoin(engine::TextLabel* coinText, int32_t coin);
    // Saves `coin` fewer at once; the label counts down over 0.5 s.
    void SpendingCoin(engine::TextLabel* coinText, int32_t coin);

    // Saves `coin` more at once but keeps them off the counter until LandCoin; returns how many
    // were saved (fewer when the total is at its limit), which is what LandCoin must be given.
    int32_t SendCoin(int32_t coin);
    // Coins sent earlier reach the counter: the label counts up by `coin` over 1 s.
    void LandCoin(engine::TextLabel* coinText, int32_t coin);
    // The same without a roll: the label's running rolls stop and it shows the counted total.
    void LandCoinAtOnce(engine::TextLabel* coinText, int32_t coin);
    // The total the counter shows once its rolls end.
    int32_t CountedCoins() const;
    int32_t CoinsOnTheWay() const { return _coinsOnTheWay; }

    // Changes the saved total by `change`, kept within 0 .. the largest count (with a warning
    // when cut); returns the change actually made.
    static int32_t ChangeSavedCoins(int64_t change);

    static void Reflect(engine::TypeBuilder<CoinCountingUtils>&);

private:
    // The label shows CurrencyManager.Convert of a value running linearly from `from` to `to`;
    // whole coins when `wholeCoins`.
    static void Roll(engine::TextLabel* coinText, double from, double to, float seconds, bool wholeCoins);

    int32_t _coinsOnTheWay = 0;  // saved, not yet counted by the label
};

}  // namespace game
