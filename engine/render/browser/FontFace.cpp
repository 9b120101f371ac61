// FontFace in the browser: stb_truetype over the packed font file, which is read whole into
// memory (stb reads the font in place). Sizes are em sizes in pixels, as FreeType's.
#include "engine/render/FontFace.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// info points into bytes, so the buffer must stay unchanged and alive as long as info is used.
// Keeping both in one heap object ensures that.
struct StbFont {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

StbFont* Font(void* face) { return static_cast<StbFont*>(face); }

}  // namespace

FontFace::~FontFace() { delete Font(_face); }

bool FontFace::Open(const FontLocation& font, std::string& error) {
    // The old font goes first, so after a failed Open there is no face and the other methods
    // return false or zero values.
    delete Font(_face);
    _face = nullptr;
    std::ifstream file(font.path, std::ios::binary);
    auto loaded = std::make_unique<StbFont>();
    loaded->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A file that cannot be read leaves bytes empty and takes the same error path as a bad face
    // index, without handing stb an empty buffer.
    const int offset = loaded->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(loaded->bytes.data(), font.faceIndex);
    if (offset < 0 || !stbtt_InitFont(&loaded->info, loaded->bytes.data(), offset)) {
        error = "text: cannot open font '" + font.path + "' (face " + std::to_string(font.faceIndex) + ")";
        return false;
    }
    _face = loaded.release();
    _pixelSize = 0;
    return true;
}

// stb keeps no current size, so this just records it. The other methods also use it as their check
// for an open face and a positive size.
bool FontFace::SetSize(int pixelSize) {
    if (!_face || pixelSize <= 0) return false;
    _pixelSize = pixelSize;
    return true;
}

bool FontFace::Render(char32_t codepoint, int pixelSize, GlyphBitmap& out) {
    out = GlyphBitmap{};
    if (!SetSize(pixelSize)) return false;
    const stbtt_fontinfo& info = Font(_face)->info;
    // In a font with 2048 units per em, 32 pixels give a scale of 1/64, so an advance of 1024
    // units becomes 16 pixels.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize));
    // A character the font lacks maps to glyph 0, so its placeholder is drawn and Render still
    // returns true.
    const int glyph = stbtt_FindGlyphIndex(&info, int(codepoint));
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &leftBearing);
    out.advance = float(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    // stb's box has y pointing down from the baseline: a top at y0 = -20 becomes a bearing of 20
    // above it.
    out.bearing = {x0, -y0};
    if (x1 <= x0 || y1 <= y0) return true;  // a space
    out.size = {x1 - x0, y1 - y0};
    out.pixels.resize(size_t(out.size.x) * size_t(out.size.y));
    // The stride equals the width, so rows are packed without padding.
    stbtt_MakeGlyphBitmap(&info, out.pixels.data(), out.size.x, out.size.y, out.size.x, scale, scale, glyph);
    return true;
}

FontSizeMetrics FontFace::Metrics(int pixelSize) {
    FontSizeMetrics metrics;
    if (!SetSize(pixelSize)) return metrics;
    const stbtt_fontinfo& info = Font(_face)->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    metrics.ascender = std::ceil(float(ascent) * scale);
    metrics.descender = std::ceil(std::abs(float(descent) * scale));
    // descent is normally negative, so subtracting it adds its depth. Rounding each part up can
    // exceed the rounded sum: 30.2 and 7.6 give 31 + 8 = 39, while 37.8 gives 38, and the larger
    // wins.
    metrics.lineHeight = std::max(std::ceil(float(ascent - descent + gap) * scale), metrics.ascender + metrics.descender);
    return metrics;
}

float FontFace::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!SetSize(pixelSize)) return 0;
    const stbtt_fontinfo& info = Font(_face)->info;
    return float(stbtt_GetCodepointKernAdvance(&info, int(left), int(right))) *
           stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize));
}

bool FontFace::HasGlyph(char32_t codepoint) const {
    // Glyph 0 is the font's missing-glyph entry.
    return _face && stbtt_FindGlyphIndex(&Font(_face)->info, int(codepoint)) != 0;
}

}  // namespace engine
