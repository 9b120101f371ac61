/*
 * Turns the scene's labels into camera-facing textured quads and draws them in batches. Each Draw
 * rebuilds everything: it collects the labels, has AddText append their vertices and batches,
 * uploads glyph pages and vertices, then issues one call per batch. The vectors are members that
 * are cleared rather than freed, so their capacity carries over between frames. Batch order is
 * drawing order, which decides what covers what.
 */
#include "engine/render/WorldTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Engine.h"
#include "engine/render/TextRim.h"
#include "engine/ui/Utf8.h"
#include "engine/view/WorldText.h"

namespace engine {

namespace {

// Below this many pixels per line a label is unreadable and skipped.
constexpr float kWorldTextSmallestLine = 2;

constexpr std::string_view kWorldTextVertexSource = R"GLSL(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)GLSL";

// The atlas's red channel is glyph coverage and scales the alpha; texels with none are discarded.
constexpr std::string_view kWorldTextFragmentSource = R"GLSL(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float coverage = texture(uAtlas, vUv).r;
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)GLSL";

}  // namespace

WorldTextRenderer::WorldTextRenderer(TextRenderer& text) : _text(text) {}

WorldTextRenderer::~WorldTextRenderer() = default;

bool WorldTextRenderer::Initialize(std::string& error) {
    if (!_program.Build(kWorldTextVertexSource, kWorldTextFragmentSource, error)) {
        error = "world text shader: " + error;
        return false;
    }
    // Listed in the order of the vertex shader's locations 0, 1 and 2.
    _buffer.Create(sizeof(Vertex),
                   {{3, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)}, {4, offsetof(Vertex, color)}});
    return true;
}

void WorldTextRenderer::Draw(Engine& engine, const glm::mat4& view, const glm::mat4& projection, const Viewport& viewport) {
    // Reset before the early returns, so a frame that draws nothing reports 0 calls.
    _drawCalls = 0;
    _vertices.clear();
    _batches.clear();
    if (!_program.IsValid() || !_text.IsInitialized() || viewport.width <= 0 || viewport.height <= 0) return;
    _items.clear();
    engine.FindObjectsOfType(_items);
    if (_items.empty()) return;
    const glm::mat4 viewProjection = projection * view;
    // The eye space's x and y are the camera's right and up (rows of the view rotation).
    const glm::vec3 right = glm::normalize(glm::vec3(view[0][0], view[1][0], view[2][0]));
    const glm::vec3 up = glm::normalize(glm::vec3(view[0][1], view[1][1], view[2][1]));
    // The last column of the inverse view matrix is the camera's position in the world.
    const glm::vec3 cameraPosition = glm::vec3(glm::inverse(view)[3]);
    // Depth-tested labels first, so the ones drawn on top of everything also cover them. Two
    // passes rather than a stable partition, which would take a scratch buffer every frame.
    for (const bool onTop : {false, true})
        for (const WorldText* text : _items)
            if (text->onTop == onTop)
                AddText(*text, viewProjection, cameraPosition, right, up, viewport, projection[1][1]);
    if (_vertices.empty()) return;
    // Must follow every AddText, which requests the glyph quads, and precede the draws that sample
    // the pages.
    _text.UploadPages();

    _buffer.Upload(_vertices);
    TextVertexBuffer::BeginDraw(_program);
    // Lets text at exactly the scene's depth pass; GL_LESS is put back after the last batch.
    glDepthFunc(GL_LEQUAL);
    _program.Set("uViewProjection", viewProjection);
    for (const Batch& batch : _batches) {
        if (batch.onTop)
            glDisable(GL_DEPTH_TEST);
        else
            glEnable(GL_DEPTH_TEST);
        TextVertexBuffer::DrawRun(_text.PageTexture(batch.page), batch.first, batch.count);
        ++_drawCalls;
    }
    TextVertexBuffer::EndDraw();
    glDepthFunc(GL_LESS);
}

// Drops labels that would not show, then lays the text out in pixels and converts it to world
// units around the anchor. projectionScale is the projection's vertical scale, projection[1][1].
void WorldTextRenderer::AddText(const WorldText& text, const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                                const glm::vec3& right,
                                const glm::vec3& up, const Viewport& viewport, float projectionScale) {
    // Written as a negation so that a NaN size is rejected too.
    if (text.text.empty() || !(text.size > 0) || text.color.a <= 0) return;
    const glm::vec3 anchor = text.Node().Position() + text.offset;
    const float distanceAlpha = text.DistanceAlpha(glm::distance(anchor, cameraPosition));
    if (distanceAlpha <= 0) return;
    const glm::vec4 clip = viewProjection * glm::vec4(anchor, 1);
    if (clip.w <= 1e-4f) return;  // behind the camera
    // How many pixels one world unit covers at the anchor's depth.
    const float pixelsPerUnit = projectionScale * float(viewport.height) * 0.5f / clip.w;
    const float linePixels = text.size * pixelsPerUnit;
    if (linePixels < kWorldTextSmallestLine) return;
    // The em size whose line height is linePixels.
    const FontSizeMetrics unit = _text.Metrics(100);
    if (unit.lineHeight <= 0) return;
    // If an em of 100 has a line height of 125, lines of 50 pixels need an em of 40.
    const float pixelSize = linePixels * 100 / unit.lineHeight;

    _quads.clear();
    TextBox box;  // empty and centred: the text is centred on the anchor, unwrapped
    DecodeUtf8(text.text, _codepoints);
    _text.AppendQuads(_codepoints, pixelSize, box, TextRenderer::Sizing::Steps, _quads);
    // Undoes the projection's scaling at the anchor's depth, so the quads appear at the pixel size
    // they were laid out for.
    const float unitsPerPixel = 1 / pixelsPerUnit;
    const float alpha = text.color.a * distanceAlpha;
    const glm::vec4 color(text.color.r, text.color.g, text.color.b, alpha);
    // Appends one shifted, tinted copy of the whole label; it runs once per rim shift and once for
    // the fill.
    const auto emit = [&](glm::vec2 shiftPixels, const glm::vec4& tint) {
        for (const TextQuad& quad : _quads) {
            // A batch ends when the page or the depth mode changes, so neighbouring labels that
            // share both share a draw call.
            if (_batches.empty() || _batches.back().page != quad.page || _batches.back().onTop != text.onTop)
                _batches.push_back({GLint(_vertices.size()), 0, quad.page, text.onTop});
            const auto corner = [&](float x, float y) {
                return anchor + (right * (x + shiftPixels.x) + up * (y + shiftPixels.y)) * unitsPerPixel;
            };
            // The bottom corners take uvMax.y because the quad's y goes up while the texture's v
            // runs down the glyph.
            const Vertex a{corner(quad.min.x, quad.min.y), {quad.uvMin.x, quad.uvMax.y}, tint};
            const Vertex b{corner(quad.max.x, quad.min.y), {quad.uvMax.x, quad.uvMax.y}, tint};
            const Vertex c{corner(quad.max.x, quad.max.y), {quad.uvMax.x, quad.uvMin.y}, tint};
            const Vertex d{corner(quad.min.x, quad.max.y), {quad.uvMin.x, quad.uvMin.y}, tint};
            // Two triangles, a b c and c d a, make the six vertices counted below.
            _vertices.insert(_vertices.end(), {a, b, c, c, d, a});
            _batches.back().count += 6;
        }
    };
    // A label fading out, by its colour or its distance, takes its rim with it.
    const float rimAlpha = std::clamp(text.outlineColor.a * alpha, 0.0f, 1.0f);
    if (text.outlineWidth > 0 && rimAlpha > 0) {
        const glm::vec4 rim(text.outlineColor.r, text.outlineColor.g, text.outlineColor.b, TextRimCopyAlpha(rimAlpha));
        // outlineWidth is a fraction of the line height: 0.05 of a 50-pixel line is 2.5 pixels.
        // The rim never gets thinner than one pixel.
        ForEachTextRimShift(std::max(1.0f, text.outlineWidth * linePixels), [&](glm::vec2 shift) { emit(shift, rim); });
    }
    // The fill comes last because labels write no depth: only the order keeps the rim copies
    // behind it.
    emit(glm::vec2(0), color);
}

}  // namespace engine
