#pragma once
// NumberText: numbers as the game shows and logs them. The general format of a float (at most
// 7 significant digits) or a double (at most 15), without trailing zeros, switching to
// "1.5E-06" style below 1E-05 and from 1E+07 (1E+15 for doubles); and fixed decimals ("F2").
// '.' is the separator whatever the locale. Digits come from the exact binary value and a
// cut-off digit of exactly 5 rounds away from zero (0.125 with 2 decimals -> "0.13").
// NaN and infinities print "NaN", "Infinity", "-Infinity"; negative zero keeps its sign.

#include <string>

namespace engine {

std::string FormatFloat(float v);
std::string FormatDouble(double v);
// decimals is clamped to [0, 99].
std::string FormatFixed(double v, int decimals);

}  // namespace engine
