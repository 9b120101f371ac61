#pragma once
// TextRenderer: the game's one font, for the canvas and for world-space text. It finds the
// Chinese font through fontconfig, renders glyphs with FreeType into the glyph atlas on first
// use and keeps one OpenGL texture per atlas page. Callers lay text out into glyph quads, put
// the quads into their own vertex batches, then call UploadPages once before drawing.
// Create it after the GL context exists.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/FontFace.h"
#include "engine/render/Gl.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"

namespace engine {

// One visible glyph, in the box space of the layout (origin bottom-left, y up).
struct TextQuad {
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::vec2 uvMin{0};  // at the quad's top-left corner (min.x, max.y)
    glm::vec2 uvMax{0};  // at its bottom-right corner
    int page = 0;
};

class TextRenderer {
public:
    // Glyphs are rendered at most this large and drawn scaled above it.
    static constexpr int kMaxRasterSize = 256;

    // How the size glyphs are rendered at follows the size asked for.
    enum class Sizing {
        Exact,  // the nearest whole pixel size: crisp screen text
        Steps,  // the next of a few fixed sizes, drawn scaled down: text whose size changes
                // every frame (world text moving in depth) reuses a handful of sizes
    };

    TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    // The font FontLocator finds for its default pattern. False with an error naming the
    // package to install when there is no Chinese font.
    bool Initialize(std::string& error);
    bool Initialize(const FontLocation& font, std::string& error);
    bool IsInitialized() const { return _atlas != nullptr; }
    const FontLocation& Font() const { return _font; }
    // Changes each time a font is opened: quads laid out before point into an atlas that is gone.
    uint32_t FontGeneration() const { return _fontGeneration; }

    // Lays `text` out at `pixelSize` (em size, may be fractional) inside `box` and appends one
    // quad per visible glyph. Exact sizing also puts glyphs on whole pixels (the caller puts
    // the box's origin on one).
    void AppendQuads(std::u32string_view text, float pixelSize, const TextBox& box, Sizing sizing,
                     std::vector<TextQuad>& out);
    // The size glyphs for `pixelSize` are rendered at.
    static int RasterSize(float pixelSize, Sizing sizing);
    // Line metrics of the font at a (possibly fractional) em size.
    FontSizeMetrics Metrics(float pixelSize);

    // Sends the glyphs rendered since the last call to their page textures.
    void UploadPages();
    GLuint PageTexture(int page) const;
    GlyphAtlas& Atlas() { return *_atlas; }

private:
    FontLocation _font;
    FontFace _face;
    std::unique_ptr<GlyphAtlas> _atlas;
    std::vector<GLuint> _textures;
    TextLayout _layout;
    TextLayoutResult _laid;
    uint32_t _fontGeneration = 0;
};

}  // namespace engine
