/*
 * Turns amounts and durations into short labels and measures the time since a stored local
 * date-time. Offline parses the text and reads the clock onto the same scale, local fields treated
 * as UTC, then subtracts. Convert and Offline share one rounding rule, and ReduceMoney picks its
 * result through Step. Nothing here keeps state between calls.
 */
#include "game/core/CurrencyManager.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace game {

// Convert picks a suffix by position, so inserting or removing one relabels every larger amount.
const std::array<std::string_view, 30> CurrencyManager::format = {
    "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak",
    "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az"};

namespace {

// Mathf::Round's rule (halves to even, from floor) on doubles: amounts go past a float's 7 digits.
double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    const double low = std::floor(v);
    const double fraction = v - low;
    double result = low;
    // 2.5 has the even floor 2 and stays there; 3.5 has the odd floor 3 and goes up to 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(low, 2.0) != 0.0)) result = low + 1.0;
    return result + 0.0;  // -0.4 rounds to 0, not "-0"
}

std::string WithComma(std::string text) {
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::string TwoDigits(int value) {
    const bool negative = value < 0;
    // Widened before the negation, because the lowest int has no positive counterpart. The sign is
    // added after the padding, so -5 gives "-05".
    std::string digits = std::to_string(negative ? -static_cast<long long>(value) : value);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return negative ? "-" + digits : digits;
}

// Reads exactly `count` digits.
bool ReadDigits(std::string_view text, size_t& at, size_t count, int& out) {
    // On failure neither `at` nor `out` changes.
    if (at + count > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    out = value;
    return true;
}

// Moves past the character only on a match, so a failed call can also serve as a test for an
// optional part.
bool ReadChar(std::string_view text, size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

// Seconds of the wall-clock reading since 1970-01-01 00:00:00 as if it were UTC, so that two
// local readings subtract as clock faces do.
std::optional<double> ParseLocalDateTime(std::string_view text) {
    size_t at = 0;
    // Parts left out stay 0, so a date alone means midnight.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    double fraction = 0;
    if (!ReadDigits(text, at, 4, year) || !ReadChar(text, at, '-') || !ReadDigits(text, at, 2, month) ||
        !ReadChar(text, at, '-') || !ReadDigits(text, at, 2, day))
        return std::nullopt;
    if (at < text.size()) {
        if (text[at] != ' ' && text[at] != 'T') return std::nullopt;
        ++at;
        if (!ReadDigits(text, at, 2, hour) || !ReadChar(text, at, ':') || !ReadDigits(text, at, 2, minute))
            return std::nullopt;
        if (ReadChar(text, at, ':')) {
            if (!ReadDigits(text, at, 2, second)) return std::nullopt;
            if (ReadChar(text, at, '.')) {
                double scale = 0.1;
                const size_t start = at;
                // Each digit weighs a tenth of the one before: ".25" adds 2 x 0.1 and 5 x 0.01. A
                // point without digits is refused below.
                for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
                    fraction += (text[at] - '0') * scale;
                if (at == start) return std::nullopt;
            }
        }
        if (at != text.size()) return std::nullopt;
    }
    static constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before it indexes the table. These checks must come before timegm, which
    // would carry 30 February over into March instead of failing.
    if (month < 1 || month > 12 || day < 1 || day > kDaysInMonth[month - 1] || (month == 2 && day == 29 && !leap) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return double(timegm(&fields)) + fraction;
}

double LocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    // Measured from `whole` itself, so the sum is right whether to_time_t truncates or rounds.
    const double subsecond = duration<double>(now - system_clock::from_time_t(whole)).count();
    return double(timegm(&local)) + subsecond;
}

float Step(double amount) {
    if (amount <= 10) return 1;
    if (amount <= 100) return 5;
    if (amount <= 1000) return 50;
    return 500;
}

}  // namespace

std::string CurrencyManager::Convert(double input) {
    // The rounding comes after the comparison: 999.5 gives "1000", 999999 gives "1000K".
    if (input < 1000) return engine::FormatDouble(RoundHalfEven(input));
    double a = input;
    for (size_t i = 0; i < format.size(); ++i) {
        // Divides the original input each time, so rounding errors do not build up from unit to
        // unit.
        a = input / std::pow(1000.0, double(i + 1));
        if (a < 1000) {
            // 1250 gives a = 1.25, then 12.5, which rounds to the even 12 and shows as "1,2K";
            // 1750 gives 17.5, then 18, and "1,8K".
            const double shown = a < 100 ? RoundHalfEven(a * 10) / 10 : RoundHalfEven(a);
            return WithComma(engine::FormatDouble(shown) + std::string(format[i]));
        }
    }
    // Here `a` is still counted in the last unit, 1000^30.
    const std::string text = WithComma(engine::FormatDouble(a));
    engine::Log::Info("offline: " + text);
    return text;
}

std::string CurrencyManager::ConvertTime(int second) {
    const int d = second / 86400;
    const int h = (second % 86400) / 3600;
    const int m = (second % 3600) / 60;
    const int s = second % 60;
    // Tested from the largest unit down, and whatever lies below the second unit is dropped: 93784
    // s is 1 d 2 h 3 min 4 s and reads "1d 2h".
    if (second >= 86400) return std::to_string(d) + "d " + (h > 0 ? std::to_string(h) + "h" : "");
    if (second % 86400 >= 3600) return std::to_string(h) + "h " + (m > 0 ? std::to_string(m) + "m" : "");
    if (second % 3600 < 60) return std::to_string(s) + "s";
    return std::to_string(m) + "m " + (s > 0 ? std::to_string(s) + "s" : "");
}

std::string CurrencyManager::ConvertTime2(int second) {
    const int d = second / 86400;
    const int h = (second % 86400) / 3600;
    const int m = (second % 3600) / 60;
    const int s = second % 60;
    if (second < 86400 && second % 86400 < 3600) return TwoDigits(m) + ":" + TwoDigits(s);
    if (second < 86400) return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
    // 176523 s is 2 days and 3723 s, which splits into 1 h, 2 min and 3 s: "02:01:02:03".
    return TwoDigits(d) + ":" + TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

int CurrencyManager::Offline(std::string_view dateTime) {
    if (dateTime.empty()) return 0;
    const std::optional<double> then = ParseLocalDateTime(dateTime);
    if (!then) {
        engine::Log::Warning("CurrencyManager.Offline: cannot read '" + std::string(dateTime) +
                             "' as a date and time (expected YYYY-MM-DD HH:MM:SS); counted as 0 s");
        return 0;
    }
    const double elapsed = RoundHalfEven(LocalNow() - *then);
    // Clamped while still a double, since converting a value outside int's range is undefined. An
    // int holds about 68 years of seconds, so a date in 1900 gives the maximum.
    if (elapsed >= 2147483647.0) return 2147483647;
    if (elapsed <= -2147483648.0) return -2147483647 - 1;
    return int(elapsed);
}

float CurrencyManager::ReduceMoney(double _moneyReduce, double _totalMoney) {
    // A reduction that the total covers sets the step by its own size: 300 out of 5000 gives 50.
    // Otherwise the total sets it: 300 out of 40 gives 5.
    if (_moneyReduce <= _totalMoney) return Step(_moneyReduce);
    if (_totalMoney <= 0) return 0;
    return Step(_totalMoney);
}

}  // namespace game
