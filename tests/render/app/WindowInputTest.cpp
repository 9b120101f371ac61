// The SDL event pump: mouse and first-finger presses become engine pointer events in game-screen
// pixels (letterbox and scaling included), focus changes reach the ad SDK's app-state
// notifier (and bring back a fresh app-open ad), a full-screen ad takes the presses (through the
// run's AdCloseGate) until its close button closes it, and Escape or closing the window asks to
// quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <SDL.h>

#include "app/AdCloseGate.h"
#include "app/WindowInput.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AdOverlayLayout.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "game/monetization/AdmobOpenApp.h"
#include "tests/render/support/RenderWindow.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PointerEvent;
using engine::PointerEventType;

// Each test calls Open first, since the helpers go through input, which is null until then. The
// helpers build raw SDL events and hand them straight to WindowInput::Handle, so SDL's own event
// queue plays no part.
class WindowInputTest : public enginetest::EngineFixture {
protected:
    // Returns false with input and gate still null when no window opens, which is why the tests
    // wrap it in ASSERT_TRUE: going on would dereference null in the helpers.
    bool Open(int width, int height) {
        window = rendertest::OpenTestWindow(width, height);
        if (!window) return false;
        engine::Renderer::ApplyScreenSize(World(), window->GameViewport());
        input = std::make_unique<app::WindowInput>(World(), *window);
        gate = std::make_unique<app::AdCloseGate>(World());
        return true;
    }
    // x and y are SDL window coordinates, with y counted down from the top. A which of 0 stands
    // for an ordinary mouse; SDL_TOUCH_MOUSEID marks a mouse event SDL made from a touch.
    void Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        input->Handle(event);
    }
    // The motion's button state stays zero, so whether a move counts has to come from the presses
    // handled before it, not from the motion event itself.
    void Motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        input->Handle(event);
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, y down, unlike the whole
    // pixels of mouse events.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        input->Handle(event);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        input->Handle(event);
    }
    // Handled events show up in FrameEvents only once a frame has run, so this steps one frame and
    // then returns that frame's events as a copy. Everything handled since the last frame arrives
    // together, in order.
    std::vector<PointerEvent> NextFrameEvents() {
        Frames(1);
        return engine::InputSystem::Of(World()).FrameEvents();
    }

    // Members are destroyed in reverse order, so the gate and the input go before the window the
    // input was built on, and all three before the fixture base with its world.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<app::WindowInput> input;
    // No test calls it after Open; it is held here so that it lives as long as the test does.
    std::unique_ptr<app::AdCloseGate> gate;
};

TEST_F(WindowInputTest, TheLeftButtonDrivesThePointerInGameScreenPixels) {
    ASSERT_TRUE(Open(540, 960));
    Button(SDL_MOUSEBUTTONDOWN, 100, 200);
    Motion(150, 210);
    Button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);  // other buttons do nothing
    Button(SDL_MOUSEBUTTONUP, 160, 220);
    Motion(400, 400);  // moves with no button held are not the pointer's
    // Engine positions count y up from the bottom, so a press 200 below the top of a 960 high
    // window lands at 960 - 200 = 760.
    EXPECT_EQ(NextFrameEvents(), (std::vector<PointerEvent>{{PointerEventType::Down, {100, 760}},
                                                            {PointerEventType::Move, {150, 750}},
                                                            {PointerEventType::Up, {160, 740}}}));
}

TEST_F(WindowInputTest, PositionsSkipTheLetterboxAndScaleIntoAScriptsScreen) {
    ASSERT_TRUE(Open(900, 960));  // game area 540 wide from x = 180
    // The bars are (900 - 540) / 2 = 180 wide. The two points are opposite corners of the game
    // area: x = 180 maps to 0 and x = 720 to 540, while y = 960 maps to 0 and y = 0 to 960.
    Button(SDL_MOUSEBUTTONDOWN, 180, 960);
    Button(SDL_MOUSEBUTTONUP, 720, 0);
    EXPECT_EQ(NextFrameEvents(),
              (std::vector<PointerEvent>{{PointerEventType::Down, {0, 0}}, {PointerEventType::Up, {540, 960}}}));

    // while a script plays in its own screen size, the window's events are scaled into it
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"({ "screen": [1080, 1920], "events": [] })", "test script", error)) << error;
    // The script has no events but still sets the screen size, so it must be playing before
    // ApplyScreenSize is asked for the size.
    engine::InputSystem::Of(World()).PlayScript(std::move(script));
    EXPECT_EQ(engine::Renderer::ApplyScreenSize(World(), window->GameViewport()), glm::ivec2(1080, 1920));
    // Past the bar x is 450 - 180 = 270, and y flips to 960 - 480 = 480; both double on the way
    // from 540x960 to 1080x1920, giving (540, 960).
    Button(SDL_MOUSEBUTTONDOWN, 450, 480);
    EXPECT_EQ(NextFrameEvents(), (std::vector<PointerEvent>{{PointerEventType::Down, {540, 960}}}));
}

TEST_F(WindowInputTest, TheFirstFingerSteersAndTouchCopiesOfMouseEventsAreDropped) {
    ASSERT_TRUE(Open(540, 960));
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Button(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of the touch
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);                       // a second finger
    Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    Finger(SDL_FINGERMOTION, 7, 0.6f, 0.25f);
    // Finger 8 lifting must not end the press: the one Up expected below carries finger 7's final
    // position.
    Finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    Finger(SDL_FINGERUP, 7, 0.6f, 0.5f);
    // 0.5 * 540 = 270 and (1 - 0.25) * 960 = 720 for the press; the release at (0.6, 0.5) gives
    // (324, 480).
    EXPECT_EQ(NextFrameEvents(), (std::vector<PointerEvent>{{PointerEventType::Down, {270, 720}},
                                                            {PointerEventType::Move, {324, 720}},
                                                            {PointerEventType::Up, {324, 480}}}));
}

TEST_F(WindowInputTest, FocusSendsTheAppToTheBackgroundAndBackAndReleasesAPress) {
    ASSERT_TRUE(Open(540, 960));
    engine::AppStateNotifier& notifier = engine::Platform::Service().AppState();
    ASSERT_EQ(notifier.State(), engine::AppState::Foreground);
    Button(SDL_MOUSEBUTTONDOWN, 100, 200);
    // No button release is sent, so the Up expected below comes from the focus loss itself, at the
    // press's last position.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(notifier.State(), engine::AppState::Background);
    EXPECT_EQ(NextFrameEvents(), (std::vector<PointerEvent>{{PointerEventType::Down, {100, 760}},
                                                            {PointerEventType::Up, {100, 760}}}))
        << "a press does not outlive the focus";
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(notifier.State(), engine::AppState::Foreground);
    EXPECT_FALSE(input->QuitRequested());
}

TEST_F(WindowInputTest, RegainingTheWindowsFocusShowsAFreshAppOpenAd) {
    ASSERT_TRUE(Open(540, 960));
    engine::PlatformOptions options;
    options.latencySeconds = 0.05f;
    engine::Platform::Install(World(), options);
    engine::SceneObject* object = Make("AppOpen");
    // Kept inactive while the component is added, so that its ad id is set before the object
    // becomes active.
    object->SetActive(false);
    auto* open = object->AddComponent<game::AdmobOpenApp>();
    open->_idtest = "open-unit";
    object->SetActive(true);
    open->LoadAd();
    // Longer than the 0.05 s latency set above, so the load has finished by the check.
    Step(0.2f);
    ASSERT_TRUE(open->IsAdAvailable());
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Step(0.2f);
    EXPECT_EQ(engine::Platform::Service().Screen().State().overlay, engine::OverlayKind::AppOpen);
    const std::vector<std::string> lines = Log().CapturedTexts();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Showing app open ad."), lines.end());
}

TEST_F(WindowInputTest, AFullScreenAdTakesThePressesAndItsCloseButtonClosesIt) {
    ASSERT_TRUE(Open(540, 960));
    engine::AdScreen& screen = engine::Platform::Service().Screen();
    ASSERT_NE(screen.TryOpen(engine::OverlayKind::Interstitial, 30), 0u);
    Button(SDL_MOUSEBUTTONDOWN, 270, 480);  // the middle of the ad: not the game's, and not closing
    Motion(280, 500);
    Button(SDL_MOUSEBUTTONUP, 280, 500);
    EXPECT_TRUE(NextFrameEvents().empty());
    EXPECT_TRUE(screen.IsBusy());

    const engine::OverlayRect close = engine::AdOverlayLayout::CloseButton({540, 960});
    const glm::vec2 centre = (close.min + close.max) * 0.5f;
    // The close button's rectangle is in y-up game pixels, so y is flipped back to SDL's y-down
    // window coordinates.
    Button(SDL_MOUSEBUTTONDOWN, int(centre.x), 960 - int(centre.y));
    EXPECT_TRUE(NextFrameEvents().empty());
    EXPECT_FALSE(screen.IsBusy()) << "the press meets the ad in the frame that applies it";
    // No frame runs between this release and the next press, so one frame has to drop the first
    // and deliver the second.
    Button(SDL_MOUSEBUTTONUP, int(centre.x), 960 - int(centre.y));  // the closing press's release is the ad's too
    Button(SDL_MOUSEBUTTONDOWN, 100, 200);
    EXPECT_EQ(NextFrameEvents(), (std::vector<PointerEvent>{{PointerEventType::Down, {100, 760}}}))
        << "with the ad gone the game has the pointer again";
}

TEST_F(WindowInputTest, AFullScreenAdTakesAnInputScriptsPressesAsItTakesTheMouses) {
    ASSERT_TRUE(Open(540, 960));
    engine::AdScreen& screen = engine::Platform::Service().Screen();
    ASSERT_NE(screen.TryOpen(engine::OverlayKind::Interstitial, 30), 0u);
    // Laid out for the script's 1080x1920 screen, not the window's 540x960. Script positions
    // already count y up, so the centre goes in unflipped.
    const engine::OverlayRect close = engine::AdOverlayLayout::CloseButton({1080, 1920});
    const std::string centre = "[" + std::to_string((close.min.x + close.max.x) * 0.5f) + ", " +
                               std::to_string((close.min.y + close.max.y) * 0.5f) + "]";
    // A tenth of a second apart: the middle of the ad, its close button, then the game.
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"({ "screen": [1080, 1920], "events": [
        {"t": 0.05, "down": [540, 960]}, {"t": 0.06, "move": [600, 900]}, {"t": 0.07, "up": [600, 900]},
        {"t": 0.15, "down": )" + centre + R"(}, {"t": 0.25, "up": )" + centre + R"(},
        {"t": 0.35, "down": [540, 960]} ] })",
                             "ad script", error))
        << error;
    engine::InputSystem::Of(World()).PlayScript(std::move(script));
    // What the game got over the next tenth of a second.
    auto tenth = [&] {
        std::vector<PointerEvent> seen;
        // FrameEvents covers a single frame, so the events of six frames are gathered. The
        // script's presses and releases on the button fall mid-window, at 0.15, 0.25 and so on,
        // well away from the edges between tenths.
        for (int frame = 0; frame < 6; ++frame) {
            const std::vector<PointerEvent> events = NextFrameEvents();
            seen.insert(seen.end(), events.begin(), events.end());
        }
        return seen;
    };

    EXPECT_TRUE(tenth().empty()) << "the press in the middle of the ad is the ad's";
    EXPECT_TRUE(screen.IsBusy());
    EXPECT_TRUE(tenth().empty());
    EXPECT_FALSE(screen.IsBusy()) << "the script's press on the close button closed the ad";
    EXPECT_TRUE(tenth().empty()) << "the closing press's release is the ad's too";
    EXPECT_EQ(tenth(), (std::vector<PointerEvent>{{PointerEventType::Down, {540, 960}}}));
}

TEST_F(WindowInputTest, EscapeAndTheCloseButtonQuit) {
    ASSERT_TRUE(Open(540, 960));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    input->Handle(key);
    EXPECT_FALSE(input->QuitRequested());
    key.key.keysym.sym = SDLK_ESCAPE;
    input->Handle(key);
    EXPECT_TRUE(input->QuitRequested());

    // A fresh WindowInput, because the first one already reports a quit and could not show that
    // SDL_QUIT causes one.
    app::WindowInput other(World(), *window);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    other.Handle(quit);
    EXPECT_TRUE(other.QuitRequested());
}

}  // namespace
