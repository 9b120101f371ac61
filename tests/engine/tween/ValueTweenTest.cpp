// Generic value tweens, loops, delays, and scaled against unscaled time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

// Tweens plain variables through getter and setter lambdas and compares them with values
// calculated for the elapsed time. Start ties a Value to a new owner object, and the tests then
// adjust the tween through its handle before the first Step, when the start value has not been
// read yet. Midway checks allow a small tolerance, whereas finished tweens must match their end
// exactly, mostly after a Step that runs slightly past it.
class ValueTweenTest : public tweentest::TweenFixture {
protected:
    // A float on an object of its own, tweened 0 -> 10 over one second, linear.
    struct Value {
        // Read by the getter and written by the setter, so a test that assigns it before the tween
        // starts moves the starting point.
        float value = 0;
        int completions = 0;
        TweenHandle tween;
    };
    // The lambdas hold a reference to v, so it must outlive the tween or the tween must be killed
    // first. A new owner per call keeps the tweens of different Values apart.
    void Start(Value& v, float end = 10, float duration = 1) {
        SceneObject* owner = Make("Owner");
        v.tween = Tween::To(owner, [&v] { return v.value; }, [&v](float x) { v.value = x; }, end, duration)
                      .SetEase(Ease::Linear)
                      .OnComplete([&v] { ++v.completions; });
    }
};

// Each component is blended separately, whether it rises or falls: at half time v3.y is (1 + 5) /
// 2 = 3, v3.z is (1 - 1) / 2 = 0 and the colour's alpha has dropped from 1 to 0.5.
TEST_F(ValueTweenTest, EveryValueTypeGoesFromItsStartToItsEnd) {
    SceneObject* owner = Make("Owner");
    float f = 2;
    glm::vec2 v2(0, 10);
    glm::vec3 v3(1, 1, 1);
    Color color{0, 0, 0, 1};
    Tween::To(owner, [&] { return f; }, [&](float x) { f = x; }, 4.0f, 1).SetEase(Ease::Linear);
    Tween::To(owner, [&] { return v2; }, [&](glm::vec2 x) { v2 = x; }, glm::vec2(10, 0), 1).SetEase(Ease::Linear);
    Tween::To(owner, [&] { return v3; }, [&](const glm::vec3& x) { v3 = x; }, glm::vec3(3, 5, -1), 1)
        .SetEase(Ease::Linear);
    Tween::To(owner, [&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0, 0}, 1)
        .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(f, 3, 1e-3f);
    EXPECT_NEAR(v2.x, 5, 1e-3f);
    EXPECT_NEAR(v2.y, 5, 1e-3f);
    EXPECT_VEC3_NEAR(v3, glm::vec3(2, 3, 0), 1e-3f);
    EXPECT_NEAR(color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(color.g, 0.25f, 1e-3f);
    EXPECT_NEAR(color.a, 0.5f, 1e-3f);
    Step(0.6f);
    EXPECT_EQ(f, 4);
    EXPECT_EQ(v2, glm::vec2(10, 0));
    EXPECT_EQ(v3, glm::vec3(3, 5, -1));
    EXPECT_EQ(color, (Color{1, 0.5f, 0, 0}));
}

// The setter records what a counter on screen would show, so the test sees the values between the
// checks as well.
TEST_F(ValueTweenTest, AnIntegerCountRunsThroughWholeNumbersToItsEnd) {
    SceneObject* label = Make("Label");
    std::vector<int> shown;
    int count = 1000;
    Tween::To(label, [&] { return count; }, [&](int c) { count = c; shown.push_back(c); }, 1050, 1)
        .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(count, 1025);
    Step(0.6f);
    EXPECT_EQ(count, 1050);
    // Equal neighbours are allowed, because several frames can fall on the same whole number;
    // going backwards is not.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]);
}

TEST_F(ValueTweenTest, TheStartValueIsReadWhenTheTweenStartsAndARelativeEndIsAddedToIt) {
    SceneObject* owner = Make("Owner");
    float alpha = 0;
    float offset = 2;
    Tween::To(owner, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 1).SetEase(Ease::Linear);
    // Relative, so it runs from 2 to 2 + 3 = 5 and stands at 3.5 halfway. As an absolute end, 3
    // would give 2.5 there.
    Tween::To(owner, [&] { return offset; }, [&](float o) { offset = o; }, 3.0f, 1)
        .SetEase(Ease::Linear)
        .SetRelative();
    alpha = 0.4f;  // changed after the call, before the first update: the fade goes from here
    Step(0.5f);
    // Halfway from 0.4 to 1. A start read when the tween was created would give 0.5.
    EXPECT_NEAR(alpha, 0.7f, 1e-3f);
    EXPECT_NEAR(offset, 3.5f, 1e-3f);
    Step(0.6f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(offset, 5.0f);
}

// Runs each case on a new Value with repetitions of 1 s, so the whole part of the time is the
// number of finished repetitions and the fraction is the progress in the current one.
TEST_F(ValueTweenTest, LoopsRepeatByRestartYoyoOrIncrementForACountOrForever) {
    struct Case {
        LoopType type;
        // The total number of repetitions, or -1 for no end.
        int loops;
        Ease ease;
        float at;
        float expected;
        bool ended;
    };
    // In the OutQuad row the way back replays the same curve from its end: at 0.75 it gives 1 -
    // 0.25 * 0.25 = 0.9375. Easing the return afresh would give 5.625. An even Yoyo count ends at
    // the start, an odd one at 10. For the endless Yoyo, 11.25 s is the twelfth repetition, which
    // runs backwards, so 7.5.
    const Case cases[] = {
        {LoopType::Restart, 3, Ease::Linear, 1.5f, 5, false},
        {LoopType::Restart, 3, Ease::Linear, 2.75f, 7.5f, false},
        {LoopType::Restart, 3, Ease::Linear, 3.1f, 10, true},
        {LoopType::Yoyo, 2, Ease::Linear, 1.25f, 7.5f, false},
        {LoopType::Yoyo, 2, Ease::OutQuad, 1.25f, 9.375f, false},  // back along the mirrored curve
        {LoopType::Yoyo, 2, Ease::Linear, 2.1f, 0, true},
        {LoopType::Yoyo, 3, Ease::Linear, 3.1f, 10, true},
        {LoopType::Incremental, 3, Ease::Linear, 1.5f, 15, false},
        {LoopType::Incremental, 3, Ease::Linear, 3.1f, 30, true},
        {LoopType::Restart, -1, Ease::Linear, 10.25f, 2.5f, false},
        {LoopType::Yoyo, -1, Ease::Linear, 11.25f, 7.5f, false},
        {LoopType::Incremental, -1, Ease::Linear, 4.5f, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " loops " << c.loops << " at " << c.at);
        Value v;
        Start(v);
        // Start has already chosen linear easing; the later call replaces it.
        v.tween.SetLoops(c.loops, c.type).SetEase(c.ease);
        Step(c.at);
        EXPECT_NEAR(v.value, c.expected, 0.02f);
        EXPECT_EQ(v.tween.IsActive(), !c.ended);
        EXPECT_EQ(v.completions, c.ended ? 1 : 0);
        v.tween.Kill();  // v goes out of scope
    }
}

// The delay of 0.5 s puts the repetitions at 0.5 to 1.5 s and 1.5 to 2.5 s, both running from 4 to
// 10.
TEST_F(ValueTweenTest, ADelayHoldsTheStartOnceAndTheValueIsReadWhenItEnds) {
    Value v;
    Start(v);
    v.tween.SetDelay(0.5f).SetLoops(2);
    Step(0.4f);
    EXPECT_EQ(v.value, 0);
    v.value = 4;  // still waiting: the tween will start from here
    Step(0.6f);   // 1.0 s: half of the first repetition
    EXPECT_NEAR(v.value, 7, 1e-2f);
    Step(1.4f);  // 2.4 s: the delay is not repeated, so the second repetition is nearly over
    // 0.9 of the way from 4 to 10. If the delay came back before the second repetition, the value
    // would be 6.4.
    EXPECT_NEAR(v.value, 9.4f, 1e-2f);
    Step(0.2f);
    EXPECT_EQ(v.value, 10);
    EXPECT_EQ(v.completions, 1);
}

// Step counts real seconds here; the time scale decides how much of them the scaled tween gets.
TEST_F(ValueTweenTest, UnscaledTweensRunWhileTheGameClockIsStoppedAndScaledOnesFollowTheScale) {
    Value scaled, unscaled;
    Start(scaled);
    Start(unscaled);
    unscaled.tween.SetUnscaled();
    Time::SetTimeScale(0);
    Step(0.5f);
    EXPECT_EQ(scaled.value, 0);
    EXPECT_NEAR(unscaled.value, 5, 1e-2f);
    Time::SetTimeScale(2);
    // At double speed 0.25 s counts as 0.5 s for the scaled tween, while the unscaled one moves on
    // from 0.5 s to 0.75 s.
    Step(0.25f);
    EXPECT_NEAR(scaled.value, 5, 1e-2f);
    EXPECT_NEAR(unscaled.value, 7.5f, 1e-2f);
}

// The end is not applied by the call itself but by the next frame, with the completion reported
// once.
TEST_F(ValueTweenTest, AZeroDurationTweenLandsOnItsEndAtTheNextUpdate) {
    Value v;
    Start(v, 3, 0);
    EXPECT_EQ(v.value, 0);
    Frames(1);
    EXPECT_EQ(v.value, 3);
    EXPECT_EQ(v.completions, 1);
}

}  // namespace
