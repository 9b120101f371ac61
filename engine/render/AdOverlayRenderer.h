#pragma once
// AdOverlayRenderer: draws what the platform stand-ins have on screen (AdScreen) over the game:
// a full-screen video or page dims the game under a card that names it and counts down, with
// the close button where AdOverlayLayout puts it (the window input closes it there); banner
// strips sit at their screen edge. It has a font of its own, so it draws the same whatever the
// scene's interface caches. Nothing is drawn when the engine has no platform service or nothing
// is on screen. Create it after the GL context exists.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/AdOverlayLayout.h"
#include "engine/platform/AdScreen.h"
#include "engine/render/GlProgram.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextVertexBuffer.h"
#include "engine/render/Viewport.h"

namespace engine {

class Engine;

class AdOverlayRenderer {
public:
    AdOverlayRenderer() = default;
    AdOverlayRenderer(const AdOverlayRenderer&) = delete;
    AdOverlayRenderer& operator=(const AdOverlayRenderer&) = delete;

    // False with `error` naming the shader or the font that failed.
    bool Initialize(std::string& error);
    // Into the bound framebuffer, over whatever is drawn in `viewport`.
    void Draw(Engine& engine, const Viewport& viewport);
    int DrawCallsLastFrame() const { return _drawCalls; }
    // A strip across the top of the game holding `lines` (the app's notices, such as a content
    // error while it watches the content folder), over everything else.
    void DrawNotice(Engine& engine, const Viewport& viewport, const std::vector<std::string>& lines);

    // The card's title for a kind of full-screen item ("激励视频广告", ...).
    static std::string Title(OverlayKind kind);

private:
    struct Vertex {
        glm::vec2 position;  // viewport pixels
        glm::vec2 local;     // from the shape's centre
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 shape;     // half width, half height, corner radius, kind (0 block, 1 glyph)
    };
    struct Batch {
        GLint first = 0;
        GLsizei count = 0;
        int page = -1;
    };

    // From the input system's screen to the viewport; false when either is empty.
    bool BeginBatch(Engine& engine, const Viewport& viewport);
    void Flush(const Viewport& viewport);
    void AddFullScreen(const AdScreenState& state);
    void AddBanner(const OverlayRect& rect, const std::string& label);
    void AddBlock(const OverlayRect& rect, const glm::vec4& color, float radius);
    void AddText(const std::string& text, const OverlayRect& rect, float pixelSize, const glm::vec4& color);
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 centre,
                 const glm::vec4& color, const glm::vec4& shape, int page);
    OverlayRect ToViewport(const OverlayRect& rect) const { return {rect.min * _scale, rect.max * _scale}; }

    TextRenderer _text;
    GlProgram _program;
    TextVertexBuffer _buffer;
    AdScreenState _state;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    std::vector<TextQuad> _quads;
    glm::vec2 _screen{0};  // the input system's screen
    glm::vec2 _scale{1};   // screen pixels to viewport pixels
    int _drawCalls = 0;
};

}  // namespace engine
