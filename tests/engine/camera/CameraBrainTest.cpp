/*
 * Runs a real Camera with a CameraBrain on it against several virtual cameras and checks which one
 * wins and where the real camera ends up. CameraSystem picks the live virtual camera at once from
 * priority and activation order; the brain takes up that choice when a frame runs, then cuts or
 * blends the real camera's position, rotation and field of view towards it. So the tests change
 * the scene, run Frames(1) to let the brain notice, and use Step() to move a known part of the way
 * through a blend. The last test loads the same components from JSON and runs a copy of them live.
 */
#include "engine/camera/CameraBrain.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/CameraTypes.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Rotation.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Compares each axis on its own, so a failure names the component that is off.
void ExpectVec3Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraBrainTest : public enginetest::EngineFixture {
protected:
    // A linear blend of one second makes the weight equal to the seconds passed, so the expected
    // values can be read straight off the Step() calls.
    CameraBrainTest() {
        SceneObject* object = Make("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
        brain = object->AddComponent<CameraBrain>();
        brain->defaultBlend = {BlendCurve::Linear, 1.0f};
    }

    // The active state is set before the component is added, so a camera made with active = false
    // has not yet counted as activated when SwitchTo() turns it on.
    VirtualCamera& Virtual(const char* name, glm::vec3 position, bool active = true) {
        SceneObject* object = Make(name);
        object->SetActive(active);
        object->Node().SetPosition(position);
        return *object->AddComponent<VirtualCamera>();
    }
    // Switches views the way the game does: the old camera's object off, then the new one on.
    static void SwitchTo(VirtualCamera& from, VirtualCamera& to) {
        // No frame runs between the two calls, so the brain never sees the moment without a live
        // camera and goes straight from one view to the other.
        from.Owner().SetActive(false);
        to.Owner().SetActive(true);
    }
    VirtualCamera* Active() { return CameraSystem::Current().ActiveVirtualCamera(); }
    glm::vec3 Where() { return camera->Node().Position(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, HighestPriorityWinsAndTiesGoToTheLastActivated) {
    // Cuts put the real camera on the winner within one frame, so its position shows which view
    // was chosen.
    brain->defaultBlend.curve = BlendCurve::Cut;
    VirtualCamera& a = Virtual("A", {1, 0, 0});
    VirtualCamera& b = Virtual("B", {2, 0, 0});
    EXPECT_EQ(Active(), &b) << "equal priorities: the one activated last";
    Frames(1);
    // The system's answer was right straight away above; the brain's own follows once a frame has
    // run.
    EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
    EXPECT_EQ(Where(), glm::vec3(2, 0, 0));

    a.Owner().SetActive(false);
    a.Owner().SetActive(true);
    EXPECT_EQ(Active(), &a) << "reactivating makes it the latest";
    // Both cameras still had the default priority, so 11 is enough to beat the one activated
    // later. Priority is compared first and activation order only breaks ties.
    b.priority = 11;
    EXPECT_EQ(Active(), &b);
    a.priority = 12;
    EXPECT_EQ(Active(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Active(), &b);
    // A is disabled at this point, so losing B leaves no candidate at all.
    Destroy(b.Owner());
    Frames(1);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(Where(), glm::vec3(2, 0, 0)) << "with no live camera the real one stays put";

    // A comes back after a time with no live camera, and the brain is on it in a single frame.
    a.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
    EXPECT_EQ(Where(), glm::vec3(1, 0, 0));
}

TEST_F(CameraBrainTest, FirstCameraIsCutToThenChangesBlendPositionRotationAndFieldOfView) {
    VirtualCamera& menu = Virtual("Menu", {0, 0, 0});
    VirtualCamera& game = Virtual("Game", {10, 0, 0}, false);
    menu.fieldOfView = 60;
    game.fieldOfView = 40;
    game.Node().SetEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Where(), glm::vec3(0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);

    SwitchTo(menu, game);
    Frames(1);  // the blend begins where the camera is
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->BlendWeight(), 0);
    EXPECT_EQ(Where(), glm::vec3(0));

    // A quarter of the 1 s blend: x = 10 * 0.25 = 2.5, field of view = 60 - 20 * 0.25 = 55, and 90
    // * 0.25 = 22.5 degrees of turn away from the menu's unrotated view.
    Step(0.25f);
    EXPECT_NEAR(brain->BlendWeight(), 0.25f, 1e-4f);
    ExpectVec3Near(Where(), {2.5f, 0, 0}, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 55, 1e-3f);
    EXPECT_NEAR(AngleBetween(camera->Node().Rotation(), glm::quat(1, 0, 0, 0)), 22.5f, 0.05f);
    Step(0.5f);
    ExpectVec3Near(Where(), {7.5f, 0, 0}, 1e-3f);
    EXPECT_TRUE(brain->IsBlending());
    // The steps add up to exactly 1 s. The blend is then over, and the position is compared
    // exactly because the camera sits on the target view.
    Step(0.25f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Where(), glm::vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_NEAR(AngleBetween(camera->Node().Rotation(), game.Node().Rotation()), 0, 0.01f);

    // Switching on twice in a row changes nothing.
    SwitchTo(menu, game);
    // The game view was already live, so there is nothing to blend from, even though its object
    // was switched on again.
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), &game);
}

TEST_F(CameraBrainTest, BlendCurvesWeighTheNewCamera) {
    struct Case {
        BlendCurve curve;
        // Expected weights after a quarter and a half of the blend's time.
        float quarter, half;
    };
    // With t as the share of time passed, the numbers match t for Linear, t * t for EaseIn, 1 - (1
    // - t) * (1 - t) for EaseOut and 3t^2 - 2t^3 for EaseInOut. For t = 0.25 the last gives 0.1875
    // - 0.03125 = 0.15625.
    const Case cases[] = {{BlendCurve::Linear, 0.25f, 0.5f},
                          {BlendCurve::EaseIn, 0.0625f, 0.25f},
                          {BlendCurve::EaseOut, 0.4375f, 0.75f},
                          {BlendCurve::EaseInOut, 0.15625f, 0.5f},
                          {BlendCurve::Cut, 1, 1}};
    for (const Case& c : cases) {
        // Lasts 2 s, so 0.5 s is the quarter and 1 s the half. This also shows that Weight() takes
        // seconds and not a share.
        const CameraBlend blend{c.curve, 2.0f};
        EXPECT_FLOAT_EQ(blend.Weight(0.5f), c.quarter) << int(c.curve);
        EXPECT_FLOAT_EQ(blend.Weight(1.0f), c.half) << int(c.curve);
        EXPECT_FLOAT_EQ(blend.Weight(2.0f), 1) << int(c.curve);
        // Well past the end the weight stays at 1, so a blend cannot overshoot its target.
        EXPECT_FLOAT_EQ(blend.Weight(5.0f), 1) << int(c.curve);
    }
    // A blend without duration counts as a cut whatever its curve.
    EXPECT_TRUE((CameraBlend{BlendCurve::Linear, 0}).IsCut());
}

TEST_F(CameraBrainTest, AnInterruptedBlendStartsFromWhereTheCameraIs) {
    VirtualCamera& menu = Virtual("Menu", {0, 0, 0});
    VirtualCamera& game = Virtual("Game", {10, 0, 0}, false);
    Frames(1);
    SwitchTo(menu, game);
    Frames(1);
    Step(0.5f);
    ExpectVec3Near(Where(), {5, 0, 0}, 1e-3f);

    // Turns back halfway, with the real camera at x = 5 and on neither view.
    SwitchTo(game, menu);
    Frames(1);
    ExpectVec3Near(Where(), {5, 0, 0}, 1e-3f);
    Step(0.5f);
    // Halfway from 5 to 0. Had the new blend started at the game view's x = 10, the camera would
    // be at 5 here.
    ExpectVec3Near(Where(), {2.5f, 0, 0}, 1e-3f);
}

TEST_F(CameraBrainTest, CustomBlendsPickTheBlendForAPair) {
    brain->defaultBlend = {BlendCurve::EaseInOut, 2};
    // The order of the list matters, because the first entry that fits a pair is used.
    brain->customBlends = {{"Menu", "Game", {BlendCurve::Cut, 0}},
                           {"", "Game", {BlendCurve::EaseIn, 3}},
                           {"Game", "", {BlendCurve::EaseOut, 4}}};
    struct Case {
        const char* from;
        const char* to;
        float time;
    };
    // Game -> Game could take the entry of 3 s or the one of 4 s and gets 3, which is listed
    // first. Menu -> Boss fits no entry and falls back to the default of 2 s.
    const Case cases[] = {{"Menu", "Game", 0}, {"Boss", "Game", 3}, {"", "Game", 3},
                          {"Game", "Menu", 4}, {"Menu", "Boss", 2}, {"Game", "Game", 3}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(brain->BlendBetween(c.from, c.to).time, c.time) << c.from << " -> " << c.to;

    VirtualCamera& menu = Virtual("Menu", {0, 0, 0});
    VirtualCamera& game = Virtual("Game", {10, 0, 0}, false);
    Frames(1);
    SwitchTo(menu, game);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending()) << "Menu -> Game is a cut";
    EXPECT_EQ(Where(), glm::vec3(10, 0, 0));
    SwitchTo(game, menu);
    Frames(1);
    // One second of four is t = 0.25, where EaseOut weighs 0.4375, so the camera has come from x =
    // 10 to 5.625.
    Step(1.0f);  // EaseOut over 4 s
    ExpectVec3Near(Where(), {10 - 10 * 0.4375f, 0, 0}, 1e-3f);
}

TEST_F(CameraBrainTest, BlendsRunOnGameTimeUnlessToldOtherwise) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        brain->useUnscaledTime = unscaled;
        brain->SetEnabled(false);  // a re-enabled brain cuts to the first camera it sees
        brain->SetEnabled(true);
        VirtualCamera& from = Virtual("From", {0, 0, 0});
        Frames(1);
        VirtualCamera& to = Virtual("To", {10, 0, 0}, false);
        SwitchTo(from, to);
        Frames(1);
        // Stopped only once the blend has begun. The half second that follows then counts for the
        // unscaled brain alone: x = 5 against 0.
        World().Clock().SetTimeScale(0);
        Step(0.5f);
        ExpectVec3Near(Where(), {unscaled ? 5.0f : 0.0f, 0, 0}, 1e-3f);
        // Both cameras must be gone, and the clock running again, before the next round, or a
        // leftover view would compete with the new pair.
        Destroy(from.Owner());
        Destroy(to.Owner());
        World().Clock().SetTimeScale(1);
        Frames(1);
    }
}

TEST_F(CameraBrainTest, FollowKeepsAWorldOffsetAndLookAtAimsAtTheTarget) {
    SceneObject* squad = Make("Squad");
    VirtualCamera& view = Virtual("Game", {0, 0, 0});
    view.follow = squad;
    view.followOffset = {0, 8, -10};
    view.lookAt = squad;
    view.lookAtOffset = {0, 1, 0};
    Frames(1);
    // The squad is at the origin, so the camera stands at the offset itself. It aims at (0, 1, 0),
    // which gives the direction (0, 1, 0) - (0, 8, -10) = (0, -7, 10).
    EXPECT_EQ(Where(), glm::vec3(0, 8, -10));
    ExpectVec3Near(camera->Node().Forward(), glm::normalize(glm::vec3(0, -7, 10)), 1e-5f);

    squad->Node().SetPosition({3, 0, 20});
    squad->Node().SetEulerAngles({0, 90, 0});  // the target turns; the view does not swing round
    Frames(1);
    // (3, 0, 20) + (0, 8, -10). The offset is added along the world axes, so the squad's turn of
    // 90 degrees has no part in it.
    ExpectVec3Near(Where(), {3, 8, 10}, 1e-5f);
    // Following moves the virtual camera's own node, not just the real camera.
    ExpectVec3Near(view.Node().Position(), {3, 8, 10}, 1e-5f);
    ExpectVec3Near(camera->Node().Forward(), glm::normalize(glm::vec3(0, -7, 10)), 1e-5f);
    // The centre of attention is in the middle of the screen.
    const glm::vec3 aim = camera->WorldToViewportPoint({3, 1, 20});
    EXPECT_NEAR(aim.x, 0.5f, 1e-4f);
    EXPECT_NEAR(aim.y, 0.5f, 1e-4f);
}

TEST_F(CameraBrainTest, AxisSharesFollowAndAimAtOnlyPartOfTheTargetsSidewaysPlace) {
    SceneObject* squad = Make("Squad");
    VirtualCamera& view = Virtual("Game", {0, 0, 0});
    view.follow = squad;
    view.followOffset = {0, 13, -11};
    // Only the target's position is scaled per axis; the offset is added whole. For a squad at x =
    // 4 the camera stands at x = 1, and z = 100 - 11 = 89.
    view.followAxes = {0.25f, 1, 1};
    view.lookAt = squad;
    view.lookAtOffset = {0, 0, 7};
    // The same sideways share as followAxes, so camera and aim point both sit at x = 1 and the
    // view stays parallel to the track: (1, 0, 107) - (1, 13, 89) = (0, -13, 18).
    view.lookAtAxes = {0.25f, 1, 1};
    squad->Node().SetPosition({4, 0, 100});  // at a rail, far down the track
    Frames(1);
    ExpectVec3Near(Where(), {1, 13, 89}, 1e-4f);
    // still looking straight down the track, at a quarter of the squad's sideways place
    ExpectVec3Near(camera->Node().Forward(), glm::normalize(glm::vec3(0, -13, 18)), 1e-5f);
    const glm::vec3 squadOnScreen = camera->WorldToViewportPoint({4, 0, 100});
    const glm::vec3 otherRail = camera->WorldToViewportPoint({-4, 0, 100});
    EXPECT_GT(squadOnScreen.x, 0.5f) << "the squad is off the middle, towards its rail";
    EXPECT_GT(otherRail.x, 0.0f) << "and the far rail stays in view";
    EXPECT_LT(squadOnScreen.x, 1.0f);

    // the default share of 1 follows fully
    view.followAxes = glm::vec3(1);
    // Only the position is checked from here on, as the aim still uses a quarter share.
    Frames(1);
    ExpectVec3Near(Where(), {4, 13, 89}, 1e-4f);
}

TEST_F(CameraBrainTest, FollowDampingTrailsTheTargetAndSnapsOnActivation) {
    SceneObject* squad = Make("Squad");
    squad->Node().SetPosition({0, 0, 50});
    // Made inactive so that target, offset and damping are set before the first activation. That
    // activation must then land on the target at once, without trailing in from the origin.
    VirtualCamera& view = Virtual("Game", {0, 0, 0}, false);
    view.follow = squad;
    view.followOffset = {0, 5, 0};
    view.followDamping = 0.5f;
    view.Owner().SetActive(true);
    Frames(1);
    ExpectVec3Near(Where(), {0, 5, 50}, 1e-5f);

    squad->Node().SetPosition({10, 0, 50});
    Step(0.5f);  // one damping time: about a third of the gap is left
    // The gap shrinks by a factor e for each damping time: 10 * e^-1 is about 3.68, so x is about
    // 6.32.
    EXPECT_NEAR(Where().x, 10 - 10 * std::exp(-1.0f), 1e-3f);
    // Seven damping times in all, which leaves 10 * e^-7, about 0.01, well inside the tolerance.
    Step(3);
    EXPECT_NEAR(Where().x, 10, 0.03f);
}

TEST_F(CameraBrainTest, ContentNamesTheCameraTypesAndChecksBlendTimes) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("squadrun-camera-" + std::to_string(::getpid()));
    fs::create_directories(dir / "templates");
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before LoadAll() reads it.
    std::ofstream(dir / "templates/Rig.json") << R"({ "template": { "name": "Rig", "children": [
        { "name": "Squad" },
        { "name": "Main Camera", "tag": "MainCamera", "components": [
            { "type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 300 },
            { "type": "CameraBrain", "defaultBlend": { "curve": "Linear", "time": 0.5 },
              "customBlends": [ { "from": "Menu", "to": "Game", "blend": { "curve": "Cut" } } ] } ] },
        { "name": "Game", "components": [
            { "type": "VirtualCamera", "priority": 20, "follow": "Squad", "followOffset": [0, 9, -12],
              "lookAt": "Squad", "fieldOfView": 45 },
            { "type": "CameraNoise", "amplitudeGain": 2, "frequencyGain": 0, "positionAmplitude": [0.1, 0.1, 0],
              "rotationAmplitude": [1, 1, 0], "frequency": 8, "seed": 3 } ] } ] } })";
    std::ofstream(dir / "templates/Broken.json") << R"({ "template": { "name": "Broken", "components": [
        { "type": "CameraBrain", "customBlends": [ { "to": "Game", "blend": { "time": -1 } } ] } ] } })";

    TypeRegistry types;
    RegisterCameraTypes(types);
    AssetDatabase database(World(), types);
    const bool loaded = database.LoadAll(dir);
    // Removed before the first check, so a failed assertion that leaves the test early does not
    // leave the files behind.
    fs::remove_all(dir);
    EXPECT_FALSE(loaded);
    // One error in all: the good template adds none, and the next line needs an element to read.
    ASSERT_EQ(database.Errors().size(), 1u);
    const std::string error = database.Errors()[0].ToString();
    EXPECT_NE(error.find("templates/Broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("customBlends[0].blend.time"), std::string::npos) << error;
    EXPECT_NE(error.find("a blend time is 0 or more seconds"), std::string::npos) << error;

    // The broken template makes LoadAll() return false, yet the good one beside it is still
    // loaded.
    const SceneObject* rig = database.FindTemplate("templates/Rig.json");
    ASSERT_NE(rig, nullptr);
    const SceneObject& main = rig->Node().Find("Main Camera")->Owner();
    const auto* brainData = main.GetComponent<CameraBrain>();
    ASSERT_NE(brainData, nullptr);
    EXPECT_EQ(brainData->defaultBlend.curve, BlendCurve::Linear);
    ASSERT_EQ(brainData->customBlends.size(), 1u);
    EXPECT_TRUE(brainData->customBlends[0].blend.IsCut());
    EXPECT_FLOAT_EQ(main.GetComponent<Camera>()->farClipPlane, 300);
    const SceneObject& game = rig->Node().Find("Game")->Owner();
    const auto* view = game.GetComponent<VirtualCamera>();
    ASSERT_NE(view, nullptr);
    // The name "Squad" in the content has become a reference to the object inside this same
    // template.
    EXPECT_EQ(view->follow.Get(), &rig->Node().Find("Squad")->Owner());
    EXPECT_EQ(view->priority, 20);
    EXPECT_EQ(view->followOffset, glm::vec3(0, 9, -12));
    ASSERT_NE(game.GetComponent<CameraNoise>(), nullptr);
    EXPECT_EQ(game.GetComponent<CameraNoise>()->seed, 3);

    // A copy in a live scene frames the copied squad.
    camera->Owner().SetActive(false);
    // The fixture's own camera was switched off first, or it would compete to be Camera::Main().
    SceneObject* live = engine::Instantiate(*rig);
    live->Node().Find("Squad")->SetPosition({0, 0, 30});
    Frames(1);
    Camera* liveCamera = live->Node().Find("Main Camera")->Owner().GetComponent<Camera>();
    EXPECT_EQ(Camera::Main(), liveCamera);
    // The copied squad at z = 30 plus the offset (0, 9, -12). A reference still pointing at the
    // template's squad would give z = -12. The noise adds nothing, because its frequencyGain is 0.
    ExpectVec3Near(liveCamera->Node().Position(), {0, 9, 18}, 1e-5f);
    EXPECT_FLOAT_EQ(liveCamera->fieldOfView, 45);
}

}  // namespace
}  // namespace engine
