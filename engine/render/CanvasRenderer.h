#pragma once
// CanvasRenderer: draws the interface over the 3D view. Every root canvas of the loaded scenes,
// back to front, element by element in UiTree's drawing order: images as blocks of colour
// (rounded when asked, cut by their fill), named icons, and text labels. The canvas lays out
// in the engine's screen pixels (the input system's screen size); those are stretched onto the
// game viewport. Everything goes into one vertex stream in drawing order and is drawn in as
// few calls as the glyph atlas pages allow: one per run of text on the same page. A label is laid
// out again only when its layout would change (LabelLayoutCache); the vertex stream and the other
// per-frame lists keep their storage, so a frame that changes nothing allocates nothing. What
// it drew is counted on the engine's UiStats.

#include <string>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Gl.h"
#include "engine/render/GlProgram.h"
#include "engine/render/LabelLayoutCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextVertexBuffer.h"
#include "engine/render/Viewport.h"

namespace engine {

class Canvas;
class Engine;
class Image;
class TextLabel;
class UiStats;
struct UiElementState;

class CanvasRenderer {
public:
    explicit CanvasRenderer(TextRenderer& text);
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;
    ~CanvasRenderer();

    bool Initialize(std::string& error);
    // Draws into the bound framebuffer, whose glViewport is `viewport`.
    void Draw(Engine& engine, const Viewport& viewport);
    int DrawCallsLastFrame() const { return _drawCalls; }
    // Labels whose layout is kept for the next frame (see LabelLayoutCache).
    size_t KeptLayouts() const { return _layouts.Size(); }

private:
    struct Vertex {
        glm::vec2 position;  // viewport pixels
        glm::vec2 local;     // pixels from the centre of the shape's whole rectangle
        glm::vec2 uv;        // glyph atlas
        glm::vec4 color;
        glm::vec4 shape;     // half width, half height, corner radius, kind
        glm::vec4 params;    // icon, radial fill, unused, unused
    };
    struct Batch {
        GLint first = 0;
        GLsizei count = 0;
        int page = -1;  // -1: no text yet, any page will do
    };

    void AddImage(Engine& engine, const Image& image, const UiElementState& state);
    void AddLabel(const TextLabel& label, const UiElementState& state);
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 centre,
                 const glm::vec4& color, const glm::vec4& shape, const glm::vec4& params, int page);
    glm::vec2 ToViewport(glm::vec2 screen) const { return screen * _screenToViewport; }

    TextRenderer& _text;
    GlProgram _program;
    TextVertexBuffer _buffer;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    std::vector<Canvas*> _canvases;
    LabelLayoutCache _layouts;
    std::unordered_set<std::string> _warnedIcons;
    glm::vec2 _screenToViewport{1};
    int _drawCalls = 0;
    UiStats* _stats = nullptr;  // of the engine being drawn, for the current Draw only
    int _labelsDrawn = 0;
};

}  // namespace engine
