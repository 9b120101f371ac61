/*
 * Exercises the components that animate a button or a hint by moving or scaling its RectLayout. A
 * test places an element, adds the animation, sets its fields and then runs frames, comparing
 * position or scale with values worked out from the duration and the ease. Slides and pulses start
 * when a test calls them, while the arrow and hand hints start by themselves and loop. Many checks
 * are about stopping: hiding the object must end the motion, and a new command must replace the
 * running one. The last test is different: it checks that a marker component does not keep a tap
 * from its button.
 */
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/ui/ArrowUIMoveAnimation.h"
#include "game/ui/ButtonMoveAnimation.h"
#include "game/ui/ButtonPressed.h"
#include "game/ui/ButtonScaleAnimation.h"
#include "game/ui/HandUIMoveAnimation.h"
#include "tests/support/EngineFixture.h"

namespace uitest {
namespace {

using game::ActionType;

// One interface element resting at `position`, with an animation added after its rectangle.
class ButtonAnimationsTest : public enginetest::EngineFixture {
protected:
    // The position is set before the caller adds an animation, because the animations take their
    // resting place from the rectangle and later return to it.
    engine::RectLayout* Element(const std::string& name, glm::vec2 position) {
        auto* rect = Make(name)->AddComponent<engine::RectLayout>();
        rect->anchoredPosition = position;
        return rect;
    }
    // The default half unit suits samples taken in mid-motion; finished slides are checked with
    // 0.001, since they should end exactly on their target.
    static void ExpectAt(const engine::RectLayout& rect, glm::vec2 expected, float tolerance = 0.5f) {
        EXPECT_NEAR(rect.anchoredPosition.x, expected.x, tolerance);
        EXPECT_NEAR(rect.anchoredPosition.y, expected.y, tolerance);
    }
    // Reads x alone; the looping pulse test checks once that the three axes are equal.
    static float ScaleOf(const engine::RectLayout& rect) { return rect.LocalScale().x; }
};

TEST_F(ButtonAnimationsTest, DelayedEnterWaitsThenTravelsAndExitBringsTheButtonHome) {
    engine::RectLayout* rect = Element("Upgrade", {0, -400});
    auto* move = rect->Owner().AddComponent<game::ButtonMoveAnimation>();
    move->endPosition = {0, 100};
    move->duration = 0.5f;
    move->ease = engine::Ease::Linear;
    Frames(1);
    EXPECT_EQ(move->startPosition, glm::vec2(0, -400));

    move->Initialize(ActionType::Enter, true, 0.3f);
    EXPECT_TRUE(move->isDelay);
    EXPECT_FLOAT_EQ(move->delayTime, 0.3f);
    // Stops one frame short of the 0.3 s delay, so the button must not have moved at all.
    Frames(17);  // 0.283 s
    ExpectAt(*rect, {0, -400}, 0.001f);
    // 35 frames are 0.583 s, less the delay 0.283 s. That is 0.567 of the slide, and -400 + 500 *
    // 0.567 gives about -116.7.
    Frames(18);  // 0.283 s into a 0.5 s linear slide
    ExpectAt(*rect, {0, -116.7f}, 1);
    Step(0.3f);
    ExpectAt(*rect, {0, 100}, 0.001f);

    // The delay time is passed again but with the flag off. If the time alone counted, the button
    // would still be at 100 after the 0.05 s below.
    move->Initialize(ActionType::Exit, false, 0.3f);
    Step(0.05f);
    EXPECT_GT(rect->anchoredPosition.y, -400);  // no delay: it is on its way at once
    EXPECT_LT(rect->anchoredPosition.y, 100);
    Step(0.5f);
    ExpectAt(*rect, {0, -400}, 0.001f);
}

TEST_F(ButtonAnimationsTest, AButtonSlidBeforeItsFirstFrameStillReturnsToItsRestingPlace) {
    engine::RectLayout* rect = Element("Play", {0, 360});
    auto* move = rect->Owner().AddComponent<game::ButtonMoveAnimation>();
    move->endPosition = {0, 900};
    move->duration = 0.2f;
    // Starts the slide before any frame has run, so the resting place has to be recorded by this
    // call; otherwise the exit would have no right place to return to.
    move->Initialize(ActionType::Enter, false, 0);
    Step(0.3f);
    ExpectAt(*rect, {0, 900}, 0.001f);
    EXPECT_EQ(move->startPosition, glm::vec2(0, 360));
    move->PerformExitAnimation();
    Step(0.3f);
    ExpectAt(*rect, {0, 360}, 0.001f);
}

TEST_F(ButtonAnimationsTest, ANewSlideReplacesTheRunningOneAndDeactivationStopsIt) {
    engine::RectLayout* rect = Element("Upgrade", {0, 0});
    auto* move = rect->Owner().AddComponent<game::ButtonMoveAnimation>();
    move->endPosition = {0, 500};
    move->duration = 0.5f;
    Frames(1);
    // An exit during a delayed enter: the late enter must not carry the button off afterwards.
    move->Initialize(ActionType::Enter, true, 0.2f);
    // The delayed enter is due at 0.2 s and is replaced at 0.1 s. The full second after the exit
    // covers the time in which a leftover enter would have started and finished its 0.5 s slide.
    Step(0.1f);
    move->Initialize(ActionType::Exit, false, 0);
    Step(1);
    ExpectAt(*rect, {0, 0}, 0.001f);

    move->PerformEnterAnimation();
    // Less than half of the slide's time, so the button is hidden while still on its way.
    Step(0.2f);
    rect->Owner().SetActive(false);
    // Read after the deactivation, so the test asks only that the button stays where it was
    // stopped, not that it goes home.
    const glm::vec2 stopped = rect->anchoredPosition;
    EXPECT_GT(stopped.y, 0);
    Step(1);
    EXPECT_EQ(rect->anchoredPosition, stopped);
}

TEST_F(ButtonAnimationsTest, LoopingPulseRunsForeverUntilCancelledAndThenStaysPut) {
    engine::RectLayout* rect = Element("Video", {0, 0});
    auto* pulse = rect->Owner().AddComponent<game::ButtonScaleAnimation>();
    pulse->endValue = 1.1f;
    pulse->duration = 0.5f;
    pulse->loops = true;
    pulse->ApplyAnimation();
    // One round is a leg up to 1.1 and a leg back to 1.0, 0.5 s each; four rounds show that the
    // loop neither ends nor drifts.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        Step(0.5f);
        EXPECT_NEAR(ScaleOf(*rect), 1.1f, 0.01f);
        Step(0.5f);
        EXPECT_NEAR(ScaleOf(*rect), 1.0f, 0.01f);
    }
    EXPECT_EQ(rect->LocalScale(), glm::vec3(ScaleOf(*rect)));  // grows evenly on all three axes

    // Half of an upward leg: out-quad gives 1 - 0.5 * 0.5 = 0.75 of the way, so the scale is 1 +
    // 0.1 * 0.75 = 1.075. Cancel must leave it there and not jump to either end.
    Step(0.25f);
    pulse->Cancel();
    const float where = ScaleOf(*rect);
    EXPECT_NEAR(where, 1.075f, 0.003f) << "out-quad: three quarters of the way at half time";
    Step(1.5f);
    EXPECT_FLOAT_EQ(ScaleOf(*rect), where);
    EXPECT_FALSE(pulse->sequence.IsActive());
}

TEST_F(ButtonAnimationsTest, PulseWithoutLoopsPlaysOnceAndEndsAtTheDefaultScale) {
    engine::RectLayout* rect = Element("Claim", {0, 0});
    auto* pulse = rect->Owner().AddComponent<game::ButtonScaleAnimation>();
    pulse->endValue = 1.3f;
    pulse->duration = 0.25f;
    pulse->ApplyAnimation();
    Step(0.25f);
    EXPECT_NEAR(ScaleOf(*rect), 1.3f, 0.01f);
    // The pulse takes 0.25 s up and 0.25 s down, so this runs slightly past its end and the scale
    // can be compared closely.
    Step(0.3f);
    EXPECT_FLOAT_EQ(ScaleOf(*rect), 1.0f);
    EXPECT_FALSE(pulse->sequence.IsActive());
    // Longer than a leg, so a pulse that wrongly began again would be seen away from 1.0.
    Step(0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(*rect), 1.0f);
}

TEST_F(ButtonAnimationsTest, PulseStopsWhenTheButtonHidesAndApplyingAgainRestartsIt) {
    engine::RectLayout* rect = Element("Play", {0, 0});
    auto* pulse = rect->Owner().AddComponent<game::ButtonScaleAnimation>();
    pulse->endValue = 1.2f;
    pulse->duration = 0.5f;
    pulse->loops = true;
    pulse->ApplyAnimation();
    ASSERT_TRUE(pulse->sequence.IsActive());
    // The pulse is stopped at 60% of its upward leg, near 1.168, which differs enough from both
    // 1.0 and 1.2 for the later checks to tell them apart.
    Step(0.3f);
    rect->Owner().SetActive(false);
    EXPECT_FALSE(pulse->sequence.IsActive());
    const float where = ScaleOf(*rect);
    Step(1);
    EXPECT_FLOAT_EQ(ScaleOf(*rect), where);

    // Applied again while running: one pulse, not two fighting over the scale.
    rect->Owner().SetActive(true);
    pulse->ApplyAnimation();
    // One whole leg after applying again, the scale must have reached the end value and not still
    // be where hiding left it.
    Step(0.5f);
    EXPECT_NEAR(ScaleOf(*rect), 1.2f, 0.01f);
}

TEST_F(ButtonAnimationsTest, ArrowBobsThirtyUnitsAboveItsPlaceForever) {
    engine::RectLayout* rect = Element("Arrow", {40, 200});
    auto* arrow = rect->Owner().AddComponent<game::ArrowUIMoveAnimation>();
    arrow->duration = 0.4f;
    // The first frame is when the arrow records its resting place; the bobbing is measured from
    // there.
    Frames(1);
    EXPECT_EQ(arrow->posDefault, glm::vec2(40, 200));
    // Sampled a frame before each turn (0.4 s is 24 frames), where out-quad has all but arrived.
    Frames(22);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // With one of 24 frames left, out-quad has covered 1 - (1/24)^2 of the 30 units, about
        // 29.95, well inside the tolerance.
        ExpectAt(*rect, {40, 230}, 0.3f);
        Frames(24);
        ExpectAt(*rect, {40, 200}, 0.3f);
        // Two legs of 24 frames make a full cycle, so each round samples at the same two moments.
        Frames(24);
    }
}

TEST_F(ButtonAnimationsTest, HandSwipesThroughItsThreeFixedPointsInTurnForever) {
    engine::RectLayout* rect = Element("Hand", {0, 0});
    auto* hand = rect->Owner().AddComponent<game::HandUIMoveAnimation>();
    hand->duration = 0.5f;
    Frames(1);
    // The y is the same throughout, so the hand moves sideways only. The second round also checks
    // the step from the last point back to the first.
    const glm::vec2 points[] = {{-290, -45}, {350, -45}, {45, -45}};
    // Sampled a frame before each step's end (0.5 s is 30 frames).
    Frames(28);
    for (int round = 0; round < 2; ++round)
        for (const glm::vec2& point : points) {
            SCOPED_TRACE(round);
            ExpectAt(*rect, point, 1.5f);
            // Exactly one step, which keeps every sample a frame before the end of its own step.
            Frames(30);
        }
}

TEST_F(ButtonAnimationsTest, AHiddenHintStopsAtHomeAndMovesAgainWhenShown) {
    engine::RectLayout* rect = Element("Arrow", {0, 100});
    auto* arrow = rect->Owner().AddComponent<game::ArrowUIMoveAnimation>();
    arrow->duration = 0.5f;
    // Hides the arrow in the middle of its first leg. Unlike a stopped slide or pulse, the hint
    // has to return to its resting place at once.
    Step(0.3f);
    rect->Owner().SetActive(false);
    ExpectAt(*rect, {0, 100}, 0.001f);
    Step(1);
    ExpectAt(*rect, {0, 100}, 0.001f);
    EXPECT_FALSE(arrow->sequence.IsActive());

    rect->Owner().SetActive(true);
    // One full leg after showing, the arrow is at its top again, 100 + 30. Had it taken a raised
    // place as its home, it would end higher.
    Step(0.5f);
    ExpectAt(*rect, {0, 130}, 0.6f);
    EXPECT_EQ(arrow->posDefault, glm::vec2(0, 100));  // not re-read from a moved place
}

TEST_F(ButtonAnimationsTest, ButtonPressedNeverTakesThePressFromItsButton) {
    engine::SceneObject* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Both orders are tried because the order of the components on an object could decide which of
    // them receives the press.
    for (bool markerFirst : {true, false}) {
        SCOPED_TRACE(markerFirst ? "ButtonPressed listed first" : "Button listed first");
        engine::SceneObject* object = Make("Play", canvas);
        auto* rect = object->AddComponent<engine::RectLayout>();
        // Anchors from corner to corner with no extra size make the button fill the canvas, so the
        // tap at (100, 100) lands on it.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        if (markerFirst) object->AddComponent<game::ButtonPressed>();
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        if (!markerFirst) object->AddComponent<game::ButtonPressed>();
        int clicks = 0;
        // The listener refers to this pass's local counter, so the button must be gone before the
        // pass ends.
        button->onClick.AddListener(this, [&clicks] { ++clicks; });
        Tap({100, 100});
        EXPECT_EQ(clicks, 1);
        // Without this the first pass's button would still cover the canvas and could take the
        // second pass's tap. The frame that follows lets the destruction take effect.
        engine::Destroy(object);
        Frames(1);
    }
}

}  // namespace
}  // namespace uitest
