#include "app/WindowedRun.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/ContentReload.h"
#include "app/ContentWatch.h"
#include "app/FramePacer.h"
#include "app/GameSession.h"
#include "app/SdlAudioMixer.h"
#include "app/WindowInput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/AdOverlayRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace app {

namespace {

constexpr int kDefaultRefreshRate = 60;

// The cap of a run without --fps: the display's rate, a little above it when vsync holds the
// loop there anyway (so the cap only bites where vsync was accepted but does not wait).
int DefaultFrameCap(const engine::Window& window) {
    // A 60 Hz display gives a cap of 66 with vsync and 60 without. An unknown rate counts as 60.
    const int refresh = window.RefreshRate() > 0 ? window.RefreshRate() : kDefaultRefreshRate;
    return window.HasVsync() ? refresh + refresh / 10 : refresh;
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

void InstallSound(engine::Engine& world) {
    std::string reason;
    if (std::unique_ptr<SdlAudioMixer> mixer = SdlAudioMixer::Open(reason)) {
        // Logged before the move, after which mixer is null.
        world.Log().Info("sound: " + std::string(SDL_GetCurrentAudioDriver()) + " at " +
                         std::to_string(mixer->SampleRate()) + " Hz");
        engine::AudioSystem::Of(world).SetMixer(std::move(mixer));
    } else {
        // Not an error: the run goes on without setting a mixer.
        world.Log().Info("sound: no audio device (" + reason + "); playing silently");
    }
}

// A prepared session starts in the window: its sound, its screen, its first scene.
void Begin(GameSession& session, const engine::Window& window, bool sound) {
    engine::Engine& world = session.World();
    if (sound) InstallSound(world);
    engine::Renderer::ApplyScreenSize(world, window.GameViewport());
    session.StartFirstScene();
}

// Error texts cut into lines of at most `width` bytes, at a space or a separator where one is
// near, so a long path fits across the game.
std::vector<std::string> NoticeLines(const std::vector<std::string>& texts, size_t width) {
    std::vector<std::string> lines;
    for (std::string text : texts) {
        while (text.size() > width) {
            size_t cut = text.find_last_of(" /", width);
            if (cut == std::string::npos || cut < width / 2) cut = width;
            else ++cut;
            lines.push_back(text.substr(0, cut));
            text.erase(0, cut);
        }
        lines.push_back(text);
    }
    return lines;
}

constexpr size_t kNoticeWidth = 56;
constexpr size_t kMostNoticeErrors = 4;

// A window on a driver with no screen behind it shows nobody anything; a player who started
// the game so should hear how to get something out of the run.
void SayWhenTheWindowIsInvisible(engine::Engine& world, const RunOptions& options) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy") return;
    const std::string length =
        options.frames ? "for " + std::to_string(*options.frames) + " frames" : "until it is stopped (Ctrl-C)";
    world.Log().Warning("window: there is no display (SDL video driver \"" + name +
                        "\"), so the game runs in an invisible offscreen window " + length +
                        "; --screenshot FILE writes its last frame as a PNG, --frames N stops it after N frames");
}

}  // namespace

int RunWindowed(std::unique_ptr<GameSession> session, const RunOptions& options) {
    const bool screenshot = !options.screenshot.empty();
    // With no display to show on, draw offscreen (a screenshot needs no screen) rather than let
    // SDL probe display servers that are not there, each with its own complaint on the terminal.
    if (!std::getenv("SDL_VIDEODRIVER") && !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");

    engine::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.hidden = screenshot;
    windowOptions.vsync = !screenshot;
    windowOptions.title = "Squadrun";
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "cannot open the game window: %s\n", error.c_str());
        return 2;
    }
    // A new session brings a new renderer: nothing drawn for the old world is kept.
    auto renderer = std::make_unique<engine::Renderer>();
    engine::AdOverlayRenderer adOverlay;
    if (!renderer->Initialize(error) || !adOverlay.Initialize(error)) {
        std::fprintf(stderr, "cannot start the renderer: %s\n", error.c_str());
        return 2;
    }

    // Screenshots and recorded runs replay like headless runs: stand-in delays on frame time.
    const bool frameClock = screenshot || !options.record.empty();
    const engine::PlatformClockMode clock = frameClock ? engine::PlatformClockMode::Frame : engine::PlatformClockMode::Real;
    if (std::optional<int> exit = session->Prepare(clock)) return *exit;
    if (!screenshot) SayWhenTheWindowIsInvisible(session->World(), options);
    Begin(*session, *window, !screenshot);
    auto input = std::make_unique<WindowInput>(session->World(), *window);

    std::optional<ContentWatch> watch;
    std::vector<std::string> notice;  // the content error on screen, while there is one
    if (options.watch) {
        watch.emplace(options.contentDir);
        session->World().Log().Info("watch: reloading the content in " + options.contentDir + " when a file there changes");
    }

    FramePacer pacer(options.fps > 0 ? options.fps : DefaultFrameCap(*window));
    // Without a limit the run goes on until the window closes.
    const int frameLimit = options.frames.value_or(screenshot && options.untilScene.empty()
                                                       ? kDefaultScreenshotFrames
                                                       : std::numeric_limits<int>::max());
    int frames = 0;
    bool quit = false;
    while (!quit && frames < frameLimit) {
        quit = !input->Pump();
        if (quit) break;
        if (watch && watch->Changed()) {
            std::vector<std::string> errors;
            std::unique_ptr<GameSession> next = ReloadContent(session, input, options, clock, errors);
            if (!session && !next) {
                for (const std::string& reason : errors) std::fprintf(stderr, "--watch: %s\n", reason.c_str());
                return 2;
            }
            if (next) {
                session = std::move(next);
                renderer = std::make_unique<engine::Renderer>();
                if (!renderer->Initialize(error)) {
                    std::fprintf(stderr, "cannot start the renderer: %s\n", error.c_str());
                    return 2;
                }
                Begin(*session, *window, !screenshot);
                input = std::make_unique<WindowInput>(session->World(), *window);
                notice.clear();
            } else {
                if (errors.size() > kMostNoticeErrors) {
                    const size_t more = errors.size() - kMostNoticeErrors;
                    errors.resize(kMostNoticeErrors);
                    errors.push_back("... and " + std::to_string(more) + " more (see the log)");
                }
                notice = NoticeLines(errors, kNoticeWidth);
                notice.insert(notice.begin(), "内容有错误, 仍在运行旧内容 (content error; playing the old content):");
            }
        }
        engine::Engine& world = session->World();
        engine::Renderer::ApplyScreenSize(world, window->GameViewport());
        const float frameTime = screenshot ? engine::FrameClock::kHeadlessFrameTime : pacer.NextFrameTime();
        world.RunFrame(frameTime);
        session->AfterFrame();
        ++frames;
        renderer->DrawFrame(world, *window);
        adOverlay.Draw(world, window->GameViewport());
        adOverlay.DrawNotice(world, window->GameViewport(), notice);
        const bool last = session->ShouldStop(frames) || frames >= frameLimit;
        if (screenshot && last) {
            if (!engine::WritePng(options.screenshot, window->GameViewport(), error)) {
                std::fprintf(stderr, "--screenshot: %s\n", error.c_str());
                return 2;
            }
            world.Log().Info("screenshot: " + options.screenshot + " after " + std::to_string(frames) + " frames");
        }
        window->Swap();
        if (last) break;
        if (!screenshot) pacer.WaitForNextFrame();
    }
    session->LogSummary("windowed", frames,
                        ", " + std::to_string(session->World().Clock().FixedStepCount()) + " physics steps, " +
                            std::to_string(renderer->DrawCallsLastFrame()) + " draw calls in the last frame");
    std::optional<int> exit = session->Finish();
    input.reset();
    return exit.value_or(0);
}

}  // namespace app
