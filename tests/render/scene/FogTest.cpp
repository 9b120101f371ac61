// Distance fog on shapes far longer than the view: a track's ground is one plane the length of
// the level, and the camera stands over its middle.
#include <gtest/gtest.h>

#include "tests/render/scene/SceneRenderFixture.h"

namespace {

using namespace engine;
using rendertest::Dominant;

class FogTest : public rendertest::SceneRenderFixture {};

int ColourDistance(glm::u8vec4 a, glm::u8vec4 b) {
    return std::abs(int(a.r) - int(b.r)) + std::abs(int(a.g) - int(b.g)) + std::abs(int(a.b) - int(b.b));
}

TEST_F(FogTest, ALongGroundKeepsItsColourNearTheCameraAndFadesOnlyFarAway) {
    ASSERT_TRUE(Open());
    // the chase view over the middle of a 600-unit track: every corner of the ground is far off
    const Camera& camera = MakeCamera({0, 13, 289}, {0, 0, 307});
    ShapeView& ground = MakeShape("Ground", ShapeKind::Plane, {0, 0, 300}, {20, 1, 600}, kGrass);
    ground.groundShadow = false;
    Frames(1);
    const PixelImage longImage = Draw();
    SaveForLooking(longImage, "fog-long-ground");

    // the same ground cut short around the camera, its corners near: the colour to hold
    ground.Node().SetPosition({0, 0, 310});
    ground.parts[0].size = {20, 1, 60};
    Frames(1);
    const PixelImage shortImage = Draw();

    for (const float z : {298.0f, 305.0f, 315.0f}) {
        SCOPED_TRACE(z);
        const glm::ivec2 at = PixelOf(camera, {0, 0, z}, longImage);
        ASSERT_TRUE(at.x >= 0 && at.x < longImage.width && at.y >= 0 && at.y < longImage.height);
        const glm::u8vec4 drawn = longImage.At(at.x, at.y);
        EXPECT_TRUE(Dominant(drawn, 1, 30)) << "grass, not washed out to the sky's colour";
        EXPECT_LE(ColourDistance(drawn, shortImage.At(at.x, at.y)), 12) << "as if the ground ended nearby";
    }
    // far down the track the ground does fade towards the sky
    const glm::ivec2 far = PixelOf(camera, {0, 0, 380}, longImage);
    ASSERT_TRUE(far.y >= 0 && far.y < longImage.height) << "the far point is in view";
    const glm::ivec2 near = PixelOf(camera, {0, 0, 305}, longImage);
    const glm::u8vec4 sky(glm::vec4(kSky, 1) * 255.0f);
    EXPECT_LT(ColourDistance(longImage.At(far.x, far.y), sky) + 40, ColourDistance(longImage.At(near.x, near.y), sky));
}

}  // namespace
