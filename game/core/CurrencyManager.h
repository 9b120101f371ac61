#pragma once
// CurrencyManager: the short labels of amounts (1500 -> "1,2K"-style, with suffixes up to "az"
// for 10^90), duration labels, the seconds elapsed since a stored local date-time, and the step
// used to count an amount down. All static; it needs no instance.

#include <array>
#include <string>
#include <string_view>

namespace game {

class CurrencyManager {
public:
    // format[i] stands for 1000^(i+1).
    static const std::array<std::string_view, 30> format;

    // Below 1000 (negatives included) the amount rounded to an integer; otherwise one decimal
    // below 100 of the unit, none above, ',' as the separator: 1234 -> "1,2K", 150000 -> "150K".
    // Halves go to the even neighbour. Amounts of 10^93 and more get no suffix and are logged.
    static std::string Convert(double input);
    // At most two units: "59s", "1m " (the space stays), "1h 1m", "1d 3h".
    static std::string ConvertTime(int second);
    // Clock style with two-digit fields: "05:07", "01:02:03", "02:01:02:03".
    static std::string ConvertTime2(int second);
    // Whole seconds from `dateTime` (local time, "YYYY-MM-DD HH:MM:SS" or with a 'T'; the time
    // may be left out or carry fractional seconds) to now; negative for a future date. The
    // empty string gives 0; so does text that cannot be read, with a warning naming it.
    static int Offline(std::string_view dateTime);
    // The step for counting `_moneyReduce` down from `_totalMoney`: 1, 5, 50 or 500 by size
    // (0 when nothing is left).
    static float ReduceMoney(double _moneyReduce, double _totalMoney);
};

}  // namespace game
