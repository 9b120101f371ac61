// A headless session gives a press made while a full-screen ad is up to the ad, as a window does,
// so a replayed run meets the ads its recording met.
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AdOverlayLayout.h"
#include "engine/platform/Platform.h"

namespace {

// Queues pointer events into a session whose platform already has an interstitial open, runs
// single frames and checks what is left for the game. Load() and Prepare() must both give a false
// result before the world is used.
TEST(GameSessionGate, AHeadlessSessionsPressesMeetAFullScreenAd) {
    // The process id keeps test processes running at the same time out of each other's saves.
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("squadrun-session-gate-" + std::to_string(::getpid()));
    app::RunOptions options;
    options.headless = true;
    options.contentDir = SQUADRUN_CONTENT_DIR;
    options.saveDir = saves.string();
    {
        // The inner block ends the session before its save directory is removed.
        app::GameSession session(options, true);
        ASSERT_FALSE(session.Load());
        ASSERT_FALSE(session.Prepare(engine::PlatformClockMode::Frame));
        engine::Engine& world = session.World();
        engine::InputSystem& input = engine::InputSystem::Of(world);
        engine::AdScreen& screen = engine::Platform::Service().Screen();
        ASSERT_NE(screen.TryOpen(engine::OverlayKind::Interstitial, 30), 0u);

        input.QueuePointerEvent(engine::PointerEventType::Down, {540, 960});
        world.RunFrame();
        EXPECT_TRUE(input.FrameEvents().empty()) << "the press in the middle of the ad is the ad's";
        input.QueuePointerEvent(engine::PointerEventType::Up, {540, 960});
        // The button's place is worked out from the current screen size, and the press lands at
        // the midpoint of its corners: (10, 20) and (50, 60) would give (30, 40).
        const engine::OverlayRect close = engine::AdOverlayLayout::CloseButton(glm::vec2(input.ScreenSize()));
        input.QueuePointerEvent(engine::PointerEventType::Down, (close.min + close.max) * 0.5f);
        world.RunFrame();
        EXPECT_TRUE(input.FrameEvents().empty());
        EXPECT_FALSE(screen.IsBusy()) << "a press on its close button closed it";
    }
    std::filesystem::remove_all(saves);
}

}  // namespace
