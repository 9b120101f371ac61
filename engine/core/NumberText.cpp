#include "engine/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// Significant digits of the exact decimal expansion of a finite, positive double: 767 are
// enough for any double, 112 for any value that came from a float.
constexpr int kExactDigitsDouble = 767;
constexpr int kExactDigitsFloat = 112;
// Extra digits asked for beyond those needed, so that the exact expansion is rarely required.
constexpr int kGuardDigits = 20;

// value = 0.d[0]d[1]... * 10^(exponent + 1), i.e. d[0] is the digit of 10^exponent.
struct Digits {
    char d[kExactDigitsDouble + 1];
    int count = 0;
    int exponent = 0;
};

// v in scientific notation with `precision` digits after the point; returns the end of the text
// (not terminated). libc++ 14 has no floating-point to_chars; C's printf rounds the exact
// expansion just the same, and only the point's character may differ with the locale.
char* ScientificText(char* first, char* last, double v, int precision) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, v, std::chars_format::scientific, precision).ptr;
#else
    const int written = std::snprintf(first, size_t(last - first), "%.*e", precision, v);
    return first + std::clamp(written, 0, int(last - first) - 1);
#endif
}

// The exponent after the 'e' of ScientificText's text, which is not terminated: read up to end only.
int ReadExponent(const char* e, const char* end) {
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);  // from_chars takes '-' only
    return exponent;
}

// The first `significant` digits of v, correctly rounded.
// Asking past the last non-zero digit only pads zeros, so enough of them give the exact value.
void Scientific(double v, int significant, Digits& out) {
    char buf[kExactDigitsDouble + 16];
    const char* end = ScientificText(buf, buf + sizeof(buf), v, significant - 1);
    const char* e = std::find(static_cast<const char*>(buf), end, 'e');
    out.count = 0;
    for (const char* p = buf; p < e; ++p) {
        if (*p >= '0' && *p <= '9') out.d[out.count++] = *p;
    }
    out.exponent = ReadExponent(e, end);
}

// At least the first `needed` digits of v exactly (finite, positive), trailing zeros dropped.
void LeadingDigits(double v, int needed, int exactDigits, Digits& out) {
    if (needed + kGuardDigits < exactDigits) {
        Scientific(v, needed + kGuardDigits, out);
        // Rounding off the tail can only change the first `needed` digits through a carry that
        // turns every guard digit to 0; any non-zero guard digit proves they are exact.
        if (std::any_of(out.d + needed, out.d + out.count, [](char c) { return c != '0'; })) {
            while (out.d[out.count - 1] == '0') --out.count;
            return;
        }
    }
    Scientific(v, exactDigits, out);
    while (out.count > 1 && out.d[out.count - 1] == '0') --out.count;
}

// Keeps the first keep digits (keep may be 0 or more than count), rounding a cut-off 5 or
// more up; a carry out of the first digit raises the exponent.
void RoundDigits(Digits& x, int keep) {
    if (keep < 0) {
        x.count = 0;
        return;
    }
    if (keep >= x.count) return;
    bool up = x.d[keep] >= '5';
    x.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && x.d[i] == '9') --i;
        if (i < 0) {
            x.d[0] = '1';
            x.count = 1;
            ++x.exponent;
        } else {
            ++x.d[i];
            x.count = i + 1;
        }
    }
    while (x.count > 0 && x.d[x.count - 1] == '0') --x.count;
}

bool NonFinite(double v, std::string& out) {
    if (std::isnan(v)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(v)) {
        out = v > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    return false;
}

std::string General(double v, int precision, int exactDigits) {
    std::string out;
    if (NonFinite(v, out)) return out;
    if (std::signbit(v)) out += '-';
    if (v == 0) return out += '0';

    // A whole number with no more digits than the precision (a count, health points) prints
    // as it is, without the digit-by-digit work the general case needs.
    constexpr double kWholeLimit[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double magnitude = std::fabs(v);
    if (precision >= 1 && precision <= 15 && magnitude < kWholeLimit[precision] && magnitude == std::floor(magnitude)) {
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof(digits), int64_t(magnitude));
        return out.append(digits, written.ptr);
    }

    // One digit past the precision decides the rounding.
    Digits x;
    LeadingDigits(std::fabs(v), precision + 1, exactDigits, x);
    RoundDigits(x, precision);

    // Decided after rounding: 9.9999997E-05 rounds to 1E-04 and prints as "0.0001".
    if (x.exponent < -4 || x.exponent >= precision) {
        out += x.d[0];
        if (x.count > 1) {
            out += '.';
            out.append(x.d + 1, x.count - 1);
        }
        out += 'E';
        out += x.exponent < 0 ? '-' : '+';
        int e = std::abs(x.exponent);
        if (e < 10) out += '0';
        out += std::to_string(e);
    } else if (x.exponent >= 0) {
        int intDigits = x.exponent + 1;
        for (int i = 0; i < intDigits; ++i) out += i < x.count ? x.d[i] : '0';
        if (x.count > intDigits) {
            out += '.';
            out.append(x.d + intDigits, x.count - intDigits);
        }
    } else {
        out += "0.";
        out.append(static_cast<size_t>(-x.exponent - 1), '0');
        out.append(x.d, x.count);
    }
    return out;
}

}  // namespace

std::string FormatFloat(float v) { return General(v, 7, kExactDigitsFloat); }

std::string FormatDouble(double v) { return General(v, 15, kExactDigitsDouble); }

std::string FormatFixed(double v, int decimals) {
    std::string out;
    if (NonFinite(v, out)) return out;
    decimals = std::clamp(decimals, 0, 99);
    if (std::signbit(v)) out += '-';

    Digits x;
    if (v != 0) {
        // The exponent says how many digits the decimals need; rounded to one digit it may be
        // one too high, which only asks for a digit more.
        char head[32];
        const char* end = ScientificText(head, head + sizeof(head), std::fabs(v), 0);
        const char* e = std::find(static_cast<const char*>(head), end, 'e');
        int exponent = ReadExponent(e, end);
        int needed = std::max(1, exponent + 2 + decimals);
        LeadingDigits(std::fabs(v), needed, kExactDigitsDouble, x);
        RoundDigits(x, x.exponent + 1 + decimals);
    }
    // Digit i stands for 10^(exponent - i); places with no digit are zeros.
    auto digitAt = [&x](int i) { return i >= 0 && i < x.count ? x.d[i] : '0'; };
    if (x.count == 0 || x.exponent < 0) {
        out += '0';
    } else {
        for (int i = 0; i <= x.exponent; ++i) out += digitAt(i);
    }
    if (decimals > 0) {
        out += '.';
        for (int k = 1; k <= decimals; ++k) out += digitAt(x.exponent + k);
    }
    return out;
}

}  // namespace engine
