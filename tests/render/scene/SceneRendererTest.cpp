// The 3D view from pixels: where the camera puts the ground, shapes in their places and
// colours and lit, inactive objects missing, parts batched into few draws, animation poses,
// particle bursts, and the letterbox around the portrait game area.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "tests/render/scene/SceneRenderFixture.h"

namespace {

using namespace engine;
using rendertest::Dominant;
using rendertest::FindPixels;
using rendertest::Near;

// Builds small scenes, draws them with the real renderer and judges the result from the pixels
// read back and the renderer's counters. Each test opens the window first, then creates its
// objects, runs frames or steps the clock, and draws last, because the image and the counters
// describe the most recent draw. Expected places come from projecting world points through the
// same camera. Colours are mostly matched by which channel leads or by loose limits, since
// lighting changes their brightness.
class SceneRendererTest : public rendertest::SceneRenderFixture {};

TEST_F(SceneRendererTest, TheGroundIsWhereTheCameraPutsItUnderTheSky) {
    ASSERT_TRUE(Open());
    const Camera& camera = MakeCamera({0, 8, -10}, {0, 0, 8});
    MakeGround();
    Frames(1);
    const PixelImage image = Draw();
    SaveForLooking(image, "ground");
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    // Checked after the draw, once the frame has gone through the window's game viewport.
    EXPECT_EQ(CameraSystem::Of(World()).ScreenSize(), glm::vec2(540, 960)) << "the camera is told the game viewport";
    EXPECT_EQ(InputSystem::Of(World()).ScreenSize(), glm::ivec2(540, 960));

    // Ground points across the plane show grass (lit, so only roughly its colour); beyond its
    // far edge, the sky.
    for (const glm::vec3 ground : {glm::vec3(0, 0, 0), glm::vec3(-5, 0, 10), glm::vec3(6, 0, 30)}) {
        const glm::ivec2 at = PixelOf(camera, ground, image);
        // Keeps the pixel read below inside the image, and fails clearly if the camera no longer
        // sees the point.
        ASSERT_TRUE(at.x >= 0 && at.x < image.width && at.y >= 0 && at.y < image.height) << ground.z;
        // Channel 1 is green. Unlit grass leads by 0.65 - 0.3 = 0.35, about 89 of 255, and a
        // margin of 30 leaves room for shading to narrow that.
        EXPECT_TRUE(Dominant(image.At(at.x, at.y), 1, 30)) << "grass expected at z " << ground.z;
    }
    // The ground is centred at z 20 and is 60 long, so it runs from -10 to 50. Image y grows
    // downwards, so subtracting 20 moves up into the sky.
    const glm::ivec2 farEdge = PixelOf(camera, {0, 0, 50}, image);
    EXPECT_TRUE(Near(image.At(farEdge.x, farEdge.y - 20), kSky, 3)) << "sky above the far edge";
    EXPECT_TRUE(Near(image.AtFraction(0.5f, 0.02f), kSky, 3));
}

TEST_F(SceneRendererTest, ShapesAreDrawnInTheirPlacesColoursAndLight) {
    ASSERT_TRUE(Open());
    const Camera& camera = MakeCamera({0, 6, -8}, {0, 0, 4});
    MakeGround();
    // Both shapes are 1.5 high with their centres at 0.75, so they rest on the ground, 2.5 to
    // either side of the middle.
    MakeShape("Red", ShapeKind::Box, {-2.5f, 0.75f, 4}, glm::vec3(1.5f), {0.9f, 0.1f, 0.1f});
    MakeShape("Blue", ShapeKind::Sphere, {2.5f, 0.75f, 4}, glm::vec3(1.5f), {0.1f, 0.2f, 0.95f});
    Frames(1);
    const PixelImage image = Draw();
    SaveForLooking(image, "red-left-of-blue");

    const auto red = FindPixels(image, [](glm::u8vec4 p) { return Dominant(p, 0); });
    // The sky is bluish too: its blue leads green by 0.15, about 38 of 255. A margin of 70 keeps
    // it out of the sphere's region.
    const auto blue = FindPixels(image, [](glm::u8vec4 p) { return Dominant(p, 2, 70); });
    ASSERT_GT(red.count, 500);
    ASSERT_GT(blue.count, 500);
    EXPECT_LT(red.Centre().x, blue.Centre().x);
    // each where the camera projects its centre, give or take the shape's size on screen
    for (const auto& [region, centre] : {std::pair{red, glm::vec3(-2.5f, 0.75f, 4)}, std::pair{blue, glm::vec3(2.5f, 0.75f, 4)}}) {
        const glm::vec2 expected(PixelOf(camera, centre, image));
        EXPECT_NEAR(region.Centre().x, expected.x, 25);
        EXPECT_NEAR(region.Centre().y, expected.y, 25);
    }

    // Lit, not flat: the sphere's lit side is much brighter than its shaded side, and the
    // box's top (facing the light) is brighter than its front.
    const auto blueShades = FindPixels(image, [](glm::u8vec4 p) { return Dominant(p, 2, 70) && p.b > 200; });
    // A flat sphere would have a single shade, so at least one of the bright and dark counts would
    // be 0.
    const auto blueDark = FindPixels(image, [](glm::u8vec4 p) { return Dominant(p, 2, 70) && p.b < 150; });
    EXPECT_GT(blueShades.count, 20);
    EXPECT_GT(blueDark.count, 20);
    // The box spans 0.75 each way from its centre, which puts its top at y 1.5 and the face
    // towards the camera at z 4 - 0.75 = 3.25.
    const glm::ivec2 top = PixelOf(camera, {-2.5f, 1.5f, 4}, image);
    const glm::ivec2 front = PixelOf(camera, {-2.5f, 0.4f, 3.25f}, image);
    // Three pixels further down the image is still on the top face, a little nearer the camera.
    EXPECT_GT(int(image.At(top.x, top.y + 3).r), int(image.At(front.x, front.y).r) + 15);

    // the sphere leaves a shadow blob: ground just beside it is darker than open ground
    const glm::ivec2 blob = PixelOf(camera, {3.35f, 0, 4}, image);
    const glm::ivec2 open = PixelOf(camera, {0, 0, 4}, image);
    EXPECT_LT(int(image.At(blob.x, blob.y).g), int(image.At(open.x, open.y).g) - 10);
}

TEST_F(SceneRendererTest, InactiveObjectsAreNotDrawnAndPartsShareOneDrawPerShape) {
    ASSERT_TRUE(Open());
    MakeCamera({0, 14, -6}, {0, 0, 10});
    MakeGround();
    std::vector<SceneObject*> soldiers;
    // Twenty to a row and ten rows: soldier 25 is in column 5 of row 1, at x -3 and z 3.5.
    for (int i = 0; i < 200; ++i) {
        ShapeView& view = MakeShape("Soldier", ShapeKind::Capsule, {float(i % 20) * 0.6f - 6, 0.5f, float(i / 20) * 1.5f + 2},
                                    {0.4f, 1, 0.4f}, {0.9f, 0.75f, 0.1f});
        // The head gives each soldier a second shape, so batching has to gather parts by shape
        // across objects and not object by object.
        ShapePart head;
        head.shape = ShapeKind::Sphere;
        head.offset = {0, 0.7f, 0};
        head.size = glm::vec3(0.35f);
        view.parts.push_back(head);
        soldiers.push_back(&view.Owner());
    }
    Frames(1);
    Draw();
    // plane, capsules, spheres, and one draw for every shadow blob
    EXPECT_EQ(renderer->Scene().DrawCallsLastFrame(), 4);
    // One plane, 200 capsules and 200 heads; shadow blobs are drawn but not counted as parts.
    EXPECT_EQ(renderer->Scene().PartsLastFrame(), 401);

    for (size_t i = 0; i < soldiers.size(); i += 2) soldiers[i]->SetActive(false);
    Frames(1);
    Draw();
    // Every other soldier is off, which leaves 100 with two parts each, plus the ground.
    EXPECT_EQ(renderer->Scene().PartsLastFrame(), 201);

    for (SceneObject* soldier : soldiers) soldier->SetActive(false);
    Frames(1);
    const PixelImage empty = Draw();
    // The limits fit the soldiers' yellow; grass has only 0.3 red and fails the first one.
    EXPECT_EQ(FindPixels(empty, [](glm::u8vec4 p) { return p.r > 150 && p.g > 120 && p.b < 80; }).count, 0);
    // MakeGround turns the plane's own shadow off, so without soldiers there is no blob draw
    // either.
    EXPECT_EQ(renderer->Scene().DrawCallsLastFrame(), 1) << "only the ground is left";
}

TEST_F(SceneRendererTest, AnAnimatorPosesTheFigureAndCrossFadesBlendThePoses) {
    ASSERT_TRUE(Open());
    // from the side, so falling over backwards lies the figure along the screen
    MakeCamera({10, 1.2f, 0}, {0, 1.2f, 0});
    AnimatorController controller;
    controller.SetPath("anim/Figure.json");
    ASSERT_TRUE(controller.states.Add({"Idle", 1.0f, true}));
    ASSERT_TRUE(controller.states.Add({"Death", 0.5f, false}));
    ShapeView& figure = MakeShape("Figure", ShapeKind::Capsule, {0, 0, 0}, {0.6f, 2, 0.6f}, {0.95f, 0.85f, 0.1f});
    // Raises the two-unit capsule by half its height, so its feet are at the object's origin, the
    // point the pose turns it about.
    figure.parts[0].offset = {0, 1, 0};
    // The animator is added while the object is inactive, so that its controller is set before it
    // starts.
    figure.Owner().SetActive(false);
    figure.Owner().AddComponent<Animator>()->controller = &controller;
    figure.Owner().SetActive(true);
    const auto yellow = [](glm::u8vec4 p) { return p.r > 120 && p.g > 100 && p.b < 60; };

    Frames(1);
    const auto standing = FindPixels(Draw(), yellow);
    // Without a figure of some size in view, the comparisons of extents below would mean little.
    ASSERT_GT(standing.count, 200);
    EXPECT_GT(standing.Extent().y, standing.Extent().x * 2) << "standing in Idle";

    Animator& animator = *figure.Owner().GetComponent<Animator>();
    animator.CrossFade("Death", 1.0f);  // over the Idle clip's whole second
    // Half of the one-second fade, so the picture below catches both poses mixed.
    Step(0.5f);
    ASSERT_TRUE(animator.IsInTransition());
    const auto halfway = FindPixels(Draw(), yellow);
    // That makes 1.5 seconds since the fade began, past the fade and past Death's own 0.5.
    Step(1.0f);
    ASSERT_FALSE(animator.IsInTransition());
    const PixelImage lyingImage = Draw();
    SaveForLooking(lyingImage, "death-pose");
    const auto lying = FindPixels(lyingImage, yellow);
    EXPECT_GT(lying.Extent().x, lying.Extent().y * 2) << "lying flat after Death";
    // half-way through the blend the figure leans: neither as tall nor as flat
    EXPECT_LT(halfway.Extent().y, standing.Extent().y - 20);
    EXPECT_GT(halfway.Extent().y, lying.Extent().y + 20);

    animator.Play("Idle");
    Frames(1);
    figure.Owner().GetComponent<Animator>()->SetEnabled(false);
    const auto unposed = FindPixels(Draw(), yellow);
    // (Idle one frame in breathes by a fraction of a pixel)
    EXPECT_NEAR(unposed.Extent().y, standing.Extent().y, 2) << "a disabled animator leaves the figure as built";
}

TEST_F(SceneRendererTest, ParticleBurstsShowWhileTheirParticlesLive) {
    ASSERT_TRUE(Open());
    MakeCamera({0, 4, -8}, {0, 1, 0});
    SceneObject* object = Make("Blast");
    object->Node().SetPosition({0, 1, 0});
    auto* effect = object->AddComponent<ParticleEffect>();
    effect->count = 40;
    effect->lifetime = 0.5f;
    effect->duration = 1;
    effect->size = 0.3f;
    effect->color = {1, 0, 1, 1};
    const auto magenta = [](glm::u8vec4 p) { return p.r > 120 && p.b > 120 && p.g < 90; };

    Frames(1);
    // The effect does not start by itself when its object becomes active.
    EXPECT_EQ(FindPixels(Draw(), magenta).count, 0) << "nothing before Play";
    effect->Play();
    // Half of the 0.5 lifetime, so all 40 particles are still alive for the counts below.
    Step(0.25f);
    const PixelImage burst = Draw();
    SaveForLooking(burst, "burst");
    const auto spread = FindPixels(burst, magenta);
    EXPECT_GT(spread.count, 200);
    EXPECT_GT(spread.Extent().x, 100) << "thrown outward, not a single dot";
    EXPECT_EQ(renderer->Particles().ParticlesLastFrame(), 40);
    EXPECT_EQ(renderer->Particles().DrawCallsLastFrame(), 1);
    // the same burst at the same age looks the same: it is worked out, not random per frame
    std::vector<ParticleRenderer::Particle> once, again;
    // No time passes between the two calls, so both work from the same age of the same effect.
    ParticleRenderer::Simulate(*effect, once);
    ParticleRenderer::Simulate(*effect, again);
    // Guards the index 7 used below.
    ASSERT_EQ(once.size(), 40u);
    EXPECT_EQ(once[7].position, again[7].position);

    // The age is now 0.25 + 0.3 = 0.55, past the lifetime of 0.5 but inside the effect's duration
    // of 1, so it is the lifetime that ends the particles.
    Step(0.3f);
    EXPECT_EQ(FindPixels(Draw(), magenta).count, 0) << "gone once the lifetime is over";
}

TEST_F(SceneRendererTest, TheViewIsTheCameraBrainsOutputShakenByNoise) {
    ASSERT_TRUE(Open());
    SceneObject* real = Make("Main Camera");
    real->SetTag("MainCamera");
    // The real camera gets no position here; it has to come from the virtual camera through the
    // brain.
    real->AddComponent<Camera>()->backgroundColor = {kSky.r, kSky.g, kSky.b, 1};
    real->AddComponent<CameraBrain>();
    SceneObject* framing = Make("Framing");
    framing->Node().SetPosition({0, 3, -6});
    framing->Node().LookAt({0, 0.5f, 2});
    framing->AddComponent<VirtualCamera>();
    auto* noise = framing->AddComponent<CameraNoise>();
    // A frequency of 0 keeps the view steady for the reference picture, while the amplitude is
    // already set for later.
    noise->frequencyGain = 0;
    noise->rotationAmplitude = {3, 3, 0};
    MakeShape("Red", ShapeKind::Box, {0, 0.5f, 2}, glm::vec3(1), {0.9f, 0.1f, 0.1f});
    const auto red = [](glm::u8vec4 p) { return Dominant(p, 0); };

    Frames(2);
    const auto still = FindPixels(Draw(), red);
    ASSERT_GT(still.count, 500);
    // 270 is the middle of the 540 pixel wide image.
    EXPECT_NEAR(still.Centre().x, 270, 6) << "the brain placed the camera at the framing: the box is centred";

    noise->frequencyGain = 1;
    float largestShift = 0;
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        // Noise can pass close to its rest position in any one frame, so the largest shift over
        // twelve frames is what counts.
        largestShift = std::max(largestShift, glm::length(FindPixels(Draw(), red).Centre() - still.Centre()));
    }
    EXPECT_GT(largestShift, 4) << "the shake moves the view";
    EXPECT_LT(largestShift, 120) << "a shake, not a jump";
}

TEST_F(SceneRendererTest, TheInterfaceDrawsOverTheThreeDimensionalView) {
    ASSERT_TRUE(Open());
    MakeCamera({0, 3, -6}, {0, 0.5f, 2});
    MakeShape("Blue", ShapeKind::Box, {0, 0.5f, 2}, glm::vec3(2.5f), {0.1f, 0.2f, 0.95f});
    SceneObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    auto* panel = Make("Panel", canvas)->AddComponent<RectLayout>();
    panel->sizeDelta = {300, 300};  // reference units, centred
    panel->Owner().AddComponent<Image>()->color = {1, 0.9f, 0.1f, 1};
    Frames(1);
    const PixelImage image = Draw();
    SaveForLooking(image, "interface-over-scene");

    // The box fills the middle of the view; the panel, 300 of the canvas's 1080 units wide,
    // covers its centre and nothing else.
    EXPECT_TRUE(Near(image.AtFraction(0.5f, 0.5f), {1, 0.9f, 0.1f}, 4));
    const auto panelPixels = FindPixels(image, [](glm::u8vec4 p) { return Near(p, {1, 0.9f, 0.1f}, 4); });
    // The canvas's 1080 units cover 540 pixels, so 300 units come out as 150 pixels.
    EXPECT_NEAR(panelPixels.Extent().x, 150, 3);
    EXPECT_NEAR(panelPixels.Extent().y, 150, 3);
    // A tenth of 960 is 96 pixels above the centre, and the panel reaches only 75, so this point
    // lies just clear of it and still on the box.
    EXPECT_TRUE(Dominant(image.AtFraction(0.5f, 0.5f - 0.1f), 2, 70)) << "the box shows above the panel";
}

TEST_F(SceneRendererTest, AWideWindowLetterboxesThePortraitGameArea) {
    ASSERT_TRUE(Open(900, 960));
    MakeCamera({0, 8, -10}, {0, 0, 8});
    MakeGround();
    Frames(1);
    // Draw() would read back only the game viewport, and the bars lie outside it, so the frame is
    // drawn and read by hand.
    renderer->DrawFrame(World(), *window);
    const Viewport game = window->GameViewport();
    // At full height the portrait area is 960 * 9 / 16 = 540 wide, and the remaining 360 is split
    // into two bars of 180.
    EXPECT_EQ(game.width, 540);
    EXPECT_EQ(game.x, 180);
    const PixelImage whole = Screenshot::ReadPixels({0, 0, 900, 960});
    EXPECT_EQ(whole.At(90, 100), glm::u8vec4(0, 0, 0, 255)) << "left bar";
    // The right bar starts at 180 + 540 = 720, so x 810 is its middle, as 90 is of the left one.
    EXPECT_EQ(whole.At(810, 800), glm::u8vec4(0, 0, 0, 255)) << "right bar";
    EXPECT_TRUE(Near(whole.At(450, 20), kSky, 3)) << "the game area shows the sky";
    // The game area begins at column 180; the samples at 181 and 179 straddle that edge and catch
    // a shift of a few pixels.
    EXPECT_TRUE(Near(whole.At(181, 20), kSky, 3));
    EXPECT_EQ(whole.At(179, 20), glm::u8vec4(0, 0, 0, 255));
    // The camera is given the size of the game area, not the 900 wide window, so its projection
    // keeps the portrait shape.
    EXPECT_EQ(CameraSystem::Of(World()).ScreenSize(), glm::vec2(540, 960));
}

}  // namespace
