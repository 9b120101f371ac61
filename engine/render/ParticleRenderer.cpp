/*
 * Works out every live particle on the CPU each frame and draws them as instances of one box mesh.
 * Initialize builds the shader and records the mesh and instance layouts in a vertex array. Draw
 * then gathers the effects, lets Simulate append their particles to one shared list, uploads that
 * list and issues a single draw. Initialize has to succeed first; without a valid program Draw
 * only clears its counters.
 */
#include "engine/render/ParticleRenderer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/render/ShapeMesh.h"

namespace engine {

namespace {

// Rotate is Rodrigues' formula and needs a unit axis, which Simulate provides by normalizing. The
// corner is scaled before it is turned, and the particle's position is added last, so each cube
// tumbles about its own centre. Brightness runs from 0.55 on a face pointing down to 1.05 on one
// pointing up.
constexpr std::string_view kVertexSource = R"GLSL(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iPosition;
layout(location = 4) in vec4 iColor;
layout(location = 5) in vec4 iSpin;
uniform mat4 uViewProjection;
out vec4 vColor;
vec3 Rotate(vec3 v, vec3 axis, float angle) {
    float c = cos(angle), s = sin(angle);
    return v * c + cross(axis, v) * s + axis * dot(axis, v) * (1.0 - c);
}
void main() {
    vec3 local = Rotate(aPosition * iPosition.w, iSpin.xyz, iSpin.w);
    vec3 normal = Rotate(aNormal, iSpin.xyz, iSpin.w);
    // Mostly self-lit, so bursts read as bright against the scene; faces still tell apart.
    vColor = vec4(iColor.rgb * (0.8 + 0.25 * normal.y), iColor.a);
    gl_Position = uViewProjection * vec4(iPosition.xyz + local, 1.0);
}
)GLSL";

constexpr std::string_view kFragmentSource = R"GLSL(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)GLSL";

// A well-mixed 32-bit hash (one round of a murmur-style finaliser) and floats in 0..1 from it.
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

struct HashStream {
    uint32_t state;
    float Next() {
        state = Mix(state + 0x9e3779b9U);
        // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the result
        // can be 0 but never reaches 1.
        return float(state >> 8) * (1.0f / 16777216.0f);
    }
};

// Fully saturated colour for a hue in 0..1: 0 gives red, 1/3 green and 0.5 cyan. The clamp
// flattens the three ramps into the usual colour wheel.
glm::vec3 Hue(float h) {
    const float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
    return glm::clamp(glm::vec3(r, g, b), 0.0f, 1.0f);
}

}  // namespace

ParticleRenderer::~ParticleRenderer() {
    if (_meshBuffers[0]) glDeleteBuffers(2, _meshBuffers);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool ParticleRenderer::Initialize(std::string& error) {
    if (!_program.Build(kVertexSource, kFragmentSource, error)) {
        error = "particle shader: " + error;
        return false;
    }
    const ShapeMeshData cube = ShapeMesh::Build(ShapeKind::Box);
    _indexCount = GLsizei(cube.indices.size());
    glGenVertexArrays(1, &_vao);
    glGenBuffers(2, _meshBuffers);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _meshBuffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cube.vertices.size() * sizeof(ShapeVertex)), cube.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(offsetof(ShapeVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _meshBuffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(cube.indices.size() * sizeof(uint16_t)), cube.indices.data(),
                 GL_STATIC_DRAW);
    // Create leaves the instance buffer bound, and the attribute pointers below capture that
    // binding. Later uploads keep the same buffer name, so the vertex array stays correct even
    // when the storage grows.
    _instances.Create();
    const auto instanceAttribute = [](GLuint index, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(Particle), reinterpret_cast<const void*>(offset));
        // A divisor of 1 advances the attribute once per particle instead of once per vertex.
        glVertexAttribDivisor(index, 1);
    };
    instanceAttribute(3, offsetof(Particle, position));
    instanceAttribute(4, offsetof(Particle, color));
    instanceAttribute(5, offsetof(Particle, spin));
    glBindVertexArray(0);
    return true;
}

void ParticleRenderer::Simulate(const ParticleEffect& effect, std::vector<Particle>& out) {
    // The lifetime check also keeps the division below from dividing by zero.
    if (!effect.HasLiveParticles() || effect.lifetime <= 0) return;
    const float age = effect.BurstAge();
    const float life = age / effect.lifetime;  // 0 at the burst, 1 as the particles die
    const SceneNode& node = effect.Node();
    const glm::vec3 origin = node.Position();
    const glm::vec3 lossy = node.LossyScale();
    const float scale = (std::fabs(lossy.x) + std::fabs(lossy.y) + std::fabs(lossy.z)) / 3;
    const bool confetti = effect.color.r > 0.99f && effect.color.g > 0.99f && effect.color.b > 0.99f;
    const glm::vec3 base(effect.color.r, effect.color.g, effect.color.b);
    // Fixed for the whole burst, so successive frames follow the same particles, while a new burst
    // count gives a different pattern. The unsigned products are meant to wrap.
    const uint32_t seed = Mix(effect.Id().index * 0x9e3779b1U ^ Mix(effect.Id().generation)) ^
                          Mix(uint32_t(effect.BurstCount()) * 0x85ebca6bU);
    for (int i = 0; i < effect.count; ++i) {
        HashStream random{Mix(seed + uint32_t(i) * 0xc2b2ae35U)};
        // Spread around the circle evenly with some jitter, thrown mostly outward and up.
        const float angle = 6.2831853f * (float(i) + random.Next() * 0.8f) / float(effect.count);
        const float rise = 0.35f + 0.9f * random.Next();
        const glm::vec3 direction = glm::normalize(glm::vec3(std::cos(angle), rise, std::sin(angle)));
        const float speed = effect.speed * (0.55f + 0.45f * random.Next()) * scale;
        glm::vec3 position = origin + direction * speed * age;
        // Gravity is scaled like the speed, so an effect at twice the scale traces the same arc at
        // twice the size.
        position.y -= 0.5f * kGravity * scale * age * age;

        // Both branches draw one number, so the later draws keep their places in the stream.
        glm::vec3 color = confetti ? Hue(random.Next()) : glm::mix(base, Hue(random.Next()), 0.18f);
        color *= 0.85f + 0.3f * random.Next();
        // The constant 0.3 keeps the vector from having zero length, which could not be
        // normalized.
        const glm::vec3 axis = glm::normalize(glm::vec3(random.Next() - 0.5f, random.Next() - 0.5f, 0.3f));
        const float spin = 6.0f * age + 6.2831853f * random.Next();

        Particle particle;
        // At half life a particle has 70% of its size and 75% of its alpha; at the end it has 40%
        // and none.
        particle.position = glm::vec4(position, effect.size * scale * (1 - 0.6f * life));
        particle.color = glm::vec4(glm::min(color, glm::vec3(1)), effect.color.a * (1 - life * life));
        particle.spin = glm::vec4(axis, spin);
        out.push_back(particle);
    }
}

void ParticleRenderer::Draw(Engine& engine, const glm::mat4& viewProjection) {
    _drawCalls = 0;
    _particles.clear();
    if (!_program.IsValid()) return;
    _effects.clear();
    engine.FindObjectsOfType(_effects);
    for (const ParticleEffect* effect : _effects) Simulate(*effect, _particles);
    if (_particles.empty()) return;

    glEnable(GL_DEPTH_TEST);
    // Particles are still hidden by the scene but write no depth, so a faint one cannot block
    // others drawn behind it later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    _program.Use();
    _program.Set("uViewProjection", viewProjection);
    _instances.Upload(_particles.data(), _particles.size() * sizeof(Particle));
    glBindVertexArray(_vao);
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(_particles.size()));
    ++_drawCalls;
    glBindVertexArray(0);
    // glClear obeys the depth mask, so leaving it off would stop the next frame's depth clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
