// The animator: stable state hashes, the start state, cross-fades over time, clip time and
// speed, and requests the controller cannot serve.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Anim.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The literal values pin the hash itself: comparing StringToHash with its own output would still
// pass if the algorithm changed. The last name is not ASCII, so it also fixes that the bytes of
// its UTF-8 form are hashed, not its characters.
TEST(StateHashTest, IsFnv1aOfTheUtf8NameWithFixedValues) {
    struct Case {
        const char* name;
        uint32_t hash;
    };
    // the first three are the published FNV-1a test vectors
    for (const Case& c :
         {Case{"", 0x811C9DC5u}, Case{"a", 0xE40C292Cu}, Case{"foobar", 0xBF9CF968u}, Case{"Idle", 0x45AA17B3u},
          Case{"Move", 0x7F2C2A34u}, Case{"Attack", 0x8BA9331Du}, Case{"Death", 0x919F3BEDu},
          Case{"Dance", 0xCA0FAB3Cu}, Case{"Appear", 0x3F3418C4u}, Case{"待机", 0x652335F7u}}) {
        EXPECT_EQ(Animator::StringToHash(c.name), c.hash) << c.name;
    }
    // Upper and lower case give different hashes, so a state name has to be spelled exactly as the
    // controller has it.
    EXPECT_NE(Animator::StringToHash("idle"), Animator::StringToHash("Idle"));
    // Checked while compiling, so this file stops building if StringToHash can no longer run in a
    // constant expression.
    static_assert(Animator::StringToHash("Idle") == 0x45AA17B3u, "usable for constants");
}

class AnimatorTest : public enginetest::EngineFixture {
protected:
    // The order, lengths and loop flags of these states are the basis of the numbers below. Idle
    // comes first and is therefore the start state; Idle (1 s) and Move (0.5 s) loop, while Attack
    // (2 s) and Death (0.8 s) hold their end. The error text for an unknown state lists them in
    // this same order.
    AnimatorTest() : controller(std::make_unique<AnimatorController>()) {
        controller->SetPath("anim/Soldier.json");
        for (const AnimatorState& state : {AnimatorState{"Idle", 1.0f, true}, AnimatorState{"Move", 0.5f, true},
                                           AnimatorState{"Attack", 2.0f, false}, AnimatorState{"Death", 0.8f, false}})
            EXPECT_TRUE(controller->states.Add(state));
    }

    // Set up while inactive, as content does, so activation finds the controller.
    Animator& MakeAnimator(const char* name = "Soldier") {
        SceneObject* object = Make(name);
        object->SetActive(false);
        auto* animator = object->AddComponent<Animator>();
        // The fixture keeps ownership and the animator is handed a plain pointer, which lets a
        // test destroy the controller while the animator lives on.
        animator->controller = controller.get();
        object->SetActive(true);
        return *animator;
    }
    // Frames are capped at 0.1 s: keep seconds / frames below that.
    void Advance(float seconds, int frames) {
        // Splits the time into equal frames: Advance(0.3f, 3) runs three frames of 0.1 s, the
        // longest that still count in full.
        for (int i = 0; i < frames; ++i) World().RunFrame(seconds / float(frames));
    }
    // Error texts in the order they were logged; lines of other levels are left out, so they
    // cannot upset the exact comparisons.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        for (const LogLine& line : Log().Captured())
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        return errors;
    }

    // Declared in the derived class, so it is destroyed before the EngineFixture base is.
    std::unique_ptr<AnimatorController> controller;
};

TEST_F(AnimatorTest, StartsInTheFirstStateOnEveryActivation) {
    Animator& animator = MakeAnimator();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(animator.CurrentStateHash(), 0x45AA17B3u);
    EXPECT_FALSE(animator.IsInTransition());

    // The fade lasts 0.1 s (0.1 x Idle's 1 s), so after 0.3 s the animator is wholly in Move with
    // time on its clip. Reactivation then has both a state and a clip time to reset.
    animator.CrossFade("Move", 0.1f);
    Advance(0.3f, 3);
    animator.Owner().SetActive(false);
    animator.Owner().SetActive(true);  // back from the pool
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
    EXPECT_FALSE(animator.IsInTransition());
}

// BlendDuration is in seconds though CrossFade takes a fraction: leaving Attack with 0.25 gives
// 0.25 x 2 s = 0.5 s. Death's own length plays no part in that, but it does set how fast
// NormalizedTime moves.
TEST_F(AnimatorTest, CrossFadeBlendsOverTheNormalizedTimeOfTheStateLeft) {
    struct Case {
        const char* from;
        float normalized;
        float seconds;  // normalized x the length of `from`
    };
    for (const Case& c : {Case{"Idle", 0.1f, 0.1f}, Case{"Attack", 0.25f, 0.5f}, Case{"Move", 1.0f, 0.5f}}) {
        SCOPED_TRACE(c.from);
        Animator& animator = MakeAnimator();
        // Play switches without a blend, so the fade that follows leaves exactly this state, at
        // the start of its clip.
        animator.Play(c.from);
        animator.CrossFade("Death", c.normalized);
        EXPECT_EQ(animator.CurrentStateName(), "Death");
        EXPECT_EQ(animator.PreviousStateName(), c.from);
        EXPECT_EQ(animator.PreviousStateHash(), Animator::StringToHash(c.from));
        EXPECT_TRUE(animator.IsInTransition());
        EXPECT_FLOAT_EQ(animator.BlendDuration(), c.seconds);
        EXPECT_FLOAT_EQ(animator.BlendProgress(), 0.0f);

        Advance(c.seconds * 0.4f, 4);
        EXPECT_NEAR(animator.BlendProgress(), 0.4f, 1e-4f);
        // For Attack, 0.4 of the 0.5 s blend is 0.2 s, which is 0.2 / 0.8 = 0.25 of Death. The
        // entered clip runs from the start of the blend, not from its end.
        EXPECT_NEAR(animator.NormalizedTime(), c.seconds * 0.4f / 0.8f, 1e-4f);  // Death is 0.8 s long

        // Both advances add up to the blend's length with no margin, so it has to end here in
        // spite of rounding over ten frames. Once it has ended, progress reads 1 and the previous
        // state reads as an empty name and hash 0.
        Advance(c.seconds * 0.6f, 6);
        EXPECT_FALSE(animator.IsInTransition());
        EXPECT_FLOAT_EQ(animator.BlendProgress(), 1.0f);
        EXPECT_EQ(animator.PreviousStateName(), "");
        EXPECT_EQ(animator.PreviousStateHash(), 0u);
    }
}

TEST_F(AnimatorTest, TheBlendBasisNamesWhichStateLengthTheNormalizedTimeIsOf) {
    struct Case {
        const char* name;
        std::optional<engine::BlendBasis> basis;  // none: the default
        float seconds;                            // 0.25 x Attack's 2 s, or x Death's 0.8 s
    };
    const Case cases[] = {{"default", std::nullopt, 0.5f},
                          {"CurrentState", engine::BlendBasis::CurrentState, 0.5f},
                          {"TargetState", engine::BlendBasis::TargetState, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& animator = MakeAnimator();
        animator.Play("Attack");
        // The case without a basis calls the two-argument form, so the default itself is tested
        // instead of a value repeated here.
        if (c.basis) animator.CrossFade("Death", 0.25f, *c.basis);
        else animator.CrossFade("Death", 0.25f);
        EXPECT_FLOAT_EQ(animator.BlendDuration(), c.seconds);
        Advance(c.seconds * 0.5f, 5);
        EXPECT_NEAR(animator.BlendProgress(), 0.5f, 1e-4f);
        // The extra 0.01 s puts the last frame clearly past the end of the blend.
        Advance(c.seconds * 0.5f + 0.01f, 5);
        EXPECT_FALSE(animator.IsInTransition());
    }

    Animator& animator = MakeAnimator();
    animator.Play("Attack");
    // Half of Move's 0.5 s is 0.25 s; measured on Attack, the state being left, it would be 1 s.
    animator.CrossFade(Animator::StringToHash("Move"), 0.5f, engine::BlendBasis::TargetState);
    EXPECT_FLOAT_EQ(animator.BlendDuration(), 0.25f) << "the hash form takes the basis too";
}

TEST_F(AnimatorTest, PreviousStateKeepsPlayingDuringTheBlend) {
    Animator& animator = MakeAnimator();
    Advance(0.2f, 2);
    animator.CrossFade("Attack", 0.5f);  // 0.5 s blend out of Idle
    Advance(0.2f, 2);
    // Idle had played 0.2 s before the fade and plays 0.2 s more during it, so it reads 0.4 of its
    // 1 s clip. Attack has played just the last 0.2 s of its 2 s.
    EXPECT_NEAR(animator.PreviousNormalizedTime(), 0.4f, 1e-4f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadeDuringABlendStartsAFreshBlendFromTheStateBeingEntered) {
    Animator& animator = MakeAnimator();
    animator.CrossFade("Move", 0.5f);  // 0.5 s out of Idle
    Advance(0.25f, 5);
    // The first blend is halfway here (0.25 of 0.5 s). Idle is dropped, Move becomes the state
    // left although it was not fully entered, and progress restarts at 0.
    animator.CrossFade("Attack", 0.5f);  // 0.25 s out of Move
    EXPECT_EQ(animator.PreviousStateName(), "Move");
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    EXPECT_FLOAT_EQ(animator.BlendProgress(), 0.0f);
    EXPECT_FLOAT_EQ(animator.BlendDuration(), 0.25f);
}

TEST_F(AnimatorTest, CrossFadeToTheCurrentStateChangesNothingButPlayRestarts) {
    Animator& animator = MakeAnimator();
    animator.CrossFade("Move", 0.2f);
    Advance(0.05f, 1);
    const float progress = animator.BlendProgress();
    const float time = animator.NormalizedTime();
    // At this point progress is 0.05 / 0.2 = 0.25 and Move stands at 0.05 / 0.5 = 0.1. Treating
    // the repeat as a new fade would set both back to 0 and make Move its own previous state.
    animator.CrossFade("Move", 0.2f);  // the army repeats its order to every soldier
    EXPECT_EQ(animator.PreviousStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.BlendProgress(), progress);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), time);

    // Play on the state already current is not ignored: it drops the running blend and rewinds the
    // clip.
    animator.Play(Animator::StringToHash("Move"));
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, BlendOfZeroOrLessSwitchesAtOnce) {
    for (float blend : {0.0f, -1.0f}) {
        Animator& animator = MakeAnimator();
        animator.CrossFade(Animator::StringToHash("Attack"), blend);
        EXPECT_EQ(animator.CurrentStateName(), "Attack");
        EXPECT_FALSE(animator.IsInTransition());
    }
    // A negative blend is accepted like zero, without an error; the log covers both passes of the
    // loop.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AnimatorTest, NormalizedTimeWrapsWhenLoopingAndHoldsOtherwiseScaledBySpeed) {
    struct Case {
        const char* state;
        float speed;
        float seconds;
        float normalized;
    };
    // Looping keeps the fraction: Move after 0.6 s is 0.6 / 0.5 = 1.2 and reads 0.2. Death after 1
    // s would be 1.25 and is held at 1. Speed multiplies the time, so Idle at 2 reaches 0.6 in 0.3
    // s, and a negative speed stands still instead of playing backwards.
    for (const Case& c : {Case{"Idle", 1, 1.25f, 0.25f}, Case{"Move", 1, 0.6f, 0.2f}, Case{"Death", 1, 1.0f, 1.0f},
                          Case{"Idle", 2, 0.3f, 0.6f}, Case{"Idle", 0, 0.5f, 0.0f}, Case{"Idle", -1, 0.5f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.state << " at speed " << c.speed);
        Animator& animator = MakeAnimator();
        animator.speed = c.speed;
        animator.Play(c.state);
        Advance(c.seconds, 50);
        EXPECT_NEAR(animator.NormalizedTime(), c.normalized, 1e-4f);
    }
}

TEST_F(AnimatorTest, ClipsFollowScaledTime) {
    Animator& animator = MakeAnimator();
    // At half scale, 0.5 s of frames moves Idle's 1 s clip by 0.25 s.
    Time::SetTimeScale(0.5f);
    Advance(0.5f, 5);
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownStateIsReportedAndTheAnimatorKeepsPlaying) {
    Animator& animator = MakeAnimator();
    animator.CrossFade("Run", 0.1f);
    animator.Play(0x12345678u);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_FALSE(animator.HasState(Animator::StringToHash("Run")));
    EXPECT_TRUE(animator.HasState(Animator::StringToHash("Death")));
    // The whole list is compared, so the two HasState queries above must not log anything. A
    // request by name reports both name and hash, while one by hash can report just the hash.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Animator on 'Soldier': CrossFade(\"Run\", 0.1) is ignored: controller "
                            "'anim/Soldier.json' has no state \"Run\" (hash 0x8D57E66A); it has Idle, Move, Attack, "
                            "Death; still playing \"Idle\"",
                            "Animator on 'Soldier': Play(0x12345678) is ignored: controller 'anim/Soldier.json' has no "
                            "state with hash 0x12345678; it has Idle, Move, Attack, Death; still playing \"Idle\""}));
}

TEST_F(AnimatorTest, MissingControllerIsReportedAndReadsAsNoState) {
    auto* animator = Make("Monster")->AddComponent<Animator>();
    animator->CrossFade("Idle", 0.1f);
    // Updating without a controller must add no errors of its own: the list below holds just the
    // one from CrossFade.
    Frames(2);
    EXPECT_FALSE(animator->HasCurrentState());
    EXPECT_EQ(animator->CurrentStateHash(), 0u);
    EXPECT_EQ(animator->CurrentStateName(), "");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Animator on 'Monster': CrossFade(\"Idle\", 0.1) is ignored: it has "
                                                 "no controller; set its \"controller\" field"});

    // a controller set later starts from its first state at the next update
    animator->controller = controller.get();
    // No reactivation is needed; an update that finds a controller and no current state enters the
    // first one.
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, DestroyedControllerReadsAsNoState) {
    Animator& animator = MakeAnimator();
    animator.CrossFade("Move", 0.5f);
    // The controller goes in the middle of a blend, and the queries right after it must already
    // read as no state, before any frame has run.
    controller.reset();
    EXPECT_FALSE(animator.HasCurrentState());
    EXPECT_FALSE(animator.IsInTransition());
    Frames(2);  // and updates do not touch it
    EXPECT_EQ(animator.CurrentStateName(), "");
}

}  // namespace
