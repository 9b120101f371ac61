// A trap's spin: how far it has turned after a time for its speed, loop length and starting
// pose (each loop carries on from the last), and exactly one spin after it comes back into play.
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Rotation.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/track/TrapRotationAnimation.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using engine::SceneObject;

class TrapRotationAnimationTest : public enginetest::EngineFixture {
protected:
    SceneObject* Trap(float speedRotate, float duration, const glm::vec3& startDegrees = glm::vec3(0)) {
        SceneObject* trap = Make("Trap");
        trap->SetActive(false);  // fields first, as content sets them
        trap->Node().SetRotation(engine::QuaternionFromEuler(startDegrees));
        auto* spin = trap->AddComponent<game::TrapRotationAnimation>();
        spin->speedRotate = speedRotate;
        spin->duration = duration;
        trap->SetActive(true);
        return trap;
    }
    static void ExpectPose(const SceneObject& trap, const glm::vec3& degrees) {
        EXPECT_LT(engine::AngleBetween(trap.Node().Rotation(), engine::QuaternionFromEuler(degrees)), 0.5f)
            << "Euler now (" << engine::EulerFromQuaternion(trap.Node().Rotation()).x << ", "
            << engine::EulerFromQuaternion(trap.Node().Rotation()).y << ", "
            << engine::EulerFromQuaternion(trap.Node().Rotation()).z << ")";
    }
};

TEST_F(TrapRotationAnimationTest, TurnsAboutTheVerticalAtItsSpeedLoopAfterLoop) {
    struct Case {
        const char* name;
        float speedRotate;
        float duration;
        glm::vec3 start;
        float after;
        glm::vec3 pose;
    };
    const Case cases[] = {
        {"a turn a second, a quarter in", 1, 1, {0, 0, 0}, 0.25f, {0, 90, 0}},
        {"a turn a second, in the third loop", 1, 1, {0, 0, 0}, 2.25f, {0, 90, 0}},
        {"two turns a second", 2, 1, {0, 0, 0}, 0.2f, {0, 144, 0}},
        {"two turns a second, a quarter in", 2, 1, {0, 0, 0}, 0.25f, {0, 180, 0}},
        {"a turn in two seconds", 1, 2, {0, 0, 0}, 0.5f, {0, 90, 0}},
        // From 90 to 360 in the first loop, then on from there (not back to 90): 270 a loop.
        {"starting at a heading of 90, half into the second loop", 1, 1, {0, 90, 0}, 1.5f, {0, 135, 0}},
        {"starting at a heading of 90, a third loop done", 1, 1, {0, 90, 0}, 3, {0, 90 + 3 * 270, 0}},
        // A tilt is gone at the end of the first loop and comes back the other way after that.
        {"starting tilted, one loop done", 1, 1, {20, 0, 0}, 1, {0, 0, 0}},
        {"starting tilted, two loops done", 1, 1, {20, 0, 0}, 2, {-20, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* trap = Trap(c.speedRotate, c.duration, c.start);
        Step(c.after);
        ExpectPose(*trap, c.pose);
        engine::Destroy(*trap);
        Frames(1);
    }
}

TEST_F(TrapRotationAnimationTest, StopsWhileOutOfPlayAndSpinsOnceAgainWhenBack) {
    SceneObject* trap = Trap(1, 1);
    Step(0.25f);
    ExpectPose(*trap, {0, 90, 0});

    trap->SetActive(false);
    EXPECT_FALSE(engine::Tween::IsTweening(trap->Node()));
    Step(0.25f);
    ExpectPose(*trap, {0, 90, 0});

    for (int comeBack = 0; comeBack < 3; ++comeBack) {
        trap->SetActive(false);
        trap->SetActive(true);
    }
    Step(0.25f);
    ExpectPose(*trap, {0, 90 + 67.5f, 0});  // the new loop runs 90 -> 360: 270 a second
    EXPECT_EQ(engine::Tween::Kill(trap->Node()), 1) << "one spin, not one per activation";
}

}  // namespace
}  // namespace gametest
