/*
 * Decodes in one forward pass: the lead byte gives the sequence length, its payload bits and the
 * smallest value that length may encode, then continuation bytes add six bits apiece.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    DecodeUtf8(text, out);
    return out;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
    constexpr char32_t kReplacement = 0xFFFD;
    out.clear();
    // Each pass consumes at least one byte and appends one code point, so this reservation covers
    // every push_back.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = uint8_t(text[i]);
        int length = 0;
        char32_t value = 0;
        char32_t lowest = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
            lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
            lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
            lowest = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int taken = 1;
        // Stops before a byte that is no continuation, leaving it to be read as the next lead: E4
        // 41 gives U+FFFD, then "A".
        while (taken < length && i + size_t(taken) < text.size() && (uint8_t(text[i + size_t(taken)]) & 0xC0) == 0x80) {
            value = (value << 6) | (uint8_t(text[i + size_t(taken)]) & 0x3F);
            ++taken;
        }
        // C0 80 decodes to 0, below its lowest of 0x80, so it is rejected as overlong.
        const bool valid = taken == length && value >= lowest && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        out.push_back(valid ? value : kReplacement);
        i += size_t(taken);
    }
}

}  // namespace engine
