// Which states pose a figure, and how a cross-fade mixes two poses (no GL needed).
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/render/AnimationPose.h"

namespace {

using engine::AnimationPose;
using engine::Animator;

bool SamePose(const AnimationPose& a, const AnimationPose& b) {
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
        for (const float t : {0.1f, 0.3f, 0.8f})
            EXPECT_TRUE(SamePose(AnimationPose::ForState(Animator::StringToHash(c.state), t),
                                 AnimationPose::ForState(Animator::StringToHash(c.posedLike), t)))
                << c.state << " at " << t;
    }
    for (const char* state : {"Idle", "Move", "Attack", "Death", "Dance"})
        EXPECT_FALSE(AnimationPose::ForState(Animator::StringToHash(state), 0.3f).IsIdentity()) << state;
    for (const char* state : {"Appear", "idle", ""})
        EXPECT_TRUE(AnimationPose::ForState(Animator::StringToHash(state), 0.3f).IsIdentity()) << state;
}

TEST(AnimationPoseTest, DeathEndsLyingOnTheBackAndDanceLeavesTheGround) {
    const AnimationPose lying = AnimationPose::ForState(Animator::StringToHash("Death"), 1.0f);
    const glm::vec3 up = lying.rotation * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.y, 0, 1e-4f) << "flat";
    EXPECT_LT(up.z, -0.99f) << "fallen backwards, head away from where it faced";
    EXPECT_GT(AnimationPose::ForState(Animator::StringToHash("Dance"), 0.25f).translation.y, 0.2f);
    // a recoil is over when its clip is: a held Attack pose is the standing one
    EXPECT_TRUE(SamePose(AnimationPose::ForState(Animator::StringToHash("Attack"), 1.0f), AnimationPose{}));
}

TEST(AnimationPoseTest, ABlendRunsFromThePreviousPoseToTheCurrentOne) {
    const AnimationPose from = AnimationPose::ForState(Animator::StringToHash("Dance"), 0.25f);
    const AnimationPose to = AnimationPose::ForState(Animator::StringToHash("Death"), 1.0f);
    EXPECT_TRUE(SamePose(AnimationPose::Blend(from, to, 0), from));
    EXPECT_TRUE(SamePose(AnimationPose::Blend(from, to, 1), to));
    const AnimationPose half = AnimationPose::Blend(from, to, 0.5f);
    EXPECT_NEAR(half.translation.y, 0.5f * (from.translation.y + to.translation.y), 1e-5f);
    EXPECT_NEAR(glm::degrees(glm::angle(half.rotation * glm::inverse(from.rotation))),
                0.5f * glm::degrees(glm::angle(to.rotation * glm::inverse(from.rotation))), 0.01f);
}

}  // namespace
