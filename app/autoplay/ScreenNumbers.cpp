/*
 * Turns text printed by the interface into numbers, and gives none once something in the text does
 * not fit. Both parsers take off what surrounds the digits, a size suffix or a minus sign, and
 * hand the rest to one strict digit reader. They differ in the decimal point they pass to it: a
 * comma for short amounts, a dot for plain numbers.
 */
#include "app/autoplay/ScreenNumbers.h"

#include <cmath>
#include <string>

namespace app {

namespace {

// A non-empty run of digits with at most one decimal point, and nothing else.
std::optional<double> ReadDecimal(std::string_view text, char point) {
    if (text.empty()) return std::nullopt;
    double whole = 0, scale = 1;
    bool seenPoint = false, seenDigit = false;
    for (const char c : text) {
        // A second point fails this test and is refused below as a non-digit.
        if (c == point && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        seenDigit = true;
        if (seenPoint) {
            scale /= 10;
            whole += (c - '0') * scale;
        } else {
            whole = whole * 10 + (c - '0');
        }
    }
    // A lone point gets this far without a digit.
    if (!seenDigit) return std::nullopt;
    return whole;
}

}  // namespace

std::optional<double> ParseShortAmount(std::string_view text) {
    // The letters the counter uses, in thousands: K, M, B, T, then aa, ab, ...
    static constexpr std::string_view kShort[] = {"K", "M", "B", "T"};
    double factor = 1;
    for (size_t i = 0; i < std::size(kShort); ++i)
        if (text.ends_with(kShort[i])) {
            text.remove_suffix(kShort[i].size());
            // "1,2K" becomes 1.2 * 1000 = 1200.
            factor = std::pow(1000.0, double(i + 1));
            break;
        }
    // "2ab" is 2 * 1000^6; the length test leaves at least one character before the suffix.
    if (factor == 1 && text.size() > 2 && text[text.size() - 2] == 'a' && text.back() >= 'a' && text.back() <= 'z') {
        factor = std::pow(1000.0, double(5 + (text.back() - 'a')));
        text.remove_suffix(2);
    }
    const std::optional<double> number = ReadDecimal(text, ',');
    if (!number) return std::nullopt;
    return *number * factor;
}

std::optional<float> ParsePlainNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const std::optional<double> number = ReadDecimal(text, '.');
    if (!number) return std::nullopt;
    return float(negative ? -*number : *number);
}

}  // namespace app
