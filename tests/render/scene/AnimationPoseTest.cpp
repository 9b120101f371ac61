// Which states pose a figure, how a cross-fade mixes two poses, and how a pose carries what the
// figure holds (no GL needed).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/AnimationPose.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AnimationPose;
using engine::Animator;

// Checks the poses that animator states give a figure, first as plain values and then through a
// tree of scene nodes. The value tests ask ForState for a pose at a given time and compare it with
// another pose, with identity or with a blend. The HeldPoseTest cases build figures whose
// animators share one controller, play a state, step the clock past the point of interest and only
// then read the pose. There the result of PosedWorldMatrix is held against a product of placement
// and pose matrices multiplied out by hand.
bool SamePose(const AnimationPose& a, const AnimationPose& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The limit of 0.99999 lets through a difference of about half a degree.
    return glm::all(glm::epsilonEqual(a.translation, b.translation, 1e-5f)) &&
           glm::all(glm::epsilonEqual(a.scale, b.scale, 1e-5f)) && std::fabs(glm::dot(a.rotation, b.rotation)) > 0.99999f;
}

TEST(AnimationPoseTest, StatesSharePosesByMeaningAndUnknownOnesStandStill) {
    struct Case {
        const char* state;
        const char* posedLike;
    };
    for (const Case c : {Case{"Run", "Move"}, Case{"Walk", "Move"}, Case{"Chase", "Move"}, Case{"Wander", "Move"},
                         Case{"Die", "Death"}}) {
        // Two different motions could agree at one moment, so each pair is compared at three.
        for (const float t : {0.1f, 0.3f, 0.8f})
            EXPECT_TRUE(SamePose(AnimationPose::ForState(Animator::StringToHash(c.state), t),
                                 AnimationPose::ForState(Animator::StringToHash(c.posedLike), t)))
                << c.state << " at " << t;
    }
    for (const char* state : {"Idle", "Move", "Attack", "Death", "Dance"})
        EXPECT_FALSE(AnimationPose::ForState(Animator::StringToHash(state), 0.3f).IsIdentity()) << state;
    // The lower-case "idle" gives no pose while "Idle" above does, so the spelling of a state must
    // match by case. A state without a pose gives identity, not an error.
    for (const char* state : {"Appear", "idle", ""})
        EXPECT_TRUE(AnimationPose::ForState(Animator::StringToHash(state), 0.3f).IsIdentity()) << state;
}

TEST(AnimationPoseTest, DeathEndsLyingOnTheBackAndDanceLeavesTheGround) {
    const AnimationPose lying = AnimationPose::ForState(Animator::StringToHash("Death"), 1.0f);
    // Turning the figure's up axis by the pose shows where the head points: y near 0 means level,
    // and z near -1 means backwards for a figure facing +z.
    const glm::vec3 up = lying.rotation * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.y, 0, 1e-4f) << "flat";
    EXPECT_LT(up.z, -0.99f) << "fallen backwards, head away from where it faced";
    EXPECT_GT(AnimationPose::ForState(Animator::StringToHash("Dance"), 0.25f).translation.y, 0.2f);
    // a recoil is over when its clip is: a held Attack pose is the standing one
    EXPECT_TRUE(SamePose(AnimationPose::ForState(Animator::StringToHash("Attack"), 1.0f), AnimationPose{}));
}

TEST(AnimationPoseTest, ABlendRunsFromThePreviousPoseToTheCurrentOne) {
    // The two ends differ in height and in rotation, so the blend has to mix both parts to pass.
    const AnimationPose from = AnimationPose::ForState(Animator::StringToHash("Dance"), 0.25f);
    const AnimationPose to = AnimationPose::ForState(Animator::StringToHash("Death"), 1.0f);
    EXPECT_TRUE(SamePose(AnimationPose::Blend(from, to, 0), from));
    EXPECT_TRUE(SamePose(AnimationPose::Blend(from, to, 1), to));
    const AnimationPose half = AnimationPose::Blend(from, to, 0.5f);
    EXPECT_NEAR(half.translation.y, 0.5f * (from.translation.y + to.translation.y), 1e-5f);
    // The turn is measured from the starting pose: if the whole turn were 80 degrees, the half-way
    // pose would have to be 40 from it.
    EXPECT_NEAR(glm::degrees(glm::angle(half.rotation * glm::inverse(from.rotation))),
                0.5f * glm::degrees(glm::angle(to.rotation * glm::inverse(from.rotation))), 0.01f);
}

// The w of 1 makes the matrix's translation count; directions need a w of 0 instead, as for
// rifleUp below.
glm::vec3 Apply(const glm::mat4& matrix, glm::vec3 point) { return glm::vec3(matrix * glm::vec4(point, 1)); }

class HeldPoseTest : public enginetest::EngineFixture {
protected:
    HeldPoseTest() {
        // EXPECT is used because gtest's ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(controller.states.Add({"Idle", 1.0f, true}));
        EXPECT_TRUE(controller.states.Add({"Death", 0.5f, false}));
        EXPECT_TRUE(controller.states.Add({"Dance", 1.0f, true}));
    }

    // An object carrying an animator (added while inactive, so it reads its controller).
    engine::SceneObject* MakeAnimated(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = Make(name, parent);
        object->SetActive(false);
        object->AddComponent<Animator>()->controller = &controller;
        object->SetActive(true);
        return object;
    }

    // Animators hold this object's address, so every figure in a test plays the same set of
    // states.
    engine::AnimatorController controller;
};

TEST_F(HeldPoseTest, AHeldRifleFallsWithItsDyingHolder) {
    engine::SceneObject* soldier = MakeAnimated("Soldier");
    soldier->Node().SetPosition({3, 0, 20});
    // The hand has no animator of its own, so the soldier's pose has to reach the rifle through a
    // node that only places things.
    engine::SceneObject* hand = Make("Hand", soldier);
    hand->Node().SetLocalPosition({0.25f, 1, 0.2f});
    engine::SceneObject* rifle = Make("Rifle", hand);
    rifle->Node().SetLocalPosition({0, 0, 0.3f});
    Frames(1);

    soldier->GetComponent<Animator>()->Play("Death");
    // Death lasts 0.5, so a whole second runs past its end and leaves the final lying pose held.
    Step(1.0f);
    const AnimationPose lying = AnimationPose::Of(*soldier->GetComponent<Animator>());
    // With an identity pose the expected point would equal the unposed one, and the comparison
    // below would prove nothing.
    ASSERT_FALSE(lying.IsIdentity());

    const glm::mat4 rifleWorld = AnimationPose::PosedWorldMatrix(rifle->Node());
    // The rifle's own origin is the point followed. Hand and rifle are not turned, so their
    // offsets simply add: z is 0.2 + 0.3 = 0.5 in the soldier's space.
    const glm::vec3 tip = Apply(rifleWorld, {0, 0, 0});
    // where the rifle is in the soldier's own space, turned by the soldier's pose
    const glm::vec3 expected = Apply(AnimationPose::WorldMatrix(soldier->Node()) * lying.Matrix(), {0.25f, 1, 0.5f});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(tip, expected, 1e-4f))) << tip.x << " " << tip.y << " " << tip.z;
    // Falling onto the back turns the 0.5 forward offset into height, so the rifle ends at about
    // 0.5 instead of the 1 it is held at.
    EXPECT_LT(tip.y, 0.6f) << "down near the ground with its holder, not standing at hand height";
    const glm::vec3 rifleUp = glm::normalize(glm::vec3(rifleWorld * glm::vec4(0, 1, 0, 0)));
    EXPECT_NEAR(rifleUp.y, 0, 1e-3f) << "lying flat like its holder";

    // the holder itself is posed exactly as before: its own pose about its origin
    const glm::mat4 soldierWorld = AnimationPose::PosedWorldMatrix(soldier->Node());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(Apply(soldierWorld, {0, 1, 0}),
                                           Apply(AnimationPose::WorldMatrix(soldier->Node()) * lying.Matrix(), {0, 1, 0}),
                                           1e-5f)));

    // a disabled animator poses neither the holder nor what it holds
    soldier->GetComponent<Animator>()->SetEnabled(false);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(Apply(AnimationPose::PosedWorldMatrix(rifle->Node()), {0, 0, 0}),
                                           rifle->Node().Position(), 1e-5f)));
}

TEST_F(HeldPoseTest, PosesOfNestedHoldersCompose) {
    // a dancer carrying a figure on its shoulder that dies there: the figure falls about its own
    // feet and the whole fallen figure hops and turns with the dancer
    engine::SceneObject* dancer = MakeAnimated("Dancer");
    engine::SceneObject* rider = MakeAnimated("Rider", dancer);
    rider->Node().SetLocalPosition({0, 2, 0});
    engine::SceneObject* flag = Make("Flag", rider);
    flag->Node().SetLocalPosition({0, 1, 0});
    Frames(1);
    dancer->GetComponent<Animator>()->Play("Dance");
    rider->GetComponent<Animator>()->Play("Death");
    // 0.6 is past the end of Death but inside the one-second Dance, so the rider is lying while
    // the dancer is still moving.
    Step(0.6f);

    const glm::mat4 dance = AnimationPose::Of(*dancer->GetComponent<Animator>()).Matrix();
    const glm::mat4 fall = AnimationPose::Of(*rider->GetComponent<Animator>()).Matrix();
    const glm::mat4 riderPlacement = glm::translate(glm::mat4(1), glm::vec3(0, 2, 0));
    // Read from the right: the point falls about the rider's feet, is lifted by 2 onto the dancer,
    // then moves with the dance. The dancer was never moved from the origin, so its own placement
    // is left out.
    const glm::vec3 expected = Apply(dance * riderPlacement * fall, {0, 1, 0});
    const glm::vec3 drawn = Apply(AnimationPose::PosedWorldMatrix(flag->Node()), {0, 0, 0});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(drawn, expected, 1e-4f))) << drawn.x << " " << drawn.y << " " << drawn.z;
    // Unposed, the flag stands at height 2 + 1 = 3; the distance shows that the poses really moved
    // it.
    EXPECT_GT(glm::distance(drawn, flag->Node().Position()), 0.5f);
}

}  // namespace
