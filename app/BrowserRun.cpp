// The browser run: the page's animation frame drives the frame loop. Frame times follow the
// desktop's rules (the real time between frames, at most FrameClock::kMaximumFrameTime), the
// canvas follows the page's size and pixel ratio, and a hidden tab pauses the loop. The loop
// outlives RunWindowed, which never returns to its caller: what it uses lives on the heap.
#include "app/WindowedRun.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/BrowserInput.h"
#include "app/WebAudioMixer.h"
#include "app/GameSession.h"
#include "app/autoplay/ScreenReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/input/InputSystem.h"
#include "engine/render/AdOverlayRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/storage/Settings.h"

namespace app {

namespace {

// The time each of the latest frames took to simulate and draw, for the page's counter.
class FrameTimes {
public:
    void Add(double milliseconds) {
        _times[_next] = milliseconds;
        _next = (_next + 1) % _times.size();
        _count = std::min(_count + 1, _times.size());
    }
    double Percentile(double fraction) const {
        if (_count == 0) return 0;
        std::array<double, kFrames> sorted = _times;
        std::sort(sorted.begin(), sorted.begin() + long(_count));
        const size_t index = std::min(_count - 1, size_t(fraction * double(_count - 1) + 0.5));
        return sorted[index];
    }
    void Clear() { _count = _next = 0; }

private:
    static constexpr size_t kFrames = 600;
    std::array<double, kFrames> _times{};
    size_t _next = 0;
    size_t _count = 0;
};

struct BrowserLoop {
    std::unique_ptr<GameSession> session;
    const RunOptions& options;
    std::unique_ptr<engine::Window> window;
    engine::Renderer renderer;
    engine::AdOverlayRenderer adOverlay;
    std::unique_ptr<BrowserInput> input;
    FrameTimes times;
    double lastFrameStart = -1;  // ms, emscripten_get_now
    int frames = 0;
};

BrowserLoop* g_loop = nullptr;  // the page's one run, for the page's counter

// The page listens for the run's start, end and the tab's visibility (app/web/index.html).
EM_JS(void, TellPageStarted, (), { if (Module.onRunStarted) Module.onRunStarted(); });
EM_JS(void, TellPageEnded, (int code), { if (Module.onRunEnded) Module.onRunEnded(code); });
EM_JS(void, TellPageVisible, (int visible), { if (Module.onVisibility) Module.onVisibility(visible); });

void RunFrame(void* argument) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(argument);
    engine::Engine& world = loop.session->World();
    const double start = emscripten_get_now();
    const float frameTime = loop.lastFrameStart < 0
                                ? engine::FrameClock::kHeadlessFrameTime
                                : std::min(float((start - loop.lastFrameStart) / 1000.0), engine::FrameClock::kMaximumFrameTime);
    loop.lastFrameStart = start;

    loop.window->FollowPageSize();
    engine::Renderer::ApplyScreenSize(world, loop.window->GameViewport());
    world.RunFrame(frameTime);
    loop.session->AfterFrame();
    ++loop.frames;
    loop.renderer.DrawFrame(world, *loop.window);
    loop.adOverlay.Draw(world, loop.window->GameViewport());
    loop.times.Add(emscripten_get_now() - start);

    if (!loop.session->ShouldStop(loop.frames)) return;
    emscripten_cancel_main_loop();
    loop.session->LogSummary("browser", loop.frames);
    const int exit = loop.session->Finish().value_or(0);
    TellPageEnded(exit);
}

}  // namespace

int RunWindowed(std::unique_ptr<GameSession> owned, const RunOptions& options) {
    GameSession& session = *owned;
    auto* loop = new BrowserLoop{std::move(owned), options, nullptr, {}, {}, nullptr, {}, -1, 0};
    std::string error;
    engine::WindowOptions windowOptions;
    windowOptions.hidden = !options.screenshot.empty();
    loop->window = engine::Window::Open(windowOptions, error);
    if (!loop->window) {
        std::fprintf(stderr, "cannot open the game window: %s\n", error.c_str());
        return 2;
    }
    if (!loop->renderer.Initialize(error) || !loop->adOverlay.Initialize(error)) {
        std::fprintf(stderr, "cannot start the renderer: %s\n", error.c_str());
        return 2;
    }
    if (std::optional<int> exit = session.Prepare(engine::PlatformClockMode::Real)) return *exit;
    engine::Engine& world = session.World();
    if (std::unique_ptr<WebAudioMixer> mixer = WebAudioMixer::Open()) {
        world.Log().Info("sound: Web Audio at " + std::to_string(WebAudioMixer::kSampleRate) + " Hz");
        engine::AudioSystem::Of(world).SetMixer(std::move(mixer));
    } else {
        world.Log().Info("sound: this browser has no Web Audio; playing silently");
    }
    engine::Renderer::ApplyScreenSize(world, loop->window->GameViewport());
    session.StartFirstScene();
    loop->input = std::make_unique<BrowserInput>(world, *loop->window);
    loop->input->onVisibility = [loop](bool visible) {
        if (visible) {
            loop->lastFrameStart = -1;  // the hidden time is no frame
            emscripten_resume_main_loop();
        } else {
            emscripten_pause_main_loop();
        }
        TellPageVisible(visible);
    };
    g_loop = loop;
    TellPageStarted();
    emscripten_set_main_loop_arg(RunFrame, loop, 0, 1);
    return 0;  // not reached: the loop unwinds this call
}

}  // namespace app

// The page's counter and its look at the saves (the browser test reads both).
extern "C" {

EMSCRIPTEN_KEEPALIVE double squadrun_frame_time_ms(double fraction) {
    return app::g_loop ? app::g_loop->times.Percentile(fraction) : 0;
}

EMSCRIPTEN_KEEPALIVE void squadrun_clear_frame_times() {
    if (app::g_loop) app::g_loop->times.Clear();
}

// What a player sees, as JSON: the page on top, its buttons' centres in canvas units (CSS
// pixels from the canvas's top-left, where the page's pointer events land), the coin counter
// the squad's place on the track, and the frames run.
EMSCRIPTEN_KEEPALIVE const char* squadrun_page_state() {
    static std::string json;
    if (!app::g_loop) return "{}";
    engine::Engine& world = app::g_loop->session->World();
    const engine::Window& window = *app::g_loop->window;
    const app::ScreenReader reader(world);
    const app::PageView view = reader.ReadPage();
    const engine::Viewport game = window.GameViewport();
    const glm::vec2 screen(engine::InputSystem::Of(world).ScreenSize());
    const glm::vec2 drawable(window.DrawableSize());
    const glm::vec2 css(window.WindowSize());
    const auto point = [&](const app::ButtonSpot& spot) -> std::string {
        if (!spot.ready || game.width <= 0) return "null";
        const glm::vec2 pixel = spot.centre * glm::vec2(float(game.width), float(game.height)) / screen;
        const glm::vec2 topDown(float(game.x) + pixel.x, drawable.y - float(game.y) - pixel.y);
        const glm::vec2 at = topDown * css / drawable;
        return "[" + std::to_string(at.x) + "," + std::to_string(at.y) + "]";
    };
    static constexpr const char* kPages[] = {"None", "MainMenu", "InGame", "Victory", "GameOver"};
    app::TrackView track;
    const bool onTrack = reader.ReadTrack(track);
    json = std::string("{\"page\":\"") + kPages[int(view.kind)] + "\",\"ad\":" + (view.adShowing ? "true" : "false") +
           ",\"play\":" + point(view.play) + ",\"tapToStart\":" + point(view.tapToStart) +
           ",\"claim\":" + point(view.claim) + ",\"coins\":" + (view.coins ? std::to_string(*view.coins) : "null") +
           ",\"squadX\":" + (onTrack ? std::to_string(track.squad.x) : "null") +
           ",\"frames\":" + std::to_string(app::g_loop->frames) + "}";
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* squadrun_saved(const char* key) {
    static std::string value;
    value = app::g_loop ? engine::Settings::GetString(key) : std::string();
    return value.c_str();
}

}
