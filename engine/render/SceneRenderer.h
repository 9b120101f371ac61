#pragma once
// SceneRenderer: draws every active ShapeView of the loaded scenes with one directional light
// and an ambient term, posed by the Animator on the same object, and a soft shadow blob on the
// ground below each figure. Parts are batched by ShapeKind: one instanced draw per kind for the
// opaque parts (a few hundred soldiers are a handful of draws), one more per round kind when
// small parts use its low-detail mesh, one more per kind only when some parts are see-through,
// and one for all shadow blobs.

#include <array>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Gl.h"
#include "engine/render/GlProgram.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/ShapeMesh.h"

namespace engine {

class Engine;
class ShapeView;

// Where the scene is seen from, for one frame.
struct SceneView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 cameraPosition{0};
    glm::vec3 fogColor{0};  // the camera's background: far shapes fade into it
};

class SceneRenderer {
public:
    // A view wider than this (units from its centre) is ground or scenery and casts no blob.
    static constexpr float kMaxShadowRadius = 3.0f;

    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    bool Initialize(std::string& error);
    // Draws into the bound framebuffer; leaves depth test on and blending off.
    void Draw(Engine& engine, const SceneView& view);

    int DrawCallsLastFrame() const { return _drawCalls; }
    int PartsLastFrame() const { return _parts; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 size;  // xyz: the part's full extents; w: 1 for a capsule
        glm::vec4 color;
    };
    struct Shadow {
        glm::vec4 placement;  // x, z, radius, opacity
    };
    struct Batch {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        InstanceBuffer instances;
        GLsizei indexCount = 0;
        std::vector<Instance> opaque;
        std::vector<Instance> translucent;
    };

    void Collect(Engine& engine);
    void AddView(const ShapeView& view);
    void DrawBatch(Batch& batch, const std::vector<Instance>& instances);

    GlProgram _shapeProgram;
    GlProgram _shadowProgram;
    // Two per kind: full detail, then low detail (unused for boxes and planes).
    std::array<Batch, ShapeMesh::kShapeKindCount * 2> _batches;
    GLuint _shadowVao = 0;
    GLuint _shadowQuad = 0;
    InstanceBuffer _shadowInstances;
    std::vector<Shadow> _shadows;
    std::vector<ShapeView*> _views;
    int _drawCalls = 0;
    int _parts = 0;
};

}  // namespace engine
