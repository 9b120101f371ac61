// Steering from the finger at the frame rates players' screens run at: the shipped leader in a
// small scene, the pointer scripted frame by frame at 60, 120 or 144 frames a second while the
// physics steps keep their own 50 a second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/stats/GameData.h"
#include "game/flow/GameManager.h"
#include "game/squad/PlayerController.h"
#include "game/squad/SwipeController.h"
#include "game/ui/SoundManager.h"
#include "tests/game/squad/LeaderScene.h"

namespace gametest {
namespace {

class SwipeSteeringTest : public LeaderSceneFixture {
protected:
    SwipeSteeringTest() {
        manager->PlayingGame();
    }

    // Frames of 1/fps s until `seconds` of real time passed; `moveTo(t)` (t in 0..1 of the
    // span), if given, moves the finger at the start of each frame.
    template <class F>
    void RunFor(float seconds, float fps, F&& moveTo) {
        const int frames = std::max(1, int(std::lround(seconds * fps)));
        for (int frame = 1; frame <= frames; ++frame) {
            moveTo(float(frame) / float(frames));
            World().RunFrame(1 / fps);
        }
    }
    void RunFor(float seconds, float fps) {
        RunFor(seconds, fps, [](float) {});
    }

    void Press(glm::vec2 at) { engine::InputSystem::Of(World()).QueuePointerEvent(engine::PointerEventType::Down, at); }
    void Move(glm::vec2 at) { engine::InputSystem::Of(World()).QueuePointerEvent(engine::PointerEventType::Move, at); }
    void Release(glm::vec2 at) { engine::InputSystem::Of(World()).QueuePointerEvent(engine::PointerEventType::Up, at); }

    float LeaderX() const { return leader->Node().Position().x; }

};

constexpr float kFrameRates[] = {60, 120, 144};

TEST_F(SwipeSteeringTest, AStillFingerNeverMovesTheLeaderSidewaysAtAnyFrameRate) {
    // Each press lands far from the previous release: a press the physics step missed would
    // steer from that release point.
    const float pressesX[] = {300, 780, 420, 900, 180, 640};
    for (const float fps : kFrameRates) {
        SCOPED_TRACE(std::to_string(int(fps)) + " frames a second");
        leader->Node().SetPosition({0, 0, leader->Node().Position().z});
        for (int cycle = 0; cycle < 30; ++cycle) {
            const glm::vec2 at(pressesX[cycle % 6], 400);
            Press(at);
            // holds of different lengths, so the presses fall in every slot between steps
            RunFor(0.05f + 0.013f * float(cycle % 7), fps);
            Release(at);
            RunFor(0.03f + 0.007f * float(cycle % 5), fps);
            ASSERT_NEAR(LeaderX(), 0, 1e-4f) << "cycle " << cycle;
        }
    }
}

TEST_F(SwipeSteeringTest, ASwipeSteersTheSameAtEveryFrameRate) {
    const glm::vec2 from(540, 400), to(300, 400);
    float finalX[std::size(kFrameRates)] = {};
    for (size_t rate = 0; rate < std::size(kFrameRates); ++rate) {
        const float fps = kFrameRates[rate];
        SCOPED_TRACE(std::to_string(int(fps)) + " frames a second");
        // a release far to the right first: a missed press would steer from there
        Press({1000, 400});
        RunFor(0.05f, fps);
        Release({1000, 400});
        RunFor(0.1f, fps);
        leader->Node().SetPosition({0, 0, leader->Node().Position().z});

        Press(from);
        RunFor(0.3f, fps, [&](float t) { Move(from + (to - from) * t); });
        RunFor(0.5f, fps);  // the finger holds still while the trailing point catches up
        Release(to);
        RunFor(0.2f, fps);
        finalX[rate] = LeaderX();
    }
    EXPECT_LT(finalX[0], -0.8f) << "the swipe to the left takes the squad well to the left";
    for (size_t rate = 1; rate < std::size(kFrameRates); ++rate)
        EXPECT_NEAR(finalX[rate], finalX[0], 0.06f) << int(kFrameRates[rate]) << " against 60 frames a second";
}

}  // namespace
}  // namespace gametest
