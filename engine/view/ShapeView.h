#pragma once
// ShapeView: the look of an object as a few primitive shapes, each placed in the object's own
// space. Several parts make one figure (a soldier is a capsule body, a sphere head and a box
// gun). The renderer poses the whole view from the Animator on the same object, when there is
// one, so a soldier breathes in "Idle" and falls over in "Death" with no extra data.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Cone, Plane };
inline void ReflectEnum(EnumBuilder<ShapeKind>& e) {
    e.Value("Box", ShapeKind::Box)
        .Value("Sphere", ShapeKind::Sphere)
        .Value("Capsule", ShapeKind::Capsule)
        .Value("Cylinder", ShapeKind::Cylinder)
        .Value("Cone", ShapeKind::Cone)
        .Value("Plane", ShapeKind::Plane);
}

struct ShapePart {
    ShapeKind shape = ShapeKind::Box;
    glm::vec3 offset{0, 0, 0};
    // Full extents along x, y, z: a sphere of size 1 has radius 0.5; a plane uses x and z.
    glm::vec3 size{1, 1, 1};
    glm::vec3 rotation{0, 0, 0};  // Euler degrees, like node rotations in content
    Color color;

    static void Reflect(TypeBuilder<ShapePart>& t);
};

class ShapeView : public Component {
public:
    std::vector<ShapePart> parts;
    // A soft dark disc on the ground (y = 0) below the object.
    bool groundShadow = true;
    // Multiplies every part's colour: a hit flash or a rank tint without copying the parts.
    Color tint;

    static void Reflect(TypeBuilder<ShapeView>& t);
};

}  // namespace engine
