#pragma once
// CameraPose: what a camera needs from a framing: where it is, where it looks, how wide.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct CameraPose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;

    // Position and field of view linearly, rotation along the shorter arc.
    static CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t) {
        return {from.position + (to.position - from.position) * t, glm::slerp(from.rotation, to.rotation, t),
                from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t};
    }
};

}  // namespace engine
