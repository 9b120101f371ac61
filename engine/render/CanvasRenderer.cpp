/*
 * Draws the interface canvases in one pass: the UI tree is walked in draw order, enabled images
 * and labels become quads in shared vertex and batch lists, and the lists are then uploaded and
 * drawn with a single shader. AddImage and AddLabel convert the element's screen rectangle to
 * viewport pixels and both end in AddQuad, which merges neighbours into batches by atlas page. The
 * screen-to-viewport scale and the stats pointer are members that Draw must set before the walk.
 * Later quads cover earlier ones, so nothing may be reordered between the walk and the draw.
 */
#include "engine/render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/IconShapes.h"
#include "engine/render/TextRim.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiStats.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

// Written to shape.w and compared as numbers in the fragment shader, so the values must match the
// kinds tested there.
enum CanvasPrimitive { kBlock = 0, kGlyph = 1, kIcon = 2 };
// Radial fill parameter meaning "not cut".
constexpr float kUncut = 2.0f;

constexpr std::string_view kCanvasVertexSource = R"GLSL(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aParams;
uniform vec2 uViewportSize;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vParams;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    gl_Position = vec4(aPosition / uViewportSize * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// The fragment shader is joined from three pieces. This one has to come first, since the version
// directive must precede any other code, and the icon functions go between it and main, which
// calls them.
constexpr std::string_view kCanvasFragmentHead = R"GLSL(#version 330 core
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vParams;
uniform sampler2D uAtlas;
out vec4 fragColor;
)GLSL";

// Swapping the arguments of atan puts angle zero at the top and makes it grow clockwise: a pixel
// straight to the right has angle 1.57, a quarter turn, so a fill of 0.25 keeps the top right
// quarter. An icon is evaluated in units of its smaller half size, and its distance is multiplied
// back into pixels so that its edge stays one pixel soft at any size.
constexpr std::string_view kCanvasFragmentMain = R"GLSL(
void main() {
    int kind = int(vShape.w + 0.5);
    vec3 rgb = vColor.rgb;
    float coverage;
    if (kind == 1) {
        coverage = texture(uAtlas, vUv).r;
    } else if (kind == 2) {
        float scale = min(vShape.x, vShape.y);
        float shade;
        float d = IconDistance(int(vParams.x + 0.5), vLocal / scale, shade);
        coverage = clamp(0.5 - d * scale, 0.0, 1.0);
        rgb *= shade;
    } else {
        float d = SdRoundBox(vLocal, vShape.xy, min(vShape.z, min(vShape.x, vShape.y)));
        coverage = clamp(0.5 - d, 0.0, 1.0);
        if (vParams.y < 1.0) {
            // Clockwise from twelve o'clock.
            float angle = atan(vLocal.x, vLocal.y);
            if (angle < 0.0) angle += 6.2831853;
            if (angle > vParams.y * 6.2831853) coverage = 0.0;
        }
    }
    if (coverage <= 0.0) discard;
    fragColor = vec4(rgb, vColor.a * coverage);
}
)GLSL";

}  // namespace

// The layout cache works on the same text renderer whose page textures Draw binds, so the page
// numbers in cached quads refer to those textures.
CanvasRenderer::CanvasRenderer(TextRenderer& text) : _text(text), _layouts(text) {}

CanvasRenderer::~CanvasRenderer() = default;

// Builds the shader and the vertex buffer but not the font. AddLabel checks the text renderer
// itself, so images can be drawn while labels are skipped.
bool CanvasRenderer::Initialize(std::string& error) {
    std::string fragment(kCanvasFragmentHead);
    fragment += IconShapes::ShaderSource();
    fragment += kCanvasFragmentMain;
    if (!_program.Build(kCanvasVertexSource, fragment, error)) {
        error = "canvas shader: " + error;
        return false;
    }
    // The order has to follow locations 0 to 5 in the vertex shader, as the entries carry no
    // numbers of their own.
    _buffer.Create(sizeof(Vertex), {{2, offsetof(Vertex, position)},
                                    {2, offsetof(Vertex, local)},
                                    {2, offsetof(Vertex, uv)},
                                    {4, offsetof(Vertex, color)},
                                    {4, offsetof(Vertex, shape)},
                                    {4, offsetof(Vertex, params)}});
    return true;
}

void CanvasRenderer::Draw(Engine& engine, const Viewport& viewport) {
    _drawCalls = 0;
    _vertices.clear();
    _batches.clear();
    if (!_program.IsValid() || viewport.width <= 0 || viewport.height <= 0) return;
    const glm::vec2 screen(InputSystem::Of(engine).ScreenSize());
    if (screen.x <= 0 || screen.y <= 0) return;
    // Taken per axis: an 800 by 600 screen in a 1600 by 1200 viewport gives 2 and 2. Font sizes
    // and corner radii use the y factor.
    _screenToViewport = glm::vec2(float(viewport.width), float(viewport.height)) / screen;

    // Fetched before the walk because AddLabel counts its fresh layouts through it.
    _stats = &UiStats::Of(engine);
    _labelsDrawn = 0;
    UiTree::CollectCanvases(engine, _canvases);
    for (Canvas* canvas : _canvases) {
        UiTree::ForEachInDrawOrder(*canvas, [&](SceneObject& object, const UiElementState& state) {
            if (state.alpha <= 0) return;
            // An object may carry both an image and a label; they are drawn in component order, so
            // a label listed after the image lies on top of it.
            for (const auto& component : object.Components()) {
                if (!component->IsEnabled()) continue;
                if (const auto* image = dynamic_cast<const Image*>(component.get()))
                    AddImage(engine, *image, state);
                else if (const auto* label = dynamic_cast<const TextLabel*>(component.get()))
                    AddLabel(*label, state);
            }
        });
    }
    // The count and the cache clean-up come before the return for an empty frame, so hiding the
    // last label still reports zero and releases the layouts of destroyed labels.
    _stats->SetLabelsDrawn(_labelsDrawn);
    _layouts.DropDestroyed();
    if (_vertices.empty()) return;
    // Has to wait until the walk is over, since laying out labels can bring new glyphs into the
    // pages.
    _text.UploadPages();

    _buffer.Upload(_vertices);
    TextVertexBuffer::BeginDraw(_program);
    // The quads lie at one depth and rely on their order, which a depth test would disturb. The GL
    // viewport is not set here: the caller's must match the one passed in.
    glDisable(GL_DEPTH_TEST);
    _program.Set("uViewportSize", glm::vec2(float(viewport.width), float(viewport.height)));
    for (const Batch& batch : _batches) {
        TextVertexBuffer::DrawRun(_text.PageTexture(batch.page < 0 ? 0 : batch.page), batch.first, batch.count);
        ++_drawCalls;
    }
    TextVertexBuffer::EndDraw();
}

void CanvasRenderer::AddImage(Engine& engine, const Image& image, const UiElementState& state) {
    glm::vec4 color(image.color.r, image.color.g, image.color.b, image.color.a * state.alpha);
    const float fill = image.FillAmount();
    if (color.a <= 0 || fill <= 0) return;
    // Both corners are converted, and the quad then covers only the filled part, while the shape
    // is still measured on the whole.
    const UiRect whole{ToViewport(state.frame.rect.min), ToViewport(state.frame.rect.max)};
    const UiRect part = Image::FilledPart(whole, image.fillMethod, fill);
    if (part.Size().x <= 0 || part.Size().y <= 0) return;

    // Half size and centre come from the whole image, so a partial fill cuts it straight instead
    // of squeezing its corners. If the filled part is the left 50 pixels of 100, local x runs from
    // -50 to 0: the left corners are rounded and the cut edge is not.
    const glm::vec2 half = whole.Size() * 0.5f;
    const float radius = std::max(0.0f, image.cornerRadius * state.frame.unitScale.y * _screenToViewport.y);
    glm::vec4 shape(half, radius, float(kBlock));
    // The first value is the icon's index, the second the part of the turn to keep. Other fill
    // methods have already been cut by the smaller quad, so they pass kUncut.
    glm::vec4 params(0, image.fillMethod == ImageFillMethod::Radial ? fill : kUncut, 0, 0);
    if (!image.icon.empty()) {
        const int icon = IconShapes::Find(image.icon);
        if (icon >= 0) {
            shape.w = float(kIcon);
            params.x = float(icon);
        } else if (_warnedIcons.insert(image.icon).second) {
            engine.Log().Warning("canvas: unknown icon '" + image.icon + "' on '" + image.Owner().Name() +
                                 "', drawn as a plain image");
        }
    }
    AddQuad(part.min, part.max, {0, 0}, {0, 0}, whole.Center(), color, shape, params, -1);
}

void CanvasRenderer::AddLabel(const TextLabel& label, const UiElementState& state) {
    const glm::vec4 color(label.color.r, label.color.g, label.color.b, label.color.a * state.alpha);
    if (color.a <= 0 || label.text.empty() || !_text.IsInitialized()) return;
    // Snapped to a whole pixel for sharp glyphs, so a label that moves slowly steps from pixel to
    // pixel.
    const glm::vec2 min = glm::round(ToViewport(state.frame.rect.min));
    const glm::vec2 max = ToViewport(state.frame.rect.max);
    const float pixelSize = label.fontSize * state.frame.unitScale.y * _screenToViewport.y;
    // The negated test also turns away a NaN size.
    if (!(pixelSize >= 1)) return;
    TextBox box;
    box.size = glm::max(max - min, glm::vec2(0));
    box.alignment = label.alignment;
    ++_labelsDrawn;
    // The quads are relative to the box's corner and the label's position is not passed in; it is
    // added in emit.
    const LabelLayoutCache::Result laid = _layouts.Quads(label, pixelSize, box);
    if (laid.laidOut) _stats->CountTextLayout();
    const glm::vec4 glyphShape(0, 0, 0, float(kGlyph));
    const auto emit = [&](glm::vec2 shift, const glm::vec4& tint) {
        for (const TextQuad& quad : laid.quads)
            AddQuad(min + quad.min + shift, min + quad.max + shift, quad.uvMin, quad.uvMax, {0, 0}, tint, glyphShape, {},
                    quad.page);
    };
    // A label fading out takes its rim with it.
    const float rimAlpha = std::clamp(label.outlineColor.a * color.a, 0.0f, 1.0f);
    // The rim is the same text drawn at several small shifts. It goes in before the text itself,
    // which then covers the middle of the copies.
    if (label.outlineWidth > 0 && rimAlpha > 0) {
        const glm::vec4 rim(label.outlineColor.r, label.outlineColor.g, label.outlineColor.b, TextRimCopyAlpha(rimAlpha));
        // The width is a fraction of the font size with a floor of one pixel: 0.02 at 20 pixels
        // would be 0.4 and becomes 1.
        ForEachTextRimShift(std::max(1.0f, label.outlineWidth * pixelSize), [&](glm::vec2 shift) { emit(shift, rim); });
    }
    emit(glm::vec2(0), color);
}

void CanvasRenderer::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 centre,
                             const glm::vec4& color, const glm::vec4& shape, const glm::vec4& params, int page) {
    // Quads with page -1 fit any batch, so an image, a label on page 2, another image and another
    // label on page 2 share one draw call. A glyph from another page opens a new batch at the
    // current end of the vertices.
    if (_batches.empty() || (page >= 0 && _batches.back().page >= 0 && _batches.back().page != page))
        _batches.push_back({GLint(_vertices.size()), 0, page});
    Batch& batch = _batches.back();
    // Gives a batch that began with images the page of its first glyph.
    if (page >= 0) batch.page = page;

    const auto vertex = [&](float x, float y, float u, float v) {
        // The local position is measured from the given centre, which for a partly filled image is
        // not the quad's own centre.
        _vertices.push_back({{x, y}, glm::vec2(x, y) - centre, {u, v}, color, shape, params});
    };
    // uvMin belongs to the top-left corner: atlas rows run top-down.
    vertex(min.x, min.y, uvMin.x, uvMax.y);
    vertex(max.x, min.y, uvMax.x, uvMax.y);
    vertex(max.x, max.y, uvMax.x, uvMin.y);
    vertex(max.x, max.y, uvMax.x, uvMin.y);
    vertex(min.x, max.y, uvMin.x, uvMin.y);
    vertex(min.x, min.y, uvMin.x, uvMax.y);
    // Counted in vertices, six to a quad, as the draw call expects.
    batch.count += 6;
}

}  // namespace engine
