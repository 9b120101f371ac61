/*
 * Turns text into textured quads by laying it out at a whole raster size, with metrics from the
 * glyph atlas, and scaling the result to the size asked for. Laying out renders missing glyphs
 * into the atlas in memory only; UploadPages then copies the changed rows to the GL textures, so
 * it has to run after the last AppendQuads and before drawing. Until Initialize succeeds there is
 * no atlas, and both of these do nothing.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/render/FontLocator.h"

namespace engine {

namespace {

// Layout metrics read from the atlas at one rendered size, so measuring a glyph also caches it.
class AtlasTextMetrics : public TextMetrics {
public:
    AtlasTextMetrics(GlyphAtlas& atlas, int pixelSize) : _atlas(atlas), _size(pixelSize) {}
    float Advance(char32_t codepoint) override { return _atlas.Glyph(codepoint, _size).advance; }
    float Kerning(char32_t left, char32_t right) override { return _atlas.Kerning(left, right, _size); }
    FontSizeMetrics Line() override { return _atlas.Metrics(_size); }

private:
    GlyphAtlas& _atlas;
    int _size;
};

// Drawn at most a third smaller than rendered, which linear filtering still shows cleanly.
constexpr int kSizeSteps[] = {8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256};

}  // namespace

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
    // The GL context must still be current here.
    if (!_textures.empty()) glDeleteTextures(GLsizei(_textures.size()), _textures.data());
}

bool TextRenderer::Initialize(std::string& error) {
    FontLocation font;
    if (!FontLocator::Find(FontLocator::kDefaultPattern, font, error)) return false;
    return Initialize(font, error);
}

bool TextRenderer::Initialize(const FontLocation& font, std::string& error) {
    // A font that fails this check is refused before the face, atlas or generation changes.
    if (!FontLocator::CheckCjk(font, error)) return false;
    if (!_face.Open(font, error)) return false;
    _font = font;
    _atlas = std::make_unique<GlyphAtlas>(_face);
    ++_fontGeneration;
    return true;
}

int TextRenderer::RasterSize(float pixelSize, Sizing sizing) {
    // Written as a negation so that NaN is caught too.
    if (!(pixelSize > 0)) return 1;
    if (sizing == Sizing::Steps) {
        // The steps ascend, so the first match is the smallest that is large enough: 20 gives 24,
        // 300 falls through to 256.
        for (int step : kSizeSteps)
            if (float(step) >= pixelSize) return step;
        return kMaxRasterSize;
    }
    // The lower bound keeps 0.3, which rounds to 0, from becoming a zero divisor in the callers'
    // scale.
    return std::clamp(int(std::lround(pixelSize)), 1, kMaxRasterSize);
}

FontSizeMetrics TextRenderer::Metrics(float pixelSize) {
    const int raster = RasterSize(pixelSize, Sizing::Exact);
    // Needs a successful Initialize: unlike AppendQuads, this does not check for the atlas.
    FontSizeMetrics metrics = _atlas->Metrics(raster);
    const float scale = pixelSize / float(raster);
    metrics.ascender *= scale;
    metrics.descender *= scale;
    metrics.lineHeight *= scale;
    return metrics;
}

void TextRenderer::AppendQuads(std::u32string_view text, float pixelSize, const TextBox& box, Sizing sizing,
                               std::vector<TextQuad>& out) {
    if (!_atlas || text.empty() || !(pixelSize > 0)) return;
    const int raster = RasterSize(pixelSize, sizing);
    const bool snap = sizing == Sizing::Exact;
    // For 20 in Steps sizing the raster is 24 and the scale 0.833, so a box 200 wide is laid out
    // as 240 and the quads are scaled back into 200.
    const float scale = pixelSize / float(raster);
    AtlasTextMetrics metrics(*_atlas, raster);
    TextBox rasterBox = box;
    rasterBox.size = box.size / scale;
    _layout.Lay(text, metrics, rasterBox, _laid);
    for (const LaidGlyph& laid : _laid.glyphs) {
        const AtlasGlyph& glyph = _atlas->Glyph(laid.codepoint, raster);
        // No bitmap to draw. The pens are already placed, so the glyph's advance stays as a gap.
        if (glyph.page < 0) continue;
        glm::vec2 topLeft = laid.pen + glm::vec2(glyph.bearing);
        // Only the quad is rounded, not the pen, so rounding errors do not add up along a line. At
        // whole sizes up to 256 the scale is 1 and the corners stay on whole pixels.
        if (snap) topLeft = glm::round(topLeft);
        TextQuad quad;
        quad.min = glm::vec2(topLeft.x, topLeft.y - float(glyph.size.y)) * scale;
        quad.max = glm::vec2(topLeft.x + float(glyph.size.x), topLeft.y) * scale;
        quad.uvMin = glyph.uvMin;
        quad.uvMax = glyph.uvMax;
        quad.page = glyph.page;
        out.push_back(quad);
    }
}

void TextRenderer::UploadPages() {
    if (!_atlas) return;
    const int size = _atlas->PageSize();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    while (int(_textures.size()) < _atlas->PageCount()) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The whole page once, so the padding round every glyph is defined empty texels.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                     _atlas->PagePixels(int(_textures.size())).data());
        int first = 0;
        int count = 0;
        // Taken and dropped: the full upload above already sent these rows, so the loop below need
        // not repeat them.
        _atlas->TakeDirtyRows(int(_textures.size()), first, count);
        // The page has no mipmaps, and GL's default minifying filter would need them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _textures.push_back(texture);
    }
    for (int page = 0; page < _atlas->PageCount(); ++page) {
        int firstRow = 0;
        int rowCount = 0;
        if (!_atlas->TakeDirtyRows(page, firstRow, rowCount)) continue;
        glBindTexture(GL_TEXTURE_2D, _textures[size_t(page)]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, size, rowCount, GL_RED, GL_UNSIGNED_BYTE,
                        _atlas->PagePixels(page).data() + size_t(firstRow) * size_t(size));
    }
    // Back to GL's default, since this state is shared by later texture uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

GLuint TextRenderer::PageTexture(int page) const {
    // 0, GL's name for no texture, covers a page that UploadPages has not created yet.
    return page >= 0 && page < int(_textures.size()) ? _textures[size_t(page)] : 0;
}

}  // namespace engine
