#pragma once
// GlyphAtlas: glyph bitmaps packed into square 8-bit pages on first use, one entry per
// (code point, pixel size). A glyph is rendered once for the life of the atlas; a full page is
// never repacked, a new page is added instead, so cached texture coordinates stay valid.
// The pages are plain memory: the text renderer uploads the rows each page reports dirty.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/FontFace.h"

namespace engine {

struct AtlasGlyph {
    int page = -1;          // -1: nothing to draw (a space, or a glyph larger than a page)
    glm::ivec2 origin{0};   // top-left of the bitmap in the page, pixels
    glm::ivec2 size{0};
    glm::ivec2 bearing{0};  // pen to the bitmap's top-left, y up
    float advance = 0;
    glm::vec2 uvMin{0};     // top-left texel corner, v down the page
    glm::vec2 uvMax{0};
};

class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 1024;

    explicit GlyphAtlas(FontFace& face, int pageSize = kDefaultPageSize);

    const AtlasGlyph& Glyph(char32_t codepoint, int pixelSize);
    FontSizeMetrics Metrics(int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize) { return _face.Kerning(left, right, pixelSize); }

    int PageSize() const { return _pageSize; }
    int PageCount() const { return int(_pages.size()); }
    // pageSize * pageSize coverage bytes, top row first.
    const std::vector<uint8_t>& PagePixels(int page) const { return _pages[size_t(page)].pixels; }
    // The rows written since the last call, as [firstRow, firstRow + rowCount); false when clean.
    bool TakeDirtyRows(int page, int& firstRow, int& rowCount);
    // How many bitmaps the font has rendered for this atlas.
    int RenderedCount() const { return _rendered; }

private:
    struct Page {
        std::vector<uint8_t> pixels;
        int shelfY = 0;       // top of the open shelf
        int shelfHeight = 0;
        int cursorX = 0;      // next free column on the open shelf
        int dirtyMin = 0;
        int dirtyMax = 0;     // dirtyMax <= dirtyMin: clean
    };
    static uint64_t Key(char32_t codepoint, int pixelSize) { return (uint64_t(uint32_t(pixelSize)) << 32) | codepoint; }
    bool Place(glm::ivec2 size, int& page, glm::ivec2& origin);
    bool PlaceOnPage(Page& page, glm::ivec2 size, glm::ivec2& origin) const;

    FontFace& _face;
    int _pageSize;
    std::vector<Page> _pages;
    std::unordered_map<uint64_t, AtlasGlyph> _glyphs;
    std::unordered_map<int, FontSizeMetrics> _metrics;
    GlyphBitmap _scratch;
    int _rendered = 0;
};

}  // namespace engine
