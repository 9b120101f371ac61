/*
 * Draws one frame into the default framebuffer in layers: black over the whole window, a
 * background in the game viewport, then scene, particles and world text through the main camera,
 * and the canvas last, on top. Without a camera the middle passes are skipped but the canvas still
 * draws. World text and canvas are built on the same text renderer.
 */
#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Gl.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// The game area with no camera to draw through: the interface still shows on it.
constexpr float kNoCameraFill[3] = {0.08f, 0.09f, 0.11f};

}  // namespace

Renderer::Renderer() : _worldText(_text), _canvas(_text) {}

Renderer::~Renderer() = default;

bool Renderer::Initialize(std::string& error) {
    if (!_scene.Initialize(error) || !_particles.Initialize(error)) return false;
    if (!_text.Initialize(error)) {
        error = "text: " + error;
        return false;
    }
    if (!_worldText.Initialize(error) || !_canvas.Initialize(error)) return false;
    return true;
}

// While the input has a script its own screen size stands; otherwise the viewport's size becomes
// the screen size. With a scripted 1080x1920 screen on a 540x960 viewport, the camera system still
// gets 1080x1920.
glm::ivec2 Renderer::ApplyScreenSize(Engine& engine, const Viewport& viewport) {
    InputSystem& input = InputSystem::Of(engine);
    glm::ivec2 screen = input.ScreenSize();
    if (!input.HasScript() && viewport.width > 0 && viewport.height > 0) {
        screen = {viewport.width, viewport.height};
        input.SetScreenSize(screen);
    }
    CameraSystem::Of(engine).SetScreenSize(glm::vec2(screen));
    return screen;
}

void Renderer::DrawFrame(Engine& engine, const Window& window) {
    DrawFrame(engine, window.DrawableSize(), window.GameViewport());
}

void Renderer::DrawFrame(Engine& engine, glm::ivec2 drawable, const Viewport& viewport) {
    _drawCalls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor box, so one left enabled would keep the bars around the viewport
    // from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawable.x, drawable.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (viewport.width <= 0 || viewport.height <= 0) return;  // minimised
    // Comes before the camera's matrices are read, so the camera system already has this frame's
    // size.
    ApplyScreenSize(engine, viewport);

    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // glViewport does not limit glClear; the scissor keeps the background colour off the bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    const Camera* camera = CameraSystem::Of(engine).MainCamera();
    if (camera) {
        const Color& background = camera->backgroundColor;
        glClearColor(background.r, background.g, background.b, 1);
    } else {
        glClearColor(kNoCameraFill[0], kNoCameraFill[1], kNoCameraFill[2], 1);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        SceneView view;
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix();
        view.cameraPosition = camera->Node().Position();
        view.fogColor = {camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b};
        _scene.Draw(engine, view);
        // Applied right to left: world to view, then view to clip space.
        _particles.Draw(engine, view.projection * view.view);
        _worldText.Draw(engine, view.view, view.projection, viewport);
        _drawCalls += _scene.DrawCallsLastFrame() + _particles.DrawCallsLastFrame() + _worldText.DrawCallsLastFrame();
    }
    _canvas.Draw(engine, viewport);
    _drawCalls += _canvas.DrawCallsLastFrame();
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
