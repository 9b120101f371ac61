// Frames per second of the windowed back end at the game's 540x960 portrait size, drawn
// offscreen: 300 soldiers (four-part figures, animated), 100 monsters (animated) and 600
// bullets in view, with the draw calls a frame takes and its heap allocations as counters.
// Runs on SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/support/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/view/ShapeView.h"

namespace {

using namespace engine;

ShapePart Part(ShapeKind shape, glm::vec3 offset, glm::vec3 size, Color color) {
    ShapePart part;
    part.shape = shape;
    part.offset = offset;
    part.size = size;
    part.color = color;
    return part;
}

// A null controller leaves the figure without an Animator, so it stands still. The parts arrive by
// value and are moved into the view, so each figure owns its own list and the caller's copy stays
// usable for the next one.
SceneObject* Figure(Engine& world, const std::string& name, glm::vec3 position, std::vector<ShapePart> parts,
                    AnimatorController* controller, bool shadow = true) {
    SceneObject* object = world.CreateObject(name);
    // Kept inactive until the position, parts and controller are set, so that activation finds the
    // figure complete.
    object->SetActive(false);
    object->Node().SetPosition(position);
    auto* view = object->AddComponent<ShapeView>();
    view->parts = std::move(parts);
    view->groundShadow = shadow;
    if (controller) object->AddComponent<Animator>()->controller = controller;
    object->SetActive(true);
    return object;
}

// The counts and part lists here are tied to the total checked in BM_RenderArmyFrame: change one
// and the other must follow.
void BuildArmyScene(Engine& world, AnimatorController& soldierStates, AnimatorController& monsterStates) {
    SceneObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->Node().SetPosition({0, 12, -10});
    cameraObject->Node().LookAt({0, 0, 9});
    cameraObject->AddComponent<Camera>();
    // One part, with neither animation nor shadow; it is the leading 1 in the expected part total.
    Figure(world, "Track", {0, 0, 20}, {Part(ShapeKind::Plane, {0, 0, 0}, {14, 1, 80}, {0.8f, 0.78f, 0.7f, 1})}, nullptr,
           false);

    const std::vector<ShapePart> soldier = {
        Part(ShapeKind::Capsule, {0, 0.45f, 0}, {0.32f, 0.9f, 0.32f}, {0.2f, 0.5f, 0.95f, 1}),
        Part(ShapeKind::Sphere, {0, 1.05f, 0}, glm::vec3(0.3f), {0.98f, 0.8f, 0.62f, 1}),
        Part(ShapeKind::Box, {0.18f, 0.6f, 0.22f}, {0.08f, 0.1f, 0.4f}, {0.15f, 0.15f, 0.18f, 1}),
        Part(ShapeKind::Box, {0, 0.65f, -0.18f}, {0.26f, 0.3f, 0.12f}, {0.3f, 0.35f, 0.2f, 1}),
    };
    // Twenty to a row, fifteen rows. The integer division gives the row before the cast: soldier
    // 45 is column 5, row 2, at x = -2.05, z = 0.9. The block ends at z = 6.3.
    for (int i = 0; i < 300; ++i)
        Figure(world, "Soldier", {float(i % 20) * 0.45f - 4.3f, 0, float(i / 20) * 0.45f}, soldier, &soldierStates);

    const std::vector<ShapePart> monster = {
        Part(ShapeKind::Sphere, {0, 0.6f, 0}, glm::vec3(1.1f), {0.55f, 0.2f, 0.75f, 1}),
        Part(ShapeKind::Cone, {-0.3f, 1.2f, 0}, {0.2f, 0.4f, 0.2f}, {0.95f, 0.9f, 0.8f, 1}),
        Part(ShapeKind::Cone, {0.3f, 1.2f, 0}, {0.2f, 0.4f, 0.2f}, {0.95f, 0.9f, 0.8f, 1}),
    };
    // Ten by ten, x from -5.4 to 5.4 and z from 14 to 25.7, beyond the last row of bullets.
    for (int i = 0; i < 100; ++i)
        Figure(world, "Monster", {float(i % 10) * 1.2f - 5.4f, 0, 14 + float(i / 10) * 1.3f}, monster, &monsterStates);

    std::vector<ShapePart> bullet = {Part(ShapeKind::Capsule, {0, 0, 0}, {0.08f, 0.3f, 0.08f}, {1, 0.85f, 0.2f, 1})};
    bullet[0].rotation = {90, 0, 0};  // lying along the track, flying forward
    // Thirty to a row, twenty rows, z from 7 to 12.7: the gap between the soldiers and the
    // monsters.
    for (int i = 0; i < 600; ++i)
        Figure(world, "Bullet", {float(i % 30) * 0.3f - 4.35f, 0.7f, 7 + float(i / 30) * 0.3f}, bullet, nullptr, false);
}

void BM_RenderArmyFrame(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    WindowOptions options;
    options.hidden = true;
    // Waiting for the display would cap the frame rate and hide the real cost.
    options.vsync = false;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->Initialize(error)) {
        state.SkipWithError(("renderer: " + error).c_str());
        return;
    }

    Engine world({.seed = 1, .echoLog = false});
    AnimatorController soldierStates;
    soldierStates.states.Add({"Move", 0.6f, true});
    AnimatorController monsterStates;
    monsterStates.states.Add({"Chase", 0.9f, true});
    BuildArmyScene(world, soldierStates, monsterStates);
    // First-use work in the world and the renderer happens here, outside the timed loop, and
    // glFinish drains its commands so that the first measured frame doesn't pay for them.
    world.RunFrames(3);
    renderer->DrawFrame(world, *window);
    glFinish();

    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.RunFrame();
        renderer->DrawFrame(world, *window);
        glFinish();  // count the rasterising, not only the queuing of commands
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    const int parts = renderer->Scene().PartsLastFrame();
    // 1 + 1200 + 300 + 600 = 2101 parts. Fewer would mean the timing covers a lighter scene than
    // the one described.
    if (parts != 1 + 300 * 4 + 100 * 3 + 600) state.SkipWithError("the scene did not draw every part");
    // The library divides a rate counter by the elapsed time: 500 frames in 2 s show as 250.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw calls/frame"] = double(renderer->DrawCallsLastFrame());
    state.counters["parts"] = double(parts);
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
    renderer.reset();  // its GL objects go before the context
}
// Wall time, because the main thread's processor time leaves out drawing done on other threads or
// on a GPU.
BENCHMARK(BM_RenderArmyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
