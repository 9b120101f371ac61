/*
 * Checks the camera shake at three levels: the SmoothNoise function, a bare CameraNoise advanced
 * by hand, and a CameraNoise beside a VirtualCamera whose shake the brain adds to the real camera.
 * Advance() moves the noise along by a time step, and PositionOffset() and RotationOffset() give
 * the result for that moment. The noise has no simple expected values, so the tests measure
 * extents, paths and largest steps and hold them against limits.
 */
#include "engine/camera/CameraNoise.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/SmoothNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Rotation.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// The shared noise belongs to no scene object, so no frame touches it and it moves only when Run()
// advances it. The constructor leaves frequencyGain alone; a test that needs one sets it.
class CameraNoiseTest : public enginetest::EngineFixture {
protected:
    CameraNoiseTest() {
        noise.positionAmplitude = {0.2f, 0.1f, 0.05f};
        noise.rotationAmplitude = {2, 1, 0.5f};
        noise.amplitudeGain = 1.5f;
        noise.frequency = 10;
    }

    // Largest offset per axis over `seconds` of 60 Hz frames.
    struct Extent {
        // Start at zero and only grow, so an offset that never moves leaves exactly zero.
        glm::vec3 position{0}, rotation{0};
    };
    // Takes the noise by reference and leaves it where the run ended, so a second run goes on from
    // there. Five seconds make 300 frames.
    Extent Run(CameraNoise& n, float seconds) {
        Extent most;
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            n.Advance(1 / 60.0f);
            most.position = glm::max(most.position, glm::abs(n.PositionOffset()));
            most.rotation = glm::max(most.rotation, glm::abs(n.RotationOffset()));
        }
        return most;
    }

    CameraNoise noise;
};

// Two-sided on purpose: the upper bound alone would also pass for noise that stands still, so each
// axis must reach at least the given share of its bound.
void ExpectWithin(const glm::vec3& extent, const glm::vec3& bound, float minimumShare) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(extent[axis], bound[axis] + 1e-6f) << "axis " << axis;
        EXPECT_GE(extent[axis], bound[axis] * minimumShare) << "axis " << axis << " hardly moves";
    }
}

TEST_F(CameraNoiseTest, GainZeroIsPerfectlyStill) {
    noise.frequencyGain = 0;
    const Extent still = Run(noise, 5);
    EXPECT_EQ(still.position, glm::vec3(0));
    EXPECT_EQ(still.rotation, glm::vec3(0));

    // Ending a shake stills it at once, wherever the noise had got to.
    noise.frequencyGain = 2;
    Run(noise, 1.3f);
    // Makes sure the shake was off centre at this point, or the zero checks below would prove
    // nothing.
    ASSERT_NE(noise.PositionOffset(), glm::vec3(0));
    // No Advance() follows, so the offsets must follow the gain itself and not wait for the next
    // frame.
    noise.frequencyGain = 0;
    EXPECT_EQ(noise.PositionOffset(), glm::vec3(0));
    EXPECT_EQ(noise.RotationOffset(), glm::vec3(0));
}

TEST_F(CameraNoiseTest, ShakeStaysWithinTheAmplitudeTimesItsGain) {
    struct Case {
        float frequencyGain;
        float scale;  // of amplitude * amplitudeGain
    };
    // Below 1 the gain also shrinks the shake, by half at 0.5. Above 1 it makes the shake no
    // larger.
    const Case cases[] = {{2.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequencyGain);
        // A new object for each case, so that each starts from the same phase.
        CameraNoise shaking;
        shaking.positionAmplitude = noise.positionAmplitude;
        shaking.rotationAmplitude = noise.rotationAmplitude;
        shaking.amplitudeGain = noise.amplitudeGain;
        shaking.frequencyGain = c.frequencyGain;
        const Extent most = Run(shaking, 20);
        // At gain 0.5 this is 1.5 * 0.5 = 0.75. The x position may then reach 0.2 * 0.75 = 0.15
        // and must reach 0.4 of that, 0.06.
        const float bound = noise.amplitudeGain * c.scale;
        ExpectWithin(most.position, noise.positionAmplitude * bound, 0.4f);
        ExpectWithin(most.rotation, noise.rotationAmplitude * bound, 0.4f);
    }
}

TEST_F(CameraNoiseTest, AHigherGainShakesFasterAndSeedsShakeDifferently) {
    CameraNoise slow, fast, other;
    for (CameraNoise* n : {&slow, &fast, &other}) n->positionAmplitude = {1, 1, 1};
    slow.frequencyGain = 1;
    fast.frequencyGain = 3;
    other.frequencyGain = 1;
    // The seed is the one setting in which this one differs from the slow noise, so any gap
    // between them comes from it.
    other.seed = 7;
    // Per-frame movement, summed: the faster one travels further.
    float slowPath = 0, fastPath = 0, seedGap = 0;
    for (int frame = 0; frame < 600; ++frame) {
        // Read before advancing, so that the difference is this frame's movement.
        const glm::vec3 s0 = slow.PositionOffset(), f0 = fast.PositionOffset();
        slow.Advance(1 / 60.0f);
        fast.Advance(1 / 60.0f);
        other.Advance(1 / 60.0f);
        slowPath += glm::length(slow.PositionOffset() - s0);
        fastPath += glm::length(fast.PositionOffset() - f0);
        seedGap = std::max(seedGap, glm::length(slow.PositionOffset() - other.PositionOffset()));
    }
    // Three times the gain, but only one and a half times the path is asked for, since a sampled
    // path does not grow in exact proportion.
    EXPECT_GT(fastPath, slowPath * 1.5f);
    EXPECT_GT(seedGap, 0.2f);
}

TEST_F(CameraNoiseTest, ShakesTheBrainOutputOnRealTimeWithoutMovingTheVirtualCamera) {
    SceneObject* cameraObject = Make("Main Camera");
    auto* brain = cameraObject->AddComponent<CameraBrain>();
    SceneObject* view = Make("Game");
    view->Node().SetPosition({0, 5, -5});
    view->AddComponent<VirtualCamera>();
    auto* shake = view->AddComponent<CameraNoise>();
    shake->positionAmplitude = {0.3f, 0.3f, 0.3f};
    shake->rotationAmplitude = {3, 3, 3};
    // The view becomes live and the brain settles on it while the gain is still at its default.
    Frames(3);
    EXPECT_EQ(cameraObject->Node().Position(), glm::vec3(0, 5, -5)) << "gain 0: exactly on the framing";
    EXPECT_EQ(brain->Output().rotation, glm::quat(1, 0, 0, 0));

    World().Clock().SetTimeScale(0);  // a paused game still shakes
    shake->frequencyGain = 2;
    float moved = 0, turned = 0;
    glm::vec3 last = cameraObject->Node().Position();
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        const glm::vec3 now = cameraObject->Node().Position();
        moved = std::max(moved, glm::length(now - last));
        turned = std::max(turned, AngleBetween(cameraObject->Node().Rotation(), glm::quat(1, 0, 0, 0)));
        // Each axis may be off by 0.3 at most, so the offset is no longer than the diagonal
        // sqrt(3) * 0.3, about 0.52.
        EXPECT_LE(glm::length(now - glm::vec3(0, 5, -5)), std::sqrt(3.0f) * 0.3f + 1e-5f);
        last = now;
    }
    EXPECT_GT(moved, 0.01f);
    EXPECT_GT(turned, 0.5f);
    EXPECT_EQ(view->Node().Position(), glm::vec3(0, 5, -5)) << "noise is on top of the framing, not in it";

    shake->frequencyGain = 0;
    Frames(1);
    EXPECT_EQ(cameraObject->Node().Position(), glm::vec3(0, 5, -5));
}

TEST(SmoothNoiseTest, IsBoundedContinuousAndZeroOnWholeNumbers) {
    for (uint32_t seed : {0u, 1u, 99u}) {
        float previous = SmoothNoise(-50, seed);
        float lowest = 0, highest = 0;
        for (int i = 1; i <= 100000; ++i) {
            // Worked out from i and not summed up, so rounding errors do not pile up. The 100000
            // steps of 0.001 cover -50 to 50.
            const double x = -50 + i * 0.001;
            const float value = SmoothNoise(x, seed);
            // ASSERT stops at the first bad sample; EXPECT could print many thousands of failures.
            ASSERT_LE(std::fabs(value), 1.0f);
            ASSERT_LT(std::fabs(value - previous), 0.01f) << "jump at " << x;
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            previous = value;
        }
        // Guards against a function that meets the limits by hardly moving at all.
        EXPECT_LT(lowest, -0.4f);
        EXPECT_GT(highest, 0.4f);
        for (int whole = -3; whole <= 3; ++whole) EXPECT_EQ(SmoothNoise(whole, seed), 0.0f);
    }
    EXPECT_NE(SmoothNoise(0.5, 1), SmoothNoise(0.5, 2));
}

// A shake's frequency gain from content makes the phase as large as the designer asks.
TEST(SmoothNoiseTest, PhasesBeyondTheIntegerRangeStayBounded) {
    // 9.3e18 lies just beyond the largest signed 64-bit integer, about 9.22e18, where converting a
    // double to that type is undefined.
    for (double x : {1e30, -1e30, 9.3e18, std::numeric_limits<double>::infinity()}) {
        const float value = SmoothNoise(x, 7);
        // Also fails for a NaN, since a comparison with NaN is false.
        EXPECT_LE(std::fabs(value), 1.0f) << x;
    }
}

}  // namespace
}  // namespace engine
