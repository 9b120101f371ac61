#pragma once
// ParticleRenderer: draws the live burst of every playing ParticleEffect as small tumbling
// cubes, all of them in one instanced draw. An effect keeps no particles, only when its latest
// burst began, so each particle is worked out from the burst's age: a direction, speed and tint
// drawn from a hash of (effect, burst, particle), thrown out and pulled down by gravity,
// shrinking and fading over its lifetime. The same burst looks the same on every frame and
// every run. A white effect throws many-coloured confetti; any other colour throws sparks of
// that colour, each a little lighter or warmer than the next.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Gl.h"
#include "engine/render/GlProgram.h"
#include "engine/render/InstanceBuffer.h"

namespace engine {

class Engine;
class ParticleEffect;

class ParticleRenderer {
public:
    static constexpr float kGravity = 5.0f;  // units per second squared, pulling particles down

    // One particle of a burst at a moment of its life.
    struct Particle {
        glm::vec4 position;  // xyz world, w: size across
        glm::vec4 color;     // alpha fades with age
        glm::vec4 spin;      // xyz: tumble axis, w: angle in radians
    };

    ParticleRenderer() = default;
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;
    ~ParticleRenderer();

    bool Initialize(std::string& error);
    // Draws into the bound framebuffer with depth test and blending; leaves blending off.
    void Draw(Engine& engine, const glm::mat4& viewProjection);
    int DrawCallsLastFrame() const { return _drawCalls; }
    int ParticlesLastFrame() const { return int(_particles.size()); }

    // The live particles of one effect now, appended to `out` (no GL needed).
    static void Simulate(const ParticleEffect& effect, std::vector<Particle>& out);

private:
    GlProgram _program;
    GLuint _vao = 0;
    GLuint _meshBuffers[2] = {0, 0};
    GLsizei _indexCount = 0;
    InstanceBuffer _instances;
    std::vector<ParticleEffect*> _effects;
    std::vector<Particle> _particles;
    int _drawCalls = 0;
};

}  // namespace engine
