/*
 * Reads gate labels as arithmetic and picks the gate that leaves the largest army. ParseGateLabel
 * turns a label into a sign and an operand, ArmyAfter applies them, and ChooseGate compares the
 * results over a row. The functions keep no state, so the same row, army and position give the
 * same choice.
 */
#include "app/autoplay/GateChoice.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace app {

namespace {

// The result is a view into the caller's text and is valid as long as that text is.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The sign at the front of `text` and how many bytes it takes (the UTF-8 signs take two).
std::optional<std::pair<GateSign, size_t>> ReadSign(std::string_view text) {
    struct Spelling {
        std::string_view text;
        GateSign sign;
    };
    static constexpr Spelling kSpellings[] = {
        {"+", GateSign::Add},      {"-", GateSign::Subtract}, {"x", GateSign::Multiply}, {"X", GateSign::Multiply},
        {"\u00D7", GateSign::Multiply}, {":", GateSign::Divide}, {"/", GateSign::Divide}, {"\u00F7", GateSign::Divide},
    };
    for (const Spelling& spelling : kSpellings)
        if (text.starts_with(spelling.text)) return std::make_pair(spelling.sign, spelling.text.size());
    return std::nullopt;
}

}  // namespace

// " x 2 " is trimmed to "x 2", the sign takes one byte, and the rest is trimmed again to "2":
// Multiply by 2.
std::optional<GateOperation> ParseGateLabel(std::string_view label) {
    label = Trim(label);
    const auto sign = ReadSign(label);
    if (!sign) return std::nullopt;
    const std::string number(Trim(label.substr(sign->second)));
    // stof alone would also take a second sign, an exponent, hex digits or "inf"; the digit filter
    // refuses "+-5" and "x1e3" first.
    if (number.empty() || number.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    size_t used = 0;
    float operand = 0;
    try {
        operand = std::stof(number, &used);
    } catch (...) {
        // Reached for a lone "." and for numbers too large for a float.
        return std::nullopt;
    }
    // "1.2.3" passes the filter, but stof stops after "1.2", having used 3 of 5 characters.
    if (used != number.size() || !std::isfinite(operand)) return std::nullopt;
    return GateOperation{sign->first, operand};
}

float ArmyAfter(float army, const GateOperation& operation) {
    float result = army;
    switch (operation.sign) {
        case GateSign::Add: result = army + operation.operand; break;
        case GateSign::Subtract: result = army - operation.operand; break;
        case GateSign::Multiply: result = army * operation.operand; break;
        // A divisor of 0 leaves the army unchanged.
        case GateSign::Divide: result = operation.operand > 0 ? army / operation.operand : army; break;
    }
    // Dividing 7 by 2 gives 3.5 and becomes 3; 5 minus 10 gives -5 and becomes 1.
    return std::max(std::trunc(result), 1.0f);
}

int ChooseGate(float army, const std::vector<GateOption>& options, float fromX) {
    int best = -1;
    float bestArmy = 0;
    for (size_t i = 0; i < options.size(); ++i) {
        const GateOption& option = options[i];
        const float after = option.operation ? ArmyAfter(army, *option.operation) : army;
        // With an army of 10, "x2" (20) beats "+5" (15); with 5 both leave 10 and the distance
        // decides. The strict comparisons keep the earlier option when the distance is equal too.
        const bool better = best < 0 || after > bestArmy ||
                            (after == bestArmy && std::fabs(option.centreX - fromX) <
                                                      std::fabs(options[size_t(best)].centreX - fromX));
        if (better) {
            best = int(i);
            bestArmy = after;
        }
    }
    return best;
}

}  // namespace app
