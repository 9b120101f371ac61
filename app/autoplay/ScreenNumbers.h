#pragma once
// Numbers as the interface prints them: coin amounts in short form ("150", "1,2K", "3M": a
// comma for the decimal point and a letter for each thousand) and plain numbers ("12", "7.5").

#include <optional>
#include <string_view>

namespace app {

// None for anything that is not an amount ("免费", "已满级", "").
std::optional<double> ParseShortAmount(std::string_view text);
// A plain decimal number, as over the squad or an obstacle; none for anything else.
std::optional<float> ParsePlainNumber(std::string_view text);

}  // namespace app
