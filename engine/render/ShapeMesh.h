#pragma once
// ShapeMesh: the unit mesh of each ShapeKind, built on the CPU once, that the scene renderer
// draws instanced. Unit shapes span -0.5..0.5 on every axis they use (a plane lies in y = 0),
// so a part's full-extent size is the per-instance scale. A capsule is the exception that
// cannot be a plain scale: its vertices carry which end cap they belong to, and the vertex
// shader keeps the caps round by moving them apart instead of stretching them.

#include <cstdint>
#include <vector>

#include "engine/view/ShapeView.h"

namespace engine {

struct ShapeVertex {
    float position[3];
    float normal[3];
    // Capsules: +1 top cap, -1 bottom cap (the cylinder's rim rings take their own end's
    // sign); 0 for every other shape.
    float capSign;
};

struct ShapeMeshData {
    std::vector<ShapeVertex> vertices;
    std::vector<uint16_t> indices;  // triangles whose right-handed normal points outward
};

// Round shapes come in two levels of detail; boxes and planes are the same in both.
enum class MeshDetail { Full, Low };

class ShapeMesh {
public:
    static constexpr int kShapeKindCount = 6;
    // A part no bigger than this across (world units) is drawn with the low-detail mesh.
    static constexpr float kLowDetailSize = 0.35f;

    static ShapeMeshData Build(ShapeKind kind, MeshDetail detail = MeshDetail::Full);
    static bool HasLowDetail(ShapeKind kind) { return kind != ShapeKind::Box && kind != ShapeKind::Plane; }
};

}  // namespace engine
