/*
 * Turns the platform's ad screen state, or a list of notice lines, into coloured quads and draws
 * them over the game with one shader. Draw and DrawNotice both go through BeginBatch, which sets
 * the screen-to-viewport scale, then the Add methods, which append to shared vertex and batch
 * lists, then Flush, which uploads and draws those lists. Rectangles arrive in screen pixels with
 * y pointing up and become viewport pixels in AddBlock and AddText. Depth testing is off, so the
 * order of the Add calls decides what covers what.
 */
#include "engine/render/AdOverlayRenderer.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformService.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Stored in shape.w, where the fragment shader splits the two at 0.5: a block computes its own
// coverage, a glyph reads it from the atlas.
constexpr float kOverlayBlock = 0;
constexpr float kOverlayGlyph = 1;

// Positions are viewport pixels from the bottom-left corner, mapped to clip space here: in a
// viewport 400 wide, x = 100 becomes -0.5.
constexpr std::string_view kOverlayVertexSource = R"GLSL(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
uniform vec2 uViewportSize;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = vec4(aPosition / uViewportSize * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// A block's coverage comes from the signed distance to a rounded box, in pixels, which gives an
// edge one pixel soft. With half size 50 by 20 and radius 10, the point (50, 0) has q = (10, -10),
// so d = 10 + 0 - 10 = 0 and coverage 0.5. The radius is capped at the smaller half size, so an
// oversized one gives a round end instead of a broken shape.
constexpr std::string_view kOverlayFragmentSource = R"GLSL(#version 330 core
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float coverage;
    if (vShape.w > 0.5) {
        coverage = texture(uAtlas, vUv).r;
    } else {
        float r = min(vShape.z, min(vShape.x, vShape.y));
        vec2 q = abs(vLocal) - vShape.xy + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    }
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)GLSL";

glm::vec4 OverlayCardColor(OverlayKind kind) {
    switch (kind) {
        case OverlayKind::RewardedVideo: return {0.95f, 0.62f, 0.18f, 1};
        case OverlayKind::Interstitial: return {0.22f, 0.52f, 0.93f, 1};
        case OverlayKind::AppOpen: return {0.26f, 0.74f, 0.50f, 1};
        case OverlayKind::PrivacyPage: return {0.50f, 0.52f, 0.56f, 1};
        case OverlayKind::MoreGamesPage: return {0.66f, 0.40f, 0.86f, 1};
        // None leaves the switch for the grey below. With no default label, a compiler can point
        // out a kind added later without a colour.
        case OverlayKind::None: break;
    }
    return {0.5f, 0.5f, 0.5f, 1};
}

const glm::vec4 kOverlayDim{0.02f, 0.02f, 0.04f, 0.82f};
const glm::vec4 kOverlayWhite{1, 1, 1, 1};
const glm::vec4 kOverlayBannerFill{0.16f, 0.18f, 0.22f, 0.96f};
const glm::vec4 kOverlayBannerText{0.92f, 0.92f, 0.95f, 1};
const glm::vec4 kOverlayCloseFill{0.08f, 0.08f, 0.10f, 0.9f};
const glm::vec4 kOverlayNoticeFill{0.62f, 0.08f, 0.08f, 0.92f};

}  // namespace

std::string AdOverlayRenderer::Title(OverlayKind kind) {
    switch (kind) {
        case OverlayKind::RewardedVideo: return "激励视频广告";
        case OverlayKind::Interstitial: return "插屏广告";
        case OverlayKind::AppOpen: return "开屏广告";
        case OverlayKind::PrivacyPage: return "隐私政策";
        case OverlayKind::MoreGamesPage: return "更多游戏";
        case OverlayKind::None: break;
    }
    return "";
}

bool AdOverlayRenderer::Initialize(std::string& error) {
    // The font comes first, and its failure returns before the program is built. Both draw methods
    // check the program, so they add nothing until this has succeeded.
    if (!_text.Initialize(error)) {
        error = "ad overlay text: " + error;
        return false;
    }
    if (!_program.Build(kOverlayVertexSource, kOverlayFragmentSource, error)) {
        error = "ad overlay shader: " + error;
        return false;
    }
    // The entries carry no location numbers, so their order has to follow locations 0 to 4 in the
    // vertex shader. A new Vertex field needs a change in both places.
    _buffer.Create(sizeof(Vertex), {{2, offsetof(Vertex, position)},
                                    {2, offsetof(Vertex, local)},
                                    {2, offsetof(Vertex, uv)},
                                    {4, offsetof(Vertex, color)},
                                    {4, offsetof(Vertex, shape)}});
    return true;
}

void AdOverlayRenderer::Draw(Engine& engine, const Viewport& viewport) {
    // Reset before the early returns, so a frame with nothing on screen reports zero. DrawNotice
    // does not reset it, so a notice drawn afterwards adds to the same count.
    _drawCalls = 0;
    _vertices.clear();
    _batches.clear();
    PlatformService* platform = engine.FindService<PlatformService>();
    if (!platform || !_program.IsValid() || viewport.width <= 0 || viewport.height <= 0) return;
    platform->Screen().Read(_state);
    if (_state.overlay == OverlayKind::None && !_state.bridgeBanner && _state.banners.empty()) return;
    if (!BeginBatch(engine, viewport)) return;

    // Banners go in before the full-screen item so that its dimming layer covers them too.
    for (const BannerSlot& slot : _state.banners)
        AddBanner(AdOverlayLayout::Banner(_screen, slot.size, slot.position), "横幅广告");
    if (_state.bridgeBanner) AddBanner(AdOverlayLayout::BridgeBanner(_screen), "横幅广告");
    if (_state.overlay != OverlayKind::None) AddFullScreen(_state);
    Flush(viewport);
}

bool AdOverlayRenderer::BeginBatch(Engine& engine, const Viewport& viewport) {
    _vertices.clear();
    _batches.clear();
    _screen = glm::vec2(InputSystem::Of(engine).ScreenSize());
    if (_screen.x <= 0 || _screen.y <= 0 || viewport.width <= 0 || viewport.height <= 0) return false;
    // Screen and viewport may differ in size: a 1000 by 500 screen in a 500 by 250 viewport gives
    // 0.5 on both axes. ToViewport and the text sizes depend on this, so it must be set before
    // anything is added.
    _scale = glm::vec2(float(viewport.width), float(viewport.height)) / _screen;
    return true;
}

void AdOverlayRenderer::DrawNotice(Engine& engine, const Viewport& viewport, const std::vector<std::string>& lines) {
    if (lines.empty() || !_program.IsValid() || !BeginBatch(engine, viewport)) return;
    // Sizes below are multiples of this unit, so the strip and its text grow with the screen's
    // width.
    const float unit = _screen.x / AdOverlayLayout::kScreenWidthInUnits;
    const float lineHeight = 13 * unit;
    const float top = _screen.y;
    // One line height more than the text needs, shared as half a line above and half below. Two
    // lines make a strip of 39 units: the text runs from 6.5 to 32.5 units below the top.
    const float bottom = top - lineHeight * (float(lines.size()) + 1);
    AddBlock({{0, bottom}, {_screen.x, top}}, kOverlayNoticeFill, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float lineTop = top - lineHeight * (float(i) + 0.5f);
        AddText(lines[i], {{4 * unit, lineTop - lineHeight}, {_screen.x - 4 * unit, lineTop}}, 10 * unit, kOverlayWhite);
    }
    Flush(viewport);
}

void AdOverlayRenderer::Flush(const Viewport& viewport) {
    if (_vertices.empty()) return;
    // Comes after the text has been laid out and before the first draw, so glyphs that the layout
    // added to a page are in its texture when it is sampled.
    _text.UploadPages();
    _buffer.Upload(_vertices);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    TextVertexBuffer::BeginDraw(_program);
    glDisable(GL_DEPTH_TEST);
    _program.Set("uViewportSize", glm::vec2(float(viewport.width), float(viewport.height)));
    for (const Batch& batch : _batches) {
        // A batch of blocks alone still has page -1. Page 0 is bound for it merely to have a valid
        // index, as the block branch of the shader does not sample the atlas.
        TextVertexBuffer::DrawRun(_text.PageTexture(batch.page < 0 ? 0 : batch.page), batch.first, batch.count);
        ++_drawCalls;
    }
    TextVertexBuffer::EndDraw();
}

void AdOverlayRenderer::AddFullScreen(const AdScreenState& state) {
    // Back to front: the dimming layer, the card, its texts, then the close button.
    AddBlock({{0, 0}, _screen}, kOverlayDim, 0);
    const OverlayRect card = AdOverlayLayout::Card(_screen);
    const float unit = _screen.x / AdOverlayLayout::kScreenWidthInUnits;
    AddBlock(card, OverlayCardColor(state.overlay), 14 * unit);
    const float height = card.max.y - card.min.y;
    // The card's height is split at 25% and 55% from the bottom. On a card 200 pixels high the
    // close hint takes 0 to 50, the countdown 50 to 110 and the title 110 to 200.
    AddText(Title(state.overlay), {{card.min.x, card.min.y + height * 0.55f}, card.max}, 30 * unit, kOverlayWhite);
    // Rounded up, so 4.2 seconds reads 5 and the count reaches 0 only when no time is left.
    const int seconds = int(std::ceil(state.secondsLeft));
    AddText(std::to_string(seconds) + " 秒后结束", {{card.min.x, card.min.y + height * 0.25f}, {card.max.x, card.min.y + height * 0.55f}},
            18 * unit, kOverlayWhite);
    AddText("点右上角 × 关闭", {card.min, {card.max.x, card.min.y + height * 0.25f}}, 13 * unit, kOverlayWhite);

    const OverlayRect close = AdOverlayLayout::CloseButton(_screen);
    const float side = close.max.x - close.min.x;
    // A radius of half the width makes a square button a full circle.
    AddBlock(close, kOverlayCloseFill, side * 0.5f);
    AddText("×", close, side * 0.7f, kOverlayWhite);
}

void AdOverlayRenderer::AddBanner(const OverlayRect& rect, const std::string& label) {
    AddBlock(rect, kOverlayBannerFill, 0);
    AddText(label, rect, (rect.max.y - rect.min.y) * 0.45f, kOverlayBannerText);
}

void AdOverlayRenderer::AddBlock(const OverlayRect& rect, const glm::vec4& color, float radius) {
    const OverlayRect area = ToViewport(rect);
    const glm::vec2 half = (area.max - area.min) * 0.5f;
    // The half size is already in viewport pixels, while the radius is still in screen pixels and
    // is scaled here, by the vertical factor.
    const glm::vec4 shape(half, radius * _scale.y, kOverlayBlock);
    AddQuad(area.min, area.max, {0, 0}, {0, 0}, (area.min + area.max) * 0.5f, color, shape, -1);
}

void AdOverlayRenderer::AddText(const std::string& text, const OverlayRect& rect, float pixelSize,
                                const glm::vec4& color) {
    const OverlayRect area = ToViewport(rect);
    const float size = pixelSize * _scale.y;
    // Written as a negation so that a NaN size is rejected along with sizes under one pixel.
    if (!(size >= 1) || text.empty()) return;
    // The text's origin sits on a whole pixel, which keeps glyphs sharp. Rounding up can carry it
    // past a tiny rectangle's far edge, hence the clamp of the box size to zero.
    const glm::vec2 origin = glm::round(area.min);
    TextBox box;
    box.size = glm::max(area.max - origin, glm::vec2(0));
    box.alignment = TextAlignment::Center;
    // Scratch storage reused between calls. AppendQuads adds to it, so the previous text's quads
    // must go first.
    _quads.clear();
    _text.AppendQuads(DecodeUtf8(text), size, box, TextRenderer::Sizing::Exact, _quads);
    const glm::vec4 glyph(0, 0, 0, kOverlayGlyph);
    for (const TextQuad& quad : _quads)
        AddQuad(origin + quad.min, origin + quad.max, quad.uvMin, quad.uvMax, {0, 0}, color, glyph, quad.page);
}

void AdOverlayRenderer::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 centre,
                                const glm::vec4& color, const glm::vec4& shape, int page) {
    // A new batch starts only when a glyph needs a different page from the one the batch already
    // uses. Pages -1, 0, 0, -1, 1 give two batches: the first four quads with page 0, then one
    // starting at vertex 24 with page 1.
    if (_batches.empty() || (page >= 0 && _batches.back().page >= 0 && _batches.back().page != page))
        _batches.push_back({GLint(_vertices.size()), 0, page});
    Batch& batch = _batches.back();
    // A batch opened by a block takes the page of the first glyph that joins it.
    if (page >= 0) batch.page = page;
    const auto vertex = [&](float x, float y, float u, float v) {
        _vertices.push_back({{x, y}, glm::vec2(x, y) - centre, {u, v}, color, shape});
    };
    // Two triangles. The bottom edge takes uvMax.y because y points up on screen while the atlas
    // rows run downwards.
    vertex(min.x, min.y, uvMin.x, uvMax.y);
    vertex(max.x, min.y, uvMax.x, uvMax.y);
    vertex(max.x, max.y, uvMax.x, uvMin.y);
    vertex(max.x, max.y, uvMax.x, uvMin.y);
    vertex(min.x, max.y, uvMin.x, uvMin.y);
    vertex(min.x, min.y, uvMin.x, uvMax.y);
    batch.count += 6;
}

}  // namespace engine
