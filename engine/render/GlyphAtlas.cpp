/*
 * Turns a code point and pixel size into a cached place on a page. On a cache miss, Glyph renders
 * into the shared scratch bitmap and asks Place for room; Place tries the newest page through
 * PlaceOnPage and otherwise adds one. Pages fill in shelves, left to right and then downwards.
 * Each copied bitmap widens its page's dirty row range, which TakeDirtyRows hands over and resets.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Empty texels around every bitmap, so linear filtering never reads a neighbour.
constexpr int kGlyphPadding = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(FontFace& face, int pageSize) : _face(face), _pageSize(std::max(pageSize, 16)) {}

FontSizeMetrics GlyphAtlas::Metrics(int pixelSize) {
    auto it = _metrics.find(pixelSize);
    if (it == _metrics.end()) it = _metrics.emplace(pixelSize, _face.Metrics(pixelSize)).first;
    return it->second;
}

const AtlasGlyph& GlyphAtlas::Glyph(char32_t codepoint, int pixelSize) {
    const uint64_t key = Key(codepoint, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

    AtlasGlyph glyph;
    _face.Render(codepoint, pixelSize, _scratch);
    ++_rendered;
    glyph.advance = _scratch.advance;
    glyph.bearing = _scratch.bearing;
    glyph.size = _scratch.size;
    if (glyph.size.x > 0 && glyph.size.y > 0 && Place(glyph.size, glyph.page, glyph.origin)) {
        Page& page = _pages[size_t(glyph.page)];
        for (int row = 0; row < glyph.size.y; ++row)
            std::memcpy(page.pixels.data() + size_t(glyph.origin.y + row) * size_t(_pageSize) + size_t(glyph.origin.x),
                        _scratch.pixels.data() + size_t(row) * size_t(glyph.size.x), size_t(glyph.size.x));
        // An empty range must be replaced, not merged, or its zero minimum would drag the range up
        // to row 0. Rows 1 to 12 followed by rows 14 to 20 merge into [1, 21).
        if (page.dirtyMax <= page.dirtyMin) {
            page.dirtyMin = glyph.origin.y;
            page.dirtyMax = glyph.origin.y + glyph.size.y;
        } else {
            page.dirtyMin = std::min(page.dirtyMin, glyph.origin.y);
            page.dirtyMax = std::max(page.dirtyMax, glyph.origin.y + glyph.size.y);
        }
        const float texel = 1.0f / float(_pageSize);
        glyph.uvMin = glm::vec2(glyph.origin) * texel;
        glyph.uvMax = glm::vec2(glyph.origin + glyph.size) * texel;
    } else {
        // Blank and oversized glyphs are cached as well, so they are not rendered again and their
        // advance stays available.
        glyph.page = -1;
    }
    // References into an unordered_map survive rehashing, so a returned glyph stays valid while
    // others are added.
    return _glyphs.emplace(key, glyph).first->second;
}

bool GlyphAtlas::PlaceOnPage(Page& page, glm::ivec2 size, glm::ivec2& origin) const {
    const glm::ivec2 padded = size + kGlyphPadding;
    // The open shelf is always the lowest one, so it may grow taller for a taller glyph.
    const bool fitsOnShelf = page.cursorX + padded.x <= _pageSize && page.shelfY + padded.y <= _pageSize;
    if (!fitsOnShelf) {
        // The shelf height already includes padding: a 10x12 glyph at (1, 1) moves the cursor to
        // 12 and makes the height 13, so the next shelf starts at row 14 and row 13 stays empty. A
        // failed attempt leaves the page unchanged.
        const int nextY = page.shelfY + page.shelfHeight;
        if (kGlyphPadding + padded.x > _pageSize || nextY + padded.y > _pageSize) return false;
        page.shelfY = nextY;
        page.shelfHeight = 0;
        page.cursorX = kGlyphPadding;
    }
    origin = {page.cursorX, page.shelfY};
    page.cursorX += padded.x;
    page.shelfHeight = std::max(page.shelfHeight, padded.y);
    return true;
}

bool GlyphAtlas::Place(glm::ivec2 size, int& pageIndex, glm::ivec2& origin) {
    if (size.x + 2 * kGlyphPadding > _pageSize || size.y + 2 * kGlyphPadding > _pageSize) return false;
    // Only the newest page can have room: older ones were full when it was added.
    if (!_pages.empty() && PlaceOnPage(_pages.back(), size, origin)) {
        pageIndex = int(_pages.size()) - 1;
        return true;
    }
    Page page;
    page.pixels.assign(size_t(_pageSize) * size_t(_pageSize), 0);
    page.cursorX = kGlyphPadding;
    page.shelfY = kGlyphPadding;
    _pages.push_back(std::move(page));
    pageIndex = int(_pages.size()) - 1;
    // This succeeds on a fresh page, because the size check above allowed for padding on both
    // sides.
    return PlaceOnPage(_pages.back(), size, origin);
}

bool GlyphAtlas::TakeDirtyRows(int page, int& firstRow, int& rowCount) {
    if (page < 0 || page >= PageCount()) return false;
    Page& p = _pages[size_t(page)];
    if (p.dirtyMax <= p.dirtyMin) return false;
    firstRow = p.dirtyMin;
    rowCount = p.dirtyMax - p.dirtyMin;
    p.dirtyMin = p.dirtyMax = 0;
    return true;
}

}  // namespace engine
