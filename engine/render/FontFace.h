#pragma once
// FontFace: one FreeType face and the glyph bitmaps it renders at integer pixel sizes.
// Bitmaps are 8-bit coverage, rows top-down.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/FontLocator.h"

namespace engine {

struct GlyphBitmap {
    glm::ivec2 size{0};     // pixels
    glm::ivec2 bearing{0};  // from the pen on the baseline to the bitmap's top-left, y up
    float advance = 0;      // pixels
    std::vector<uint8_t> pixels;  // size.x * size.y coverage, top row first
};

struct FontSizeMetrics {
    float ascender = 0;   // above the baseline, positive
    float descender = 0;  // below the baseline, positive
    float lineHeight = 0; // baseline to baseline
};

class FontFace {
public:
    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    bool Open(const FontLocation& font, std::string& error);
    bool IsOpen() const { return _face != nullptr; }

    // False (and an empty bitmap with zero advance) when FreeType cannot render it; a code
    // point the font lacks renders as the font's missing-glyph box.
    bool Render(char32_t codepoint, int pixelSize, GlyphBitmap& out);
    FontSizeMetrics Metrics(int pixelSize);
    // Pixels to add between the pens of two neighbours; 0 for fonts without a kerning table.
    float Kerning(char32_t left, char32_t right, int pixelSize);
    bool HasGlyph(char32_t codepoint) const;

private:
    bool SetSize(int pixelSize);

    // FT_Library, kept opaque so users need no FreeType headers; the browser's face has none.
    [[maybe_unused]] void* _library = nullptr;
    void* _face = nullptr;     // FT_Face
    int _pixelSize = 0;
};

}  // namespace engine
