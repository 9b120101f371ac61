#pragma once
// VirtualCamera: a framing the real camera can take. It is live while its scene object is
// active and the component enabled; the live one with the highest priority is what brains show
// (of equal priorities, the one activated last). Switching views is switching objects on and
// off, or changing priorities.
//
// Framing, updated each frame by CameraSystem while live:
// - With a follow target, the camera stands at the target's position plus followOffset. The
//   offset is in world axes, not the target's: the squad turns and dances while the view stays
//   steady behind it. followDamping (seconds, 0 = rigid) makes it trail the target, the gap
//   shrinking to about a third each followDamping seconds; on activation it starts in place.
//   followAxes scales the target's position per world axis before the offset: 1 follows it
//   fully, a fraction follows only that share of its distance from the world origin (a chase
//   view that drifts a little towards the leader at a rail and keeps the track's middle).
// - With a look-at target, it turns to face the target's position, scaled by lookAtAxes the
//   same way, plus lookAtOffset (world up).
// - Without targets it keeps its own node's placement, which scene data or tweens may set.
// The framing is written to the camera's own node; a CameraNoise on the same object shakes
// the pose on top (Pose()), without moving the node.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<SceneObject> follow;
    glm::vec3 followOffset{0};
    glm::vec3 followAxes{1};
    float followDamping = 0;
    Ref<SceneObject> lookAt;
    glm::vec3 lookAtOffset{0};
    glm::vec3 lookAtAxes{1};
    float fieldOfView = 60;  // vertical, degrees

    // The framing with the noise on top: what a brain places the real camera at.
    CameraPose Pose() const;
    uint64_t ActivationStamp() const { return _stamp; }

    // Called by CameraSystem each frame while live: follows, looks at, advances the noise.
    void UpdateCamera(float dt, float unscaledDt);

    static void Reflect(TypeBuilder<VirtualCamera>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t _stamp = 0;
    bool _snap = true;  // the next framing update skips damping
};

}  // namespace engine
