// What the interface costs a frame when nothing on it changes: the shipped game scene with its
// main menu up, stepped headless and drawn offscreen at the game's 540x960 portrait size, with
// the heap allocations, text layouts and draw calls a frame takes as counters. Beside it, a page
// of labels drawn with none, one or all of them changing every frame, and the same page's text
// alone, which shows what laying out a label again costs. A steady page should allocate nothing
// and lay out no text.
// The windowed runs use SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ShippedGame.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LabelLayoutCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiStats.h"

namespace {

using namespace engine;

// Long enough for the menu's buttons to have slid in and its first pulses to have settled into
// their loop.
constexpr int kSettleFrames = 300;
constexpr int kGameSceneIndex = 1;

// The shipped game with the game scene loaded, as the loading scene leaves it: the main menu up.
class ShippedMenu {
public:
    ShippedMenu() : world({.seed = 1, .echoLog = false}) {
        assets = bench::LoadShippedGame(world, types, error);
        if (!assets) return;
        Platform::Install(world, PlatformOptions{});
        world.EmplaceService<SceneManager>(world, *assets).LoadSceneNow(kGameSceneIndex);
    }
    bool Ok() const { return error.empty(); }
    // Whether the main menu page is up, once the frames to settle have run.
    bool MenuShown() const {
        std::vector<engine::Canvas*> canvases;
        world.FindObjectsOfType(canvases);
        for (const engine::Canvas* canvas : canvases)
            if (const SceneNode* menu = canvas->Node().Find("MainMenu")) return menu->Owner().ActiveInHierarchy();
        return false;
    }

    Engine world;
    TypeRegistry types;
    AssetDatabase* assets = nullptr;
    std::string error;
};

// A hidden window on the offscreen driver and a renderer for it; `error` says what failed.
struct OffscreenTarget {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;

    OffscreenTarget() {
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        window = Window::Open(options, error);
        if (!window) {
            error = "no GL context: " + error;
            return;
        }
        renderer = std::make_unique<Renderer>();
        if (!renderer->Initialize(error)) {
            error = "renderer: " + error;
            renderer.reset();
        }
    }
    ~OffscreenTarget() { renderer.reset(); }  // its GL objects go before the context
    bool Ok() const { return renderer != nullptr; }
};

// The per-frame counters every benchmark here reports, from the measured loop's totals.
void ReportPerFrame(benchmark::State& state, uint64_t allocations, uint64_t textLayouts) {
    const double frames = double(state.iterations());
    state.counters["allocs/frame"] = double(allocations) / frames;
    state.counters["text layouts/frame"] = double(textLayouts) / frames;
}

void BM_MenuFrameHeadless(benchmark::State& state) {
    ShippedMenu menu;
    if (!menu.Ok()) {
        state.SkipWithError(menu.error.c_str());
        return;
    }
    menu.world.RunFrames(kSettleFrames);
    if (!menu.MenuShown()) {
        state.SkipWithError("the shipped game scene did not show its main menu");
        return;
    }
    const UiStats& stats = UiStats::Of(menu.world);

    const uint64_t allocationsBefore = bench::AllocationCount();
    const uint64_t layoutsBefore = stats.TextLayouts();
    for (auto _ : state) menu.world.RunFrame();
    ReportPerFrame(state, bench::AllocationCount() - allocationsBefore, stats.TextLayouts() - layoutsBefore);
}
BENCHMARK(BM_MenuFrameHeadless)->Unit(benchmark::kMicrosecond);

// With pulse 0 every tween is killed once the menu has settled, so nothing on it moves: the
// page laid out once. As shipped (pulse 1) the play button breathes, and its label, whose size
// follows the button's scale, is laid out again every frame.
void BM_MenuFrameDrawn(benchmark::State& state) {
    const bool pulse = state.range(0) != 0;
    OffscreenTarget target;
    if (!target.Ok()) {
        state.SkipWithError(target.error.c_str());
        return;
    }
    ShippedMenu menu;
    if (!menu.Ok()) {
        state.SkipWithError(menu.error.c_str());
        return;
    }
    for (int i = 0; i < kSettleFrames; ++i) {
        menu.world.RunFrame();
        target.renderer->DrawFrame(menu.world, *target.window);
    }
    if (!pulse) {
        Tween::KillAll();
        menu.world.RunFrame();
        target.renderer->DrawFrame(menu.world, *target.window);
    }
    glFinish();
    if (!menu.MenuShown()) {
        state.SkipWithError("the shipped game scene did not show its main menu");
        return;
    }
    const UiStats& stats = UiStats::Of(menu.world);

    const uint64_t allocationsBefore = bench::AllocationCount();
    const uint64_t layoutsBefore = stats.TextLayouts();
    for (auto _ : state) {
        menu.world.RunFrame();
        target.renderer->DrawFrame(menu.world, *target.window);
        glFinish();  // count the rasterising, not only the queuing of commands
    }
    ReportPerFrame(state, bench::AllocationCount() - allocationsBefore, stats.TextLayouts() - layoutsBefore);
    state.counters["labels drawn"] = double(stats.LabelsDrawnLastFrame());
    state.counters["canvas draw calls"] = double(target.renderer->Canvas().DrawCallsLastFrame());
    state.counters["draw calls"] = double(target.renderer->DrawCallsLastFrame());
}
BENCHMARK(BM_MenuFrameDrawn)->ArgName("pulse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A page of kLabels labels over a panel, each a line of CJK text ending in a number; the first
// `changing` of them show the frame number there, a new one every frame, so every label keeps
// as many glyphs to draw whether it changes or not.
constexpr int kLabels = 24;
constexpr size_t kDigits = 6;

SceneObject* Child(Engine& world, const std::string& name, SceneObject& parent) {
    SceneObject* object = world.CreateObject(name);
    object->Node().SetParent(&parent.Node(), false);
    return object;
}

void BuildLabelPage(Engine& world, std::vector<TextLabel*>& labels) {
    SceneObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    SceneObject* panel = Child(world, "Panel", *canvasObject);
    panel->AddComponent<RectLayout>()->sizeDelta = {1000, 1800};
    panel->AddComponent<Image>()->color = {0.2f, 0.3f, 0.5f, 1};
    for (int i = 0; i < kLabels; ++i) {
        SceneObject* object = Child(world, "Label" + std::to_string(i), *panel);
        auto* rect = object->AddComponent<RectLayout>();
        rect->anchoredPosition = {0, 850 - 72.0f * float(i)};
        rect->sizeDelta = {900, 70};
        auto* label = object->AddComponent<TextLabel>();
        label->text = "招募更多的士兵，击败最后的敌人 " + std::string(kDigits, '0');
        label->fontSize = 30;
        labels.push_back(label);
    }
}

// Rewrites the last kDigits bytes of each label in place: the text itself allocates nothing.
void ShowNumber(const std::vector<TextLabel*>& labels, unsigned number) {
    char digits[kDigits];
    for (size_t i = kDigits; i-- > 0; number /= 10) digits[i] = char('0' + number % 10);
    for (TextLabel* label : labels) label->text.replace(label->text.size() - kDigits, kDigits, digits, kDigits);
}

void BM_LabelPageDrawn(benchmark::State& state) {
    const auto changing = size_t(state.range(0));
    OffscreenTarget target;
    if (!target.Ok()) {
        state.SkipWithError(target.error.c_str());
        return;
    }
    Engine world({.seed = 1, .echoLog = false});
    std::vector<TextLabel*> labels;
    BuildLabelPage(world, labels);
    labels.resize(changing);
    // Every glyph a number can show is in the atlas before measuring, and the driver has made
    // whatever it makes on the first frames.
    for (int i = 0; i < kSettleFrames; ++i) {
        ShowNumber(labels, unsigned(i % 10) * 111111);
        world.RunFrame();
        target.renderer->DrawFrame(world, *target.window);
    }
    glFinish();
    const UiStats& stats = UiStats::Of(world);

    unsigned frame = 0;
    const uint64_t allocationsBefore = bench::AllocationCount();
    const uint64_t layoutsBefore = stats.TextLayouts();
    for (auto _ : state) {
        ShowNumber(labels, frame++);
        world.RunFrame();
        target.renderer->DrawFrame(world, *target.window);
        glFinish();
    }
    ReportPerFrame(state, bench::AllocationCount() - allocationsBefore, stats.TextLayouts() - layoutsBefore);
    state.counters["labels drawn"] = double(stats.LabelsDrawnLastFrame());
    state.counters["canvas draw calls"] = double(target.renderer->Canvas().DrawCallsLastFrame());
}
BENCHMARK(BM_LabelPageDrawn)->ArgName("changing")->Arg(0)->Arg(1)->Arg(kLabels)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

namespace {

// The same page's text alone, without a window: what the canvas does for its labels on the
// processor, a kept layout against a fresh one. The time per frame over the changing labels is
// what laying out a label costs.
void BM_LabelPageText(benchmark::State& state) {
    const auto changing = size_t(state.range(0));
    TextRenderer text;
    std::string error;
    if (!text.Initialize(error)) {
        state.SkipWithError(("text: " + error).c_str());
        return;
    }
    Engine world({.seed = 1, .echoLog = false});
    std::vector<TextLabel*> labels;
    BuildLabelPage(world, labels);
    std::vector<TextLabel*> counters(labels.begin(), labels.begin() + std::ptrdiff_t(changing));
    LabelLayoutCache layouts(text);
    TextBox box;
    box.size = {450, 35};  // the labels' boxes at the 540 x 960 window's scale
    const float pixelSize = 15;
    for (int i = 0; i < 10; ++i) {
        ShowNumber(counters, unsigned(i) * 111111);
        for (const TextLabel* label : labels) layouts.Quads(*label, pixelSize, box);
    }

    unsigned frame = 0;
    uint64_t laidOut = 0;
    size_t quads = 0;
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        ShowNumber(counters, frame++);
        for (const TextLabel* label : labels) {
            const LabelLayoutCache::Result result = layouts.Quads(*label, pixelSize, box);
            laidOut += result.laidOut;
            quads += result.quads.size();
        }
    }
    benchmark::DoNotOptimize(quads);
    ReportPerFrame(state, bench::AllocationCount() - allocationsBefore, laidOut);
}
BENCHMARK(BM_LabelPageText)->ArgName("changing")->Arg(0)->Arg(1)->Arg(kLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
