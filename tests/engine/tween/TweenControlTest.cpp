// Completing and killing tweens (one by handle, all of a target), targets that die, handles
// that outlive their tween, the pool, and changes made from inside tween callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

// Ends tweens in different ways, or lets their targets die, and checks the value left behind, the
// completion calls and what the handles report afterwards. Most tests let Start set up a Mover,
// whose x is ten times the elapsed seconds, so 5 means stopped halfway and 10 means finished. The
// remaining tests cover handles that outlive their tween, reuse of pool slots, pausing, and
// callbacks that start, kill or complete tweens while the system is working. Per-target calls
// return how many tweens they ended, and the tests check that number too.
class TweenControlTest : public tweentest::TweenFixture {
protected:
    // A node moving x 0 -> 10 over 1 s, linear, counting its completions.
    struct Mover {
        SceneNode* node = nullptr;
        int completions = 0;
        TweenHandle tween;
        float X() const { return node->LocalPosition().x; }
    };
    // Fills a Mover the caller owns instead of returning one: the completion callback keeps a
    // reference to it, so it must stay at the same address until the tween has ended.
    void Start(Mover& m, const std::string& name) {
        m.node = &Node(name);
        m.tween = Tween::LocalMove(*m.node, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&m] { ++m.completions; });
    }
};

// One way of ending a tween. The function gets both the handle and the node, so ending by handle
// and ending by target fit the same table.
struct Ending {
    const char* name;
    std::function<void(TweenHandle&, SceneNode&)> end;
    // True if the value must jump to 10, false if it must stay at the 5 reached halfway.
    bool atEnd;
    int completions;
};

// Jumping to the end and calling back are separate choices: Complete(false) jumps silently, and
// Kill(true) behaves like Complete. The per-target rows also check that exactly one tween was
// found.
const Ending kEndings[] = {
    {"Complete", [](TweenHandle& t, SceneNode&) { t.Complete(); }, true, 1},
    {"Complete without callback", [](TweenHandle& t, SceneNode&) { t.Complete(false); }, true, 0},
    {"Kill", [](TweenHandle& t, SceneNode&) { t.Kill(); }, false, 0},
    {"Kill completing", [](TweenHandle& t, SceneNode&) { t.Kill(true); }, true, 1},
    {"Complete target", [](TweenHandle&, SceneNode& n) { EXPECT_EQ(Tween::Complete(n), 1); }, true, 1},
    {"Complete target without callbacks", [](TweenHandle&, SceneNode& n) { EXPECT_EQ(Tween::Complete(n, false), 1); },
     true, 0},
    {"Kill target", [](TweenHandle&, SceneNode& n) { EXPECT_EQ(Tween::Kill(n), 1); }, false, 0},
    {"Kill target completing", [](TweenHandle&, SceneNode& n) { EXPECT_EQ(Tween::Kill(n, true), 1); }, true, 1},
};

TEST_F(TweenControlTest, CompletingSetsTheEndAtOnceKillingLeavesTheValueAndOnlyCompletionCallsBack) {
    for (const Ending& e : kEndings) {
        SCOPED_TRACE(e.name);
        Mover m;
        Start(m, e.name);
        // Halfway, so that a jump to 10 and a value left at 5 can be told apart.
        Step(0.5f);
        e.end(m.tween, *m.node);
        EXPECT_NEAR(m.X(), e.atEnd ? 10 : 5, 1e-3f);
        EXPECT_EQ(m.completions, e.completions);
        EXPECT_FALSE(m.tween.IsActive());
        EXPECT_FALSE(Tween::IsTweening(*m.node));
        const float left = m.X();
        // Long enough for a tween that was still alive to move the node and call back a second
        // time.
        Step(1);
        EXPECT_EQ(m.X(), left);
        EXPECT_EQ(m.completions, e.completions);
    }
}

TEST_F(TweenControlTest, PerTargetCallsOnlyTouchThatTargetsTweens) {
    Mover a1, a2, b;
    Start(a1, "A");
    // Not made by Start: this second tween shares A's node, moves its scale, and has no completion
    // callback.
    a2.node = a1.node;
    a2.tween = Tween::Scale(*a1.node, 3.0f, 1).SetEase(Ease::Linear);
    Start(b, "B");
    // A tween on a component of A is that component's, not A's.
    auto* component = a1.node->Owner().AddComponent<enginetest::Recording>();
    float alpha = 0;
    // Tween::To works on any value through a getter and a setter; the component passed first is
    // the target that per-target calls and target lifetime go by.
    TweenHandle fade = Tween::To(component, [&] { return alpha; }, [&](float x) { alpha = x; }, 1.0f, 1);
    Step(0.5f);
    // The move and the scale on A's node; the fade is left out although its component sits on the
    // same object.
    EXPECT_EQ(Tween::Kill(*a1.node), 2);
    EXPECT_FALSE(a1.tween.IsActive());
    EXPECT_FALSE(a2.tween.IsActive());
    EXPECT_TRUE(b.tween.IsActive());
    EXPECT_TRUE(fade.IsActive());
    EXPECT_EQ(Tween::Complete(*component, false), 1);
    EXPECT_EQ(alpha, 1);
    EXPECT_TRUE(b.tween.IsActive());
    // 1.1 s in all, so B's move finishes normally, untouched by the calls for A and the component.
    Step(0.6f);
    EXPECT_EQ(b.X(), 10);
    EXPECT_EQ(b.completions, 1);
    // Still at the halfway point where the kill left it.
    EXPECT_NEAR(a1.X(), 5, 1e-3f);
}

TEST_F(TweenControlTest, CompletingBeforeTheDelayEndsReadsTheStartAndJumpsToTheEnd) {
    SceneNode& rect = Node("Rect", {0, -400, 0});
    Tween::LocalMove(rect, {0, 100, 0}, 1).SetDelay(0.3f);
    Step(0.1f);
    EXPECT_EQ(rect.LocalPosition().y, -400);
    // A tween still waiting out its delay is found by its target too, and completing it skips both
    // the rest of the delay and the move.
    Tween::Complete(rect, false);
    EXPECT_EQ(rect.LocalPosition().y, 100);
}

TEST_F(TweenControlTest, CompletingAnEndlessLoopEndsItsCurrentRepetition) {
    struct Case {
        LoopType type;
        float expected;
    };
    // Stopped 1.3 s in, in the second repetition.
    const Case cases[] = {{LoopType::Restart, 10}, {LoopType::Yoyo, 0}, {LoopType::Incremental, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        Mover m;
        Start(m, "Looping");
        m.tween.SetLoops(-1, c.type);
        Step(1.3f);
        // An endless loop has no final value, so the end of the repetition in progress stands in
        // for it, and the completion callback still runs once.
        m.tween.Complete();
        EXPECT_EQ(m.X(), c.expected);
        EXPECT_EQ(m.completions, 1);
        EXPECT_FALSE(m.tween.IsActive());
    }
}

TEST_F(TweenControlTest, ATweenWhoseTargetIsDestroyedDiesQuietly) {
    Mover m;
    Start(m, "Doomed");
    SceneObject* label = Make("Label");
    auto* component = label->AddComponent<enginetest::Recording>();
    int sets = 0;
    bool completed = false;
    float value = 0;
    // The setter counts its calls, which shows any write after the component is gone, even one
    // that would not change the value.
    TweenHandle fade = Tween::To(component, [&] { return value; }, [&](float v) { value = v; ++sets; }, 1.0f, 1)
                           .OnComplete([&] { completed = true; });
    Step(0.5f);
    Destroy(m.node->Owner());
    // Just the component is destroyed here, against a whole object on the line above; both kinds
    // of target must end their tweens.
    Destroy(*component);
    Frames(1);  // destroyed at the end of this frame
    // Read after the frame, because the tween may still write during the frame in which its target
    // goes away.
    const int setsBefore = sets;
    EXPECT_FALSE(m.tween.IsActive());
    EXPECT_FALSE(fade.IsActive());
    Step(1);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_FALSE(completed);
    EXPECT_EQ(m.completions, 0);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenControlTest, TweensKeepRunningOnAnInactiveTarget) {
    Mover m;
    Start(m, "Pooled");
    // Being inactive is not being destroyed: the move runs to its end and reports completion as
    // usual.
    m.node->Owner().SetActive(false);
    Step(1.1f);
    EXPECT_EQ(m.X(), 10);
    EXPECT_EQ(m.completions, 1);
}

TEST_F(TweenControlTest, AHandleToAnEndedTweenStaysInertAfterItsSlotIsReused) {
    Mover first;
    Start(first, "First");
    // A copy of the handle, kept past the end of the tween it refers to.
    TweenHandle old = first.tween;
    Step(1.1f);
    ASSERT_FALSE(old.IsActive());

    Mover second;
    Start(second, "Second");  // takes the recycled slot
    // Proves that the slot really was reused; with a second slot the stale calls below would test
    // nothing.
    EXPECT_EQ(Tweens().PoolSize(), 1u);
    old.Kill();
    old.Complete();
    // Settings on a stale handle can still be chained but reach nothing. If they got through, the
    // second move would wait 5 s, loop forever and report to the wrong callback.
    old.SetLoops(-1).SetDelay(5).OnComplete([] { FAIL() << "a stale handle reached a live tween"; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(second.tween.IsActive());
    Step(1.1f);
    EXPECT_EQ(second.X(), 10);
    EXPECT_EQ(second.completions, 1);
}

TEST_F(TweenControlTest, ThePoolStaysTheSameSizeWhileTweensComeAndGoAtASteadyRate) {
    SceneNode& node = Node("Busy");
    auto wave = [&] {
        // Twenty tweens on one property of one node: a new one does not replace those already
        // running, so each needs its own slot.
        for (int i = 0; i < 20; ++i) Tween::LocalMoveY(node, float(i), 0.2f);
        // Outlasts the 0.2 s tweens, so a wave's slots are free before the next wave asks for
        // them.
        Step(0.25f);
    };
    wave();
    const size_t size = Tweens().PoolSize();
    EXPECT_EQ(size, 20u);
    // 200 more tweens go through the same 20 slots; without reuse the pool would grow to 220.
    for (int i = 0; i < 10; ++i) wave();
    EXPECT_EQ(Tweens().PoolSize(), size);
}

TEST_F(TweenControlTest, PauseHoldsTheTweenAndPlayResumesIt) {
    Mover m;
    Start(m, "Paused");
    Step(0.25f);
    m.tween.Pause();
    // A paused tween stays active and keeps its handle valid; IsPlaying is what tells the two
    // states apart.
    EXPECT_TRUE(m.tween.IsActive());
    EXPECT_FALSE(m.tween.IsPlaying());
    Step(1);
    EXPECT_NEAR(m.X(), 2.5f, 1e-3f);
    m.tween.Play();
    EXPECT_TRUE(m.tween.IsPlaying());
    // The paused second does not count: 0.25 + 0.5 s of play gives 7.5.
    Step(0.5f);
    EXPECT_NEAR(m.X(), 7.5f, 1e-3f);
}

TEST_F(TweenControlTest, CallbacksMayStartAndKillTweensWhileTweensAdvance) {
    SceneNode& node = Node("Chain");
    Mover other;
    Start(other, "Other");
    std::vector<std::string> log;
    Tween::LocalMoveY(node, 1, 0.5f).OnComplete([&] {
        log.push_back("first");
        // Ends another tween while the system is still going through its tweens, so that pass has
        // to cope with the change.
        other.tween.Kill();
        // The next leg starts from where the first ended, at the next update.
        Tween::LocalMoveY(node, 3, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("second"); });
        // Creating the next leg writes nothing yet; the node still holds the first leg's end.
        EXPECT_EQ(node.LocalPosition().y, 1);
    });
    Step(0.55f);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_FALSE(other.tween.IsActive());
    const float otherX = other.X();
    Step(0.25f);
    // From 1 to 3 in 0.5 s is 4 units per second, so 1 + 4 * 0.3 = 2.2.
    EXPECT_NEAR(node.LocalPosition().y, 2.2f, 0.02f);  // 0.3 s into the second leg
    Step(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(other.X(), otherX);
}

TEST_F(TweenControlTest, CompletingATargetFromItsOwnCallbackDoesNotRecurse) {
    SceneNode& node = Node("Self");
    int calls = 0;
    Tween::LocalMoveY(node, 1, 1).OnComplete([&] {
        ++calls;
        // By the time its callback runs, the tween no longer counts as one of the target's, so
        // nothing is found. Otherwise completing it here would call this callback again without
        // end.
        EXPECT_EQ(Tween::Complete(node), 0);
    });
    Tween::Complete(node);
    EXPECT_EQ(calls, 1);
}

}  // namespace
