#pragma once
// Renderer: draws one frame of the engine into a window, in the order the frame needs: the
// letterbox bars, the camera's background inside the 9:16 game viewport, the shapes with
// their shadow blobs, particle bursts, world-space text, and the canvases on top. It draws
// through the main camera (whose pose the camera brain, noise included, has set this frame);
// with no camera the game area is a plain dark fill under the interface. One per window,
// made after the window's GL context.
//
// The game screen size is what the camera and input systems are told (ApplyScreenSize): the
// game viewport in pixels, so pointer positions are real pixels. While an input script plays,
// the script's screen keeps its size instead, so a script means the same in a window as in a
// headless run; window pointer events are then scaled into it.

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/CanvasRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/render/WorldTextRenderer.h"

namespace engine {

class Engine;
class Window;

class Renderer {
public:
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // False with `error` naming the part that failed (a shader, the font).
    bool Initialize(std::string& error);

    void DrawFrame(Engine& engine, const Window& window);
    // The same into a drawable of `drawable` pixels whose game area is `viewport`.
    void DrawFrame(Engine& engine, glm::ivec2 drawable, const Viewport& viewport);

    // Sets the camera and input systems' screen size for a game drawn into `viewport` and
    // returns it (see above).
    static glm::ivec2 ApplyScreenSize(Engine& engine, const Viewport& viewport);

    int DrawCallsLastFrame() const { return _drawCalls; }
    const SceneRenderer& Scene() const { return _scene; }
    const ParticleRenderer& Particles() const { return _particles; }
    const CanvasRenderer& Canvas() const { return _canvas; }

private:
    SceneRenderer _scene;
    ParticleRenderer _particles;
    TextRenderer _text;
    WorldTextRenderer _worldText;
    CanvasRenderer _canvas;
    int _drawCalls = 0;
};

}  // namespace engine
