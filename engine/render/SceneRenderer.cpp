/*
 * Builds shaders, meshes and vertex arrays once in Initialize, then refills its instance lists
 * from the engine's views on each Draw. Collect empties the lists and passes each view to AddView,
 * which sorts the parts into batches and may queue a shadow. Draw submits opaque parts, then
 * shadows, then translucent parts, since the last two are tested against the depth left by the
 * first. Initialize and AddView must agree on the batch index, and the attribute locations must
 * match the shader text. A current GL context is needed from Initialize to the destructor.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Rotation.h"
#include "engine/render/AnimationPose.h"
#include "engine/view/ShapeView.h"

namespace engine {

namespace {

// Lighting is per vertex: the shapes are flat-coloured and small on screen, and a software
// rasteriser pays per fragment.
constexpr std::string_view kShapeVertex = R"GLSL(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iSize;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 size = iSize.xyz;
    vec3 local = aPosition * size;
    vec3 normalScale = size;
    if (iSize.w > 0.5) {
        // Round caps: each keeps the capsule's diameter and moves to its end.
        float diameter = 0.5 * (size.x + size.z);
        float capHeight = min(diameter, size.y);
        local.y = aPosition.y * capHeight + aCap * 0.5 * max(size.y - diameter, 0.0);
        normalScale.y = capHeight;
    }
    vec4 world = iModel * vec4(local, 1.0);
    vec3 normal = normalize(mat3(iModel) * (aNormal / max(abs(normalScale), vec3(1e-4))));
    float diffuse = max(dot(normal, uLightDirection), 0.0);
    float sky = 0.5 + 0.5 * normal.y;
    vec3 lit = iColor.rgb * (0.34 + 0.16 * sky + 0.62 * diffuse);
    vColor = vec4(lit, iColor.a);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)GLSL";

// Fog is per fragment: the ground and rails are single shapes hundreds of units long, and fog
// worked out at their far-apart corners would wash the whole track out.
constexpr std::string_view kShapeFragment = R"GLSL(#version 330 core
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float fog = clamp((distance(vWorld, uCameraPosition) - 45.0) / 110.0, 0.0, 0.75);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)GLSL";

// Corners run from -1 to 1, so aCorner is also the position inside the blob in units of its
// radius. iPlacement is Shadow::placement, whose second component is a world z: at (3, 5) with
// radius 2, the corner (1, -1) lands at x = 5, z = 3.
constexpr std::string_view kShadowVertex = R"GLSL(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPlacement;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vOpacity;
void main() {
    vLocal = aCorner;
    vOpacity = iPlacement.w;
    // Just above y = 0 so the blob wins the depth test against the ground it lies on.
    vec3 world = vec3(iPlacement.x + aCorner.x * iPlacement.z, 0.02, iPlacement.y + aCorner.y * iPlacement.z);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)GLSL";

// Cuts the square to a disc. Opacity is full out to 0.35 of the radius, half at 0.675 and zero at
// the rim, so the discarded corners leave no visible edge.
constexpr std::string_view kShadowFragment = R"GLSL(#version 330 core
in vec2 vLocal;
in float vOpacity;
out vec4 fragColor;
void main() {
    float d = length(vLocal);
    if (d >= 1.0) discard;
    fragColor = vec4(0.0, 0.0, 0.0, vOpacity * (1.0 - smoothstep(0.35, 1.0, d)));
}
)GLSL";

// Towards the light: from above, a little from the left and from behind the camera.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));
// The blob's strength at its centre for a figure at ground level; height and a tint alpha below 1
// only lower it.
constexpr float kShadowOpacity = 0.38f;
constexpr float kShadowSpread = 1.5f;  // blob radius over the figure's own reach
constexpr float kShadowFadeHeight = 4.0f;  // a blob fades out as its figure rises this high

}  // namespace

// Zero marks an object that was never created, as after a failed Initialize or in the low-detail
// slots of boxes and planes. A batch's two buffers are generated together, so testing one covers
// both.
SceneRenderer::~SceneRenderer() {
    for (Batch& batch : _batches) {
        const GLuint buffers[] = {batch.vertexBuffer, batch.indexBuffer};
        if (batch.vertexBuffer) glDeleteBuffers(2, buffers);
        if (batch.vao) glDeleteVertexArrays(1, &batch.vao);
    }
    if (_shadowQuad) glDeleteBuffers(1, &_shadowQuad);
    if (_shadowVao) glDeleteVertexArrays(1, &_shadowVao);
}

// On failure the error is prefixed with the program that did not build, and no mesh or vertex
// array has been created yet.
bool SceneRenderer::Initialize(std::string& error) {
    if (!_shapeProgram.Build(kShapeVertex, kShapeFragment, error)) {
        error = "shape shader: " + error;
        return false;
    }
    if (!_shadowProgram.Build(kShadowVertex, kShadowFragment, error)) {
        error = "shadow shader: " + error;
        return false;
    }
    for (size_t index = 0; index < _batches.size(); ++index) {
        Batch& batch = _batches[index];
        // Slots come in pairs, so index 5 is kind 2 at low detail. The cast needs ShapeKind's
        // values to run from 0 without gaps.
        const ShapeKind kind = ShapeKind(index / 2);
        const MeshDetail detail = index % 2 == 0 ? MeshDetail::Full : MeshDetail::Low;
        // A skipped slot keeps vao 0 and no mesh. AddView asks the same HasLowDetail question, so
        // no instance is ever filed there.
        if (detail == MeshDetail::Low && !ShapeMesh::HasLowDetail(kind)) continue;
        const ShapeMeshData mesh = ShapeMesh::Build(kind, detail);
        batch.indexCount = GLsizei(mesh.indices.size());
        glGenVertexArrays(1, &batch.vao);
        GLuint buffers[2];
        glGenBuffers(2, buffers);
        batch.vertexBuffer = buffers[0];
        batch.indexBuffer = buffers[1];
        // Bound before the setup below because it records the attribute pointers and the index
        // buffer binding; DrawBatch then has to bind only this.
        glBindVertexArray(batch.vao);
        glBindBuffer(GL_ARRAY_BUFFER, batch.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(ShapeVertex)), mesh.vertices.data(),
                     GL_STATIC_DRAW);
        const auto vertexAttribute = [](GLuint index, GLint count, size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                                  reinterpret_cast<const void*>(offset));
        };
        vertexAttribute(0, 3, offsetof(ShapeVertex, position));
        vertexAttribute(1, 3, offsetof(ShapeVertex, normal));
        vertexAttribute(2, 1, offsetof(ShapeVertex, capSign));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint16_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        // glVertexAttribPointer captures the buffer bound at the time of the call, so the mesh
        // attributes are set before this line and the instance attributes after it.
        batch.instances.Create();
        const auto instanceAttribute = [](GLuint index, size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(offset));
            // Steps the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(index, 1);
        };
        // A mat4 attribute occupies four consecutive locations, one per column, so model takes 3
        // to 6 and leaves 7 and 8 for size and colour.
        for (GLuint column = 0; column < 4; ++column)
            instanceAttribute(3 + column, offsetof(Instance, model) + column * sizeof(glm::vec4));
        instanceAttribute(7, offsetof(Instance, size));
        instanceAttribute(8, offsetof(Instance, color));
    }

    glGenVertexArrays(1, &_shadowVao);
    glGenBuffers(1, &_shadowQuad);
    glBindVertexArray(_shadowVao);
    // Ordered as a triangle strip, so four corners make both triangles without an index buffer.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, _shadowQuad);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    _shadowInstances.Create();
    glEnableVertexAttribArray(1);
    // Placement is Shadow's only field, hence offset 0; a field added before it would need an
    // offset here.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Shadow), nullptr);
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    return true;
}

// Files each visible part under its batch and adds at most one shadow for the whole view. The
// returns after the loop drop only the shadow, as the parts are already queued.
void SceneRenderer::AddView(const ShapeView& view) {
    const SceneNode& node = view.Node();
    const glm::mat4 model = AnimationPose::PosedWorldMatrix(node);
    const glm::vec4 tint(view.tint.r, view.tint.g, view.tint.b, view.tint.a);
    const glm::vec3 lossy = glm::abs(node.LossyScale());
    const float objectScale = std::max(lossy.x, std::max(lossy.y, lossy.z));
    float reach = 0;  // how far the figure extends sideways from its origin, for the blob
    for (const ShapePart& part : view.parts) {
        Instance instance;
        // Translation comes before rotation, so a part turns about its own centre and not about
        // the figure's origin. The part's size stays out of the matrix because the shader needs it
        // separately to keep capsule caps round.
        instance.model = glm::translate(model, part.offset);
        if (part.rotation != glm::vec3(0)) instance.model = instance.model * glm::mat4_cast(QuaternionFromEuler(part.rotation));
        instance.size = glm::vec4(part.size, part.shape == ShapeKind::Capsule ? 1.0f : 0.0f);
        instance.color = glm::vec4(part.color.r, part.color.g, part.color.b, part.color.a) * tint;
        // Skipped before reach is updated, so invisible parts do not widen the blob, and a tint
        // with zero alpha removes the shadow along with the parts.
        if (instance.color.a <= 0) continue;
        // Judged by the longest side at the largest axis scale: a longest side of 0.3 is small at
        // scale 1, but at scale 2 it measures 0.6 and gets full detail.
        const bool small = std::max(part.size.x, std::max(part.size.y, part.size.z)) * objectScale <= ShapeMesh::kLowDetailSize;
        Batch& batch = _batches[size_t(part.shape) * 2 + (small && ShapeMesh::HasLowDetail(part.shape) ? 1 : 0)];
        (instance.color.a < 0.999f ? batch.translucent : batch.opaque).push_back(instance);
        // A part 0.6 wide at offset (0.3, 0, 0.4) reaches 0.5 + 0.3 = 0.8. Planes are left out, so
        // a view made only of planes casts no blob.
        if (part.shape != ShapeKind::Plane)
            reach = std::max(reach, std::hypot(part.offset.x, part.offset.z) + 0.5f * std::max(part.size.x, part.size.z));
    }
    if (!view.groundShadow || reach <= 0) return;
    const float radius = reach * std::max(lossy.x, lossy.z) * kShadowSpread;
    const glm::vec3 position = node.Position();
    // Falls linearly with height: at y = 1 it is 0.75, which gives an opacity of 0.38 * 0.75 =
    // 0.285 under an opaque tint.
    const float lift = std::clamp(1.0f - position.y / kShadowFadeHeight, 0.0f, 1.0f);
    // The test on y is needed because lift clamps to full strength below the ground.
    if (radius > kMaxShadowRadius || lift <= 0 || position.y < -0.5f) return;
    // Pushed a little away from the light, so the blob peeks out on the figure's shaded side.
    const glm::vec2 away = -glm::normalize(glm::vec2(kLightDirection.x, kLightDirection.z)) * (radius * 0.15f);
    _shadows.push_back({glm::vec4(position.x + away.x, position.z + away.y, radius,
                                  kShadowOpacity * lift * std::min(tint.a, 1.0f))});
}

// Clearing keeps the vectors' capacity, so a steady scene reuses their memory from frame to frame.
// The pointers in _views are read only here, right after they are fetched.
void SceneRenderer::Collect(Engine& engine) {
    for (Batch& batch : _batches) {
        batch.opaque.clear();
        batch.translucent.clear();
    }
    _shadows.clear();
    _views.clear();
    engine.FindObjectsOfType(_views);
    for (const ShapeView* view : _views) AddView(*view);
}

// Expects the caller to have set the program, blending and depth state. A batch's opaque and
// translucent lists share one instance buffer, so each upload must be drawn before the next. The
// early return also keeps slots without a mesh from being drawn.
void SceneRenderer::DrawBatch(Batch& batch, const std::vector<Instance>& instances) {
    if (instances.empty()) return;
    batch.instances.Upload(instances.data(), instances.size() * sizeof(Instance));
    glBindVertexArray(batch.vao);
    glDrawElementsInstanced(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(instances.size()));
    ++_drawCalls;
    _parts += int(instances.size());
}

// The counters are reset before the validity check, so a renderer without a shape program reports
// zero draws and parts.
void SceneRenderer::Draw(Engine& engine, const SceneView& view) {
    _drawCalls = 0;
    _parts = 0;
    if (!_shapeProgram.IsValid()) return;
    Collect(engine);
    const glm::mat4 viewProjection = view.projection * view.view;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The camera's view matrix mirrors z (engine space is left-handed), which turns outward
    // faces clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    _shapeProgram.Use();
    _shapeProgram.Set("uViewProjection", viewProjection);
    _shapeProgram.Set("uLightDirection", kLightDirection);
    _shapeProgram.Set("uCameraPosition", view.cameraPosition);
    _shapeProgram.Set("uFogColor", view.fogColor);
    for (Batch& batch : _batches) DrawBatch(batch, batch.opaque);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With depth writes on, overlapping blobs would reject each other under GL_LESS, as they all
    // lie at the same height, and a see-through part could hide others drawn after it.
    glDepthMask(GL_FALSE);
    if (!_shadows.empty()) {
        // The quad winds the other way from the shape meshes: its first triangle's right-handed
        // normal points down, so culling would remove the blobs as seen from above.
        glDisable(GL_CULL_FACE);
        _shadowProgram.Use();
        _shadowProgram.Set("uViewProjection", viewProjection);
        _shadowInstances.Upload(_shadows.data(), _shadows.size() * sizeof(Shadow));
        glBindVertexArray(_shadowVao);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(_shadows.size()));
        ++_drawCalls;
        glEnable(GL_CULL_FACE);
    }
    // GL keeps uniforms per program, so the values set for the opaque pass still hold.
    _shapeProgram.Use();
    for (Batch& batch : _batches) DrawBatch(batch, batch.translucent);

    // Depth writes must be back on before the next frame, because glClear leaves the depth buffer
    // alone while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace engine
