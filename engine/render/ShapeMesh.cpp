#include "engine/render/ShapeMesh.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
struct Detail {
    int segments;     // around the y axis of round shapes
    int sphereRings;  // pole to pole
    int capRings;     // per capsule end
};
constexpr Detail kFull{12, 8, 3};
// Small parts (bullets, guns, particles) cover a few pixels: a coarse ring reads the same.
constexpr Detail kLow{8, 6, 2};

class MeshBuilder {
public:
    MeshBuilder(ShapeMeshData& out, int segmentCount) : segments(segmentCount), _out(out) {}

    const int segments;

    uint16_t Vertex(glm::vec3 position, glm::vec3 normal, float capSign = 0) {
        _out.vertices.push_back({{position.x, position.y, position.z}, {normal.x, normal.y, normal.z}, capSign});
        return uint16_t(_out.vertices.size() - 1);
    }
    // Winds the triangle so that its right-handed normal points along `outward`.
    void Triangle(uint16_t a, uint16_t b, uint16_t c, glm::vec3 outward) {
        const glm::vec3 pa = At(a), pb = At(b), pc = At(c);
        if (glm::dot(glm::cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
        _out.indices.insert(_out.indices.end(), {a, b, c});
    }
    void Raw(uint16_t a, uint16_t b, uint16_t c) { _out.indices.insert(_out.indices.end(), {a, b, c}); }
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d, glm::vec3 outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    glm::vec3 At(uint16_t index) const {
        const float* p = _out.vertices[index].position;
        return {p[0], p[1], p[2]};
    }

private:
    ShapeMeshData& _out;
};

glm::vec3 Around(const MeshBuilder& mesh, int segment, float radius, float y) {
    const float angle = 2 * kPi * float(segment) / float(mesh.segments);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void BuildBox(MeshBuilder& mesh) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal{0};
            normal[axis] = side;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            uint16_t corners[4];
            const float du[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, dv[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int i = 0; i < 4; ++i) {
                glm::vec3 p = normal * 0.5f;
                p[u] = du[i];
                p[v] = dv[i];
                corners[i] = mesh.Vertex(p, normal);
            }
            mesh.Quad(corners[0], corners[1], corners[2], corners[3], normal);
        }
    }
}

// Rings of a sphere of diameter 1 from `fromLat` to `toLat` (radians, -pi/2 at the bottom);
// outward normals are the sphere's.
void BuildSphereBand(MeshBuilder& mesh, float fromLat, float toLat, int rings, float capSign) {
    std::vector<uint16_t> previous, current;
    for (int ring = 0; ring <= rings; ++ring) {
        const float lat = fromLat + (toLat - fromLat) * float(ring) / float(rings);
        current.clear();
        for (int s = 0; s <= mesh.segments; ++s) {
            const glm::vec3 n = Around(mesh, s, std::cos(lat), std::sin(lat));
            current.push_back(mesh.Vertex(n * 0.5f, n, capSign));
        }
        if (ring > 0)
            for (int s = 0; s < mesh.segments; ++s) {
                const glm::vec3 mid = glm::normalize(mesh.At(previous[s]) + mesh.At(current[s + 1]));
                mesh.Quad(previous[s], previous[s + 1], current[s + 1], current[s], mid);
            }
        std::swap(previous, current);
    }
}

void BuildDisc(MeshBuilder& mesh, float y, float radius, float normalY, float capSign = 0) {
    const glm::vec3 normal{0, normalY, 0};
    const uint16_t centre = mesh.Vertex({0, y, 0}, normal, capSign);
    const uint16_t first = uint16_t(centre + 1);  // the ring follows the centre
    for (int s = 0; s <= mesh.segments; ++s) mesh.Vertex(Around(mesh, s, radius, y), normal, capSign);
    for (int s = 0; s < mesh.segments; ++s) mesh.Triangle(centre, uint16_t(first + s), uint16_t(first + s + 1), normal);
}

// A side wall from a ring of `bottomRadius` at `bottomY` to one of `topRadius` at `topY`.
void BuildWall(MeshBuilder& mesh, float bottomRadius, float topRadius, float bottomY = -0.5f, float topY = 0.5f,
               float bottomSign = 0, float topSign = 0) {
    // The slope tilts the normals of a cone up by the wall's angle.
    const float rise = bottomRadius - topRadius;
    std::vector<uint16_t> bottom, top;
    for (int s = 0; s <= mesh.segments; ++s) {
        const glm::vec3 flat = Around(mesh, s, 1, 0);
        const glm::vec3 normal = glm::normalize(glm::vec3(flat.x, rise, flat.z));
        bottom.push_back(mesh.Vertex(Around(mesh, s, bottomRadius, bottomY), normal, bottomSign));
        top.push_back(mesh.Vertex(Around(mesh, s, topRadius, topY), normal, topSign));
    }
    // Wound by hand: a capsule's rings coincide in the unit mesh, so the winding cannot be
    // read from the positions.
    for (int s = 0; s < mesh.segments; ++s) {
        mesh.Raw(bottom[s], top[s + 1], bottom[s + 1]);
        mesh.Raw(bottom[s], top[s], top[s + 1]);
    }
}

void BuildPlane(MeshBuilder& mesh) {
    const glm::vec3 up{0, 1, 0};
    mesh.Quad(mesh.Vertex({-0.5f, 0, -0.5f}, up), mesh.Vertex({0.5f, 0, -0.5f}, up), mesh.Vertex({0.5f, 0, 0.5f}, up),
              mesh.Vertex({-0.5f, 0, 0.5f}, up), up);
}

}  // namespace

ShapeMeshData ShapeMesh::Build(ShapeKind kind, MeshDetail level) {
    const Detail detail = level == MeshDetail::Full ? kFull : kLow;
    ShapeMeshData data;
    MeshBuilder mesh(data, detail.segments);
    switch (kind) {
        case ShapeKind::Box:
            BuildBox(mesh);
            break;
        case ShapeKind::Sphere:
            BuildSphereBand(mesh, -kPi / 2, kPi / 2, detail.sphereRings, 0);
            break;
        case ShapeKind::Capsule:
            // Two hemispheres of a unit-diameter sphere around y = 0; the shader moves each
            // cap to its end of the capsule, which stretches the band joining them.
            BuildSphereBand(mesh, -kPi / 2, 0, detail.capRings, -1);
            BuildSphereBand(mesh, 0, kPi / 2, detail.capRings, 1);
            BuildWall(mesh, 0.5f, 0.5f, 0, 0, -1, 1);
            break;
        case ShapeKind::Cylinder:
            BuildWall(mesh, 0.5f, 0.5f);
            BuildDisc(mesh, 0.5f, 0.5f, 1);
            BuildDisc(mesh, -0.5f, 0.5f, -1);
            break;
        case ShapeKind::Cone:
            BuildWall(mesh, 0.5f, 0.0f);
            BuildDisc(mesh, -0.5f, 0.5f, -1);
            break;
        case ShapeKind::Plane:
            BuildPlane(mesh);
            break;
    }
    return data;
}

}  // namespace engine
