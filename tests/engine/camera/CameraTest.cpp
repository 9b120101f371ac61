/*
 * Checks a Camera's conversions between world, viewport and screen against points worked out by
 * hand, against each other and against the view and projection matrices. Viewport coordinates run
 * from 0 to 1 across the view, screen coordinates are pixels, and in both z is the distance ahead
 * of the camera. The screen size lives in CameraSystem and not in the camera, so tests change it
 * there and the aspect follows. The last test covers how Camera::Main() chooses among tagged and
 * untagged cameras.
 */
#include "engine/camera/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/camera/CameraSystem.h"
#include "engine/core/Rotation.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public enginetest::EngineFixture {
protected:
    // Leaves the object untagged, so a test that wants a main camera by tag has to set the tag
    // itself.
    Camera& MakeCamera(const char* name = "Camera") {
        Camera* camera = Make(name)->AddComponent<Camera>();
        return *camera;
    }
};

TEST_F(CameraTest, KnownPointsLandWhereThePinholeSaysOnTheScreen) {
    CameraSystem::Current().SetScreenSize({1000, 2000});
    Camera& camera = MakeCamera();
    // The angle is vertical: half the height at distance 10 is 10 * tan(45 degrees) = 10, and the
    // aspect of 0.5 makes half the width 5.
    camera.fieldOfView = 90;  // at 10 units ahead the view is 20 high and 10 wide
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // For (2.5, 5, 20) the view is 40 high and 20 wide: 0.5 + 2.5 / 20 = 0.625 of 1000 pixels is
    // 625, and 0.5 + 5 / 40 = 0.625 of 2000 is 1250. Pixel (0, 0) is the bottom left corner, with
    // y going up.
    const Case cases[] = {
        {{0, 0, 10}, {500, 1000, 10}},   {{0, 10, 10}, {500, 2000, 10}}, {{5, 0, 10}, {1000, 1000, 10}},
        {{-5, -10, 10}, {0, 0, 10}},     {{2.5f, 5, 20}, {625, 1250, 20}},
        // Behind the camera: the depth says so.
        {{0, 0, -4}, {500, 1000, -4}},
    };
    for (const Case& c : cases) ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-2f);

    // Moved and turned: a camera above and behind the origin, looking at it.
    camera.Node().SetPosition({3, 10, -10});
    camera.Node().LookAt({3, 0, 0});
    // The target is 10 below and 10 ahead, so its depth is sqrt(100 + 100).
    ExpectNear(camera.WorldToScreenPoint({3, 0, 0}), {500, 1000, std::sqrt(200.0f)}, 1e-3f);
    const glm::vec3 right = camera.WorldToViewportPoint({4, 0, 0});
    EXPECT_GT(right.x, 0.5f) << "+x in the world is to the right on the screen";
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);
}

TEST_F(CameraTest, ConversionsRoundTrip) {
    Camera& camera = MakeCamera();
    camera.fieldOfView = 55;
    camera.Node().SetPosition({-2, 7, 4});
    camera.Node().SetRotation(QuaternionFromEuler({30, -40, 10}));
    ASSERT_EQ(camera.ScreenSize(), glm::vec2(1080, 1920));  // the default portrait screen

    // Takes in two opposite corners, a point outside the view and several depths. None has z = 0,
    // where the whole viewport shrinks to one point and cannot be converted back.
    const glm::vec3 viewports[] = {{0.5f, 0.5f, 0.3f}, {0, 0, 1}, {1, 1, 50}, {0.25f, 0.9f, 7}, {-0.2f, 1.3f, 12}};
    for (const glm::vec3& viewport : viewports) {
        const glm::vec3 world = camera.ViewportToWorldPoint(viewport);
        ExpectNear(camera.WorldToViewportPoint(world), viewport, 1e-4f, "viewport -> world -> viewport");
        // Depth is measured along forward and not as the straight distance, so points with equal z
        // lie on a plane facing the camera.
        EXPECT_NEAR(glm::dot(world - camera.Node().Position(), camera.Node().Forward()), viewport.z, 1e-4f)
            << "z is the distance along the camera's forward";
        const glm::vec3 screen = camera.ViewportToScreenPoint(viewport);
        ExpectNear(camera.ScreenToViewportPoint(screen), viewport, 1e-5f);
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);
        // Looser than the viewport checks, because the same relative error is multiplied by up to
        // some 2000 pixels.
        ExpectNear(camera.WorldToScreenPoint(world), screen, 0.05f);
    }
    // 540 / 1080 = 0.5 and 480 / 1920 = 0.25; the depth passes through unchanged.
    ExpectNear(camera.ScreenToViewportPoint({540, 480, 0.3f}), {0.5f, 0.25f, 0.3f}, 1e-6f);
}

TEST_F(CameraTest, MatricesProjectLikeTheConversions) {
    Camera& camera = MakeCamera();
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 200;
    camera.Node().SetPosition({1, 4, -6});
    camera.Node().SetRotation(QuaternionFromEuler({20, 15, 0}));
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();

    const glm::vec3 points[] = {{0, 0, 0}, {3, 1, 8}, {-4, 6, 20}, {1, 4, 30}};
    for (const glm::vec3& point : points) {
        const glm::vec4 eye = camera.ViewMatrix() * glm::vec4(point, 1);
        const glm::vec3 viewport = camera.WorldToViewportPoint(point);
        EXPECT_NEAR(eye.z, -viewport.z, 1e-4f) << "the view matrix sends forward to -z";
        const glm::vec4 clip = viewProjection * glm::vec4(point, 1);
        // The perspective divide gives -1 to 1 across the view, which the next lines shift to the
        // viewport's 0 to 1.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        EXPECT_NEAR((ndc.x + 1) / 2, viewport.x, 1e-4f);
        EXPECT_NEAR((ndc.y + 1) / 2, viewport.y, 1e-4f);
    }
    // Depth runs from -1 at the near plane to +1 at the far plane.
    auto depth = [&](float distance) {
        // Uses a point away from the middle of the view, since depth should depend on the distance
        // ahead alone.
        const glm::vec4 clip = viewProjection * glm::vec4(camera.ViewportToWorldPoint({0.3f, 0.6f, distance}), 1);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depth(0.5f), -1, 1e-4f);
    EXPECT_NEAR(depth(200), 1, 1e-3f);
}

TEST_F(CameraTest, ScreenSizeDrivesAspectAndPixels) {
    Camera& camera = MakeCamera();
    const glm::vec3 point{1, 1, 5};
    const glm::vec3 before = camera.WorldToViewportPoint(point);
    // Half of the default 1080 x 1920 in both directions, so the aspect stays 0.5625 and only the
    // pixel positions change.
    CameraSystem::Current().SetScreenSize({540, 960});
    EXPECT_FLOAT_EQ(camera.Aspect(), 540.0f / 960.0f);
    ExpectNear(camera.WorldToViewportPoint(point), before, 1e-6f, "same aspect, same viewport point");
    ExpectNear(camera.WorldToScreenPoint(point), {before.x * 540, before.y * 960, 5}, 1e-3f);
    CameraSystem::Current().SetScreenSize({1920, 1080});
    // The vertical angle is fixed, so a wider screen adds room at the sides and the same point
    // moves closer to the middle.
    EXPECT_LT(std::fabs(camera.WorldToViewportPoint(point).x - 0.5f), std::fabs(before.x - 0.5f))
        << "a wider screen shows more to the sides";
}

TEST_F(CameraTest, MainIsTheFirstActiveTaggedCameraElseTheFirstActive) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& plain = MakeCamera("Plain");
    EXPECT_EQ(Camera::Main(), &plain);
    Camera& tagged = MakeCamera("Tagged");
    tagged.Owner().SetTag("MainCamera");
    // Switching off and on makes the tagged camera the latest activated, and it must still win
    // over the plain one that was active before it.
    tagged.Owner().SetActive(false);
    tagged.Owner().SetActive(true);
    EXPECT_EQ(Camera::Main(), &tagged);
    Camera& later = MakeCamera("LaterTagged");
    later.Owner().SetTag("MainCamera");
    // Among tagged cameras the earlier activated one keeps its place; a newcomer does not take
    // over.
    EXPECT_EQ(Camera::Main(), &tagged);

    tagged.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), &later);
    // Disabling the component counts like switching off its object. With no tagged camera left,
    // the untagged one is used again.
    later.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &plain);
    Destroy(plain.Owner());
    Frames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
