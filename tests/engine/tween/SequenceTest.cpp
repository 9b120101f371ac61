// Sequences: order on the timeline, intervals and callbacks, join and insert, loops, control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using Calls = std::vector<std::string>;

namespace {

// Builds sequences of tweens, pauses and callbacks, advances the clock with Step, and compares the
// node's transform, the order of logged calls and the handle's state with what the timeline
// predicts. Where a value is read partway through a step the ease is linear, so the expected
// number is a plain proportion of the elapsed time. Steps left on the default ease are checked at
// their ends or for being alive. Callbacks write to locals of the test by reference, so those
// locals have to outlive the sequence's last callback.
class SequenceTest : public tweentest::TweenFixture {
protected:
    // The pulse of a call-to-action button: scale to 1.1, then back to 1, 0.5 s each.
    SequenceHandle Pulse(SceneNode& node) {
        // Callers add loops, a completion callback or a target to the returned handle before the
        // first Step.
        SequenceHandle pulse = Tween::Sequence();
        // The second scale has no explicit start: it begins from the 1.1 the first one leaves, so
        // one pulse lasts 1 s and passes 1.05 at 0.25 s.
        pulse.Append(Tween::Scale(node, 1.1f, 0.5f).SetEase(Ease::Linear))
            .Append(Tween::Scale(node, 1.0f, 0.5f).SetEase(Ease::Linear));
        return pulse;
    }
};

TEST_F(SequenceTest, AppendedStepsIntervalsAndCallbacksRunInTimelineOrder) {
    SceneNode& node = Node("N");
    Calls log;
    SequenceHandle sequence = Tween::Sequence();
    // The OnComplete inside Append belongs to the first move and fires at 1 s; the one at the end
    // of the chain belongs to the whole sequence.
    sequence.Append(Tween::LocalMove(node, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { log.push_back("out"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(Tween::LocalMove(node, {0, 0, 0}, 1).SetEase(Ease::Linear))
        .OnComplete([&] { log.push_back("done"); });
    // 1 + 0.5 + 1: the callback takes no time and sits at 1.5 s, where the interval ends.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

    Step(0.5f);
    EXPECT_NEAR(node.LocalPosition().x, 5, 1e-3f);
    Step(0.75f);  // 1.25 s: resting in the interval
    // Exact comparison: a finished step leaves precisely its end value, not the last interpolated
    // one.
    EXPECT_EQ(node.LocalPosition().x, 10);
    EXPECT_EQ(log, Calls{"out"});
    Step(0.75f);  // 2.0 s: the second move started from where the first ended
    EXPECT_NEAR(node.LocalPosition().x, 5, 1e-2f);
    EXPECT_EQ(log, (Calls{"out", "callback"}));
    // 2.55 s, a little past the end, so the finish does not hang on rounding of the summed frame
    // times.
    Step(0.55f);
    EXPECT_EQ(node.LocalPosition().x, 0);
    EXPECT_EQ(log, (Calls{"out", "callback", "done"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, JoinedAndInsertedTweensShareTheTimeline) {
    SceneNode& node = Node("N");
    SequenceHandle sequence = Tween::Sequence();
    // Join starts with the step appended just before it, so move and scale both run from 0 to 1 s.
    // Insert takes an absolute time, which leaves the timeline empty from 1 to 1.5 s.
    sequence.Append(Tween::LocalMove(node, {4, 0, 0}, 1).SetEase(Ease::Linear))
        .Join(Tween::Scale(node, 3.0f, 1).SetEase(Ease::Linear))
        .Insert(1.5f, Tween::LocalRotateEuler(node, {0, 90, 0}, 1).SetEase(Ease::Linear));
    // The length is the latest end, 1.5 + 1, not the sum of the three durations.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Step(0.5f);
    EXPECT_NEAR(node.LocalPosition().x, 2, 1e-3f);
    EXPECT_NEAR(node.LocalScale().x, 2, 1e-3f);
    Step(1.5f);  // 2.0 s
    // The rotation is 0.5 s into its 1 s, so half of 90 degrees.
    EXPECT_NEAR(tweentest::Heading(node), 45, 0.05f);
}

TEST_F(SequenceTest, APulseLoopingForeverRepeatsUntilKilledAndThenStaysWhereItWas) {
    SceneNode& button = Node("Watch");
    SequenceHandle pulse = Pulse(button);
    // -1 repeats without end; the sequence then stops by being killed or completed.
    pulse.SetLoops(-1);
    Step(0.5f);
    EXPECT_NEAR(button.LocalScale().x, 1.1f, 1e-3f);
    // 1 s is the seam between two repetitions. The pulse ends and starts at 1, so the value is the
    // same on either side of it.
    Step(0.5f);
    EXPECT_NEAR(button.LocalScale().x, 1.0f, 1e-3f);
    Step(0.25f);
    EXPECT_NEAR(button.LocalScale().x, 1.05f, 1e-3f);
    // Ten whole repetitions and half of the eleventh, which is the peak again; no drift has built
    // up over the loops.
    Step(9.25f);  // 10.5 s
    EXPECT_NEAR(button.LocalScale().x, 1.1f, 1e-3f);
    Step(0.1f);
    pulse.Kill();
    const float left = button.LocalScale().x;
    // 0.1 s down from the peak covers a fifth of the way from 1.1 to 1, which gives 1.08.
    EXPECT_NEAR(left, 1.08f, 1e-3f);
    Step(1);
    EXPECT_EQ(button.LocalScale().x, left);
}

TEST_F(SequenceTest, APulsePlayingOnceEndsAtItsLastValue) {
    SceneNode& button = Node("Once");
    int done = 0;
    SequenceHandle pulse = Pulse(button);
    pulse.OnComplete([&] { ++done; });
    Step(1.05f);
    EXPECT_EQ(button.LocalScale(), glm::vec3(1));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(pulse.IsActive());
}

// The moves give only their ends, so the start of the first one must be remembered from the first
// repetition. The x values run 0 to -290, -290 to 350 and 350 to 45.
TEST_F(SequenceTest, ARestartPutsTheStepsBackToWhereTheFirstOneStarted) {
    // A hint hand visiting three fixed points, 1 s each, from its resting place.
    SceneNode& hand = Node("Hand", {0, -45, 0});
    SequenceHandle hint = Tween::Sequence();
    for (float x : {-290.0f, 350.0f, 45.0f})
        hint.Append(Tween::LocalMove(hand, {x, -45, 0}, 1).SetEase(Ease::Linear));
    hint.SetLoops(-1);
    Step(1.5f);
    EXPECT_NEAR(hand.LocalPosition().x, 30, 0.1f);  // halfway from -290 to 350
    // Halfway from 0 to -290 is -145. Starting again from the 45 where the last step ended would
    // give -122.5 instead.
    Step(2.0f);                                     // 3.5 s: halfway through the first step again
    EXPECT_NEAR(hand.LocalPosition().x, -145, 0.1f);
}

TEST_F(SequenceTest, ARestartBeforeTheFirstStepRestsOnTheFirstStepsStart) {
    SceneNode& node = Node("N");
    SequenceHandle sequence = Tween::Sequence();
    sequence.AppendInterval(0.5f)
        .Append(Tween::LocalMove(node, {10, 0, 0}, 1).SetEase(Ease::Linear))
        .Append(Tween::LocalMove(node, {20, 0, 0}, 1).SetEase(Ease::Linear));
    sequence.SetLoops(-1);
    // One repetition lasts 2.5 s. The interval moves nothing itself, so the node shows whether the
    // restart undid both moves: 20 would mean neither, 10 just the second.
    Step(2.75f);  // a quarter second into the second repetition's opening interval
    EXPECT_EQ(node.LocalPosition().x, 0);
}

TEST_F(SequenceTest, AYoyoSequencePlaysBackToItsStart) {
    SceneNode& node = Node("N");
    SequenceHandle sequence = Tween::Sequence();
    sequence.Append(Tween::LocalMove(node, {10, 0, 0}, 1).SetEase(Ease::Linear))
        .Append(Tween::LocalMove(node, {10, 10, 0}, 1).SetEase(Ease::Linear));
    // The way back counts as a repetition, so two loops are one trip there and one back, 4 s in
    // all.
    sequence.SetLoops(2, LoopType::Yoyo);
    // The steps are undone in reverse order: y falls from 10 to 5 while x still holds the 10 of
    // the first move.
    Step(2.5f);  // half a second back: undoing the second move
    EXPECT_VEC3_NEAR(node.LocalPosition(), glm::vec3(10, 5, 0), 1e-2f);
    Step(1.0f);  // 3.5 s: undoing the first
    EXPECT_VEC3_NEAR(node.LocalPosition(), glm::vec3(5, 0, 0), 1e-2f);
    Step(0.55f);
    // An even number of yoyo repetitions ends on the starting value, not on the last step's
    // target.
    EXPECT_EQ(node.LocalPosition(), glm::vec3(0));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, CallbacksInsideALoopRunOncePerRepetitionEvenOnLongFrames) {
    int halfway = 0;
    int ends = 0;
    SequenceHandle ticker = Tween::Sequence();
    ticker.AppendInterval(0.015f).AppendCallback([&] { ++halfway; }).AppendInterval(0.015f);
    // This callback lies exactly on the end of the 0.03 s repetition, where a wrap could skip it
    // or run it twice.
    ticker.InsertCallback(0.03f, [&] { ++ends; });
    ticker.SetLoops(-1);
    for (int i = 0; i < 10; ++i) World().RunFrame(0.1f);  // over three repetitions a frame
    // The remaining third of a repetition is 0.01 s, short of the callback at 0.015 s, so there is
    // no 34th call.
    EXPECT_EQ(halfway, 33);  // 1 s is 33 1/3 repetitions
    EXPECT_EQ(ends, 33);
}

TEST_F(SequenceTest, CompletingASequenceRunsItToItsEndWithOrWithoutCallbacks) {
    for (bool withCallbacks : {true, false}) {
        SCOPED_TRACE(withCallbacks);
        SceneNode& node = Node("N");
        Calls log;
        SequenceHandle sequence = Tween::Sequence();
        sequence.Append(Tween::LocalMove(node, {10, 0, 0}, 1).OnComplete([&] { log.push_back("step"); }))
            .AppendCallback([&] { log.push_back("callback"); })
            .Append(Tween::Scale(node, 2.0f, 1))
            .OnComplete([&] { log.push_back("done"); });
        // Stops inside the first move, so completing has to finish that one, pass the callback and
        // apply a scale that has not started yet.
        Step(0.5f);
        sequence.Complete(withCallbacks);
        EXPECT_EQ(node.LocalPosition().x, 10);
        EXPECT_EQ(node.LocalScale(), glm::vec3(2));
        // The flag covers the steps' own callbacks and the timeline's as well as the sequence's
        // OnComplete, and those that run keep timeline order.
        EXPECT_EQ(log, withCallbacks ? (Calls{"step", "callback", "done"}) : Calls{});
        EXPECT_FALSE(sequence.IsActive());
    }
}

TEST_F(SequenceTest, ASequenceDiesQuietlyWithTheTargetOfAnyStep) {
    SceneNode& keep = Node("Keep");
    SceneNode& doomed = Node("Doomed");
    bool done = false;
    SequenceHandle sequence = Tween::Sequence();
    sequence.Append(Tween::LocalMoveY(keep, 1, 1))
        .Append(Tween::LocalMoveY(doomed, 1, 1))
        .OnComplete([&] { done = true; });
    Step(0.5f);
    // The doomed node's step would begin at 1 s, so the sequence ends because of a step that has
    // not even started.
    Destroy(doomed.Owner());
    // 2.5 s in all, more than the 2 s the sequence lasts, so a survivor would have reported its
    // completion.
    Step(2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, ASequenceWithATargetAnswersPerTargetCallsAndTimeSettings) {
    SceneNode& popup = Node("Popup");
    SequenceHandle sequence = Pulse(popup);
    // The target is given as the owning object, while the calls below pass its node; they still
    // find the sequence. The delay comes before the pulse's own time.
    sequence.SetTarget(&popup.Owner()).SetUnscaled().SetDelay(0.2f);
    // With scaled time standing still, just the unscaled clock can move the pulse.
    Time::SetTimeScale(0);
    Step(0.45f);  // 0.25 s into the pulse, on real time
    EXPECT_NEAR(popup.LocalScale().x, 1.05f, 1e-3f);
    EXPECT_TRUE(Tween::IsTweening(popup));
    // One is counted, the sequence itself; its two scale steps are not counted separately.
    EXPECT_EQ(Tween::Complete(popup, false), 1);
    EXPECT_EQ(popup.LocalScale(), glm::vec3(1));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, TweensInsideASequenceEndWithIt) {
    SceneNode& node = Node("N");
    TweenHandle step = Tween::LocalMoveY(node, 1, 1);
    SequenceHandle sequence = Tween::Sequence();
    // Append takes over a tween that already exists. The old handle still refers to it, but its
    // life now follows the sequence.
    sequence.Append(step);
    EXPECT_TRUE(step.IsActive());
    EXPECT_FALSE(Tween::IsTweening(node));  // the sequence holds it now, not the node
    sequence.Kill();
    EXPECT_FALSE(step.IsActive());
}

}  // namespace
