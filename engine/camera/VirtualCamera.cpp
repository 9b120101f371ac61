/*
 * Computes a virtual camera's framing and, separately, the shaken pose a brain shows. UpdateCamera
 * moves and turns the camera's own node and advances the noise; Pose reads that node and adds the
 * offsets to a copy, so the shake never feeds back into the damped follow.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Rotation.h"
#include "engine/reflect/Reflect.h"

namespace engine {

CameraPose VirtualCamera::Pose() const {
    const SceneNode& node = Node();
    CameraPose pose{node.Position(), node.Rotation(), fieldOfView};
    const CameraNoise* noise = GetComponent<CameraNoise>();
    if (noise && noise->IsActiveAndEnabled()) {
        // Uses the unshaken rotation, so it must precede the next line, which turns the pose about
        // its own axes.
        pose.position += pose.rotation * noise->PositionOffset();
        pose.rotation = pose.rotation * QuaternionFromEuler(noise->RotationOffset());
    }
    return pose;
}

void VirtualCamera::UpdateCamera(float dt, float unscaledDt) {
    SceneNode& node = Node();
    if (const SceneObject* target = follow.Get()) {
        const glm::vec3 goal = target->Node().Position() * followAxes + followOffset;
        if (_snap || followDamping <= 0) {
            node.SetPosition(goal);
        } else {
            // The exponential makes trailing independent of frame rate: for a still goal and
            // damping 0.5, one 0.1 s step keeps 0.819 of the gap, as do two 0.05 s steps keeping
            // 0.905 each.
            const float keep = std::exp(-dt / followDamping);
            node.SetPosition(goal + (node.Position() - goal) * keep);
        }
    }
    // Cleared even without a follow target, so one assigned later is approached with damping.
    _snap = false;
    if (const SceneObject* target = lookAt.Get()) {
        // Reads the node's position after the follow step, so the camera aims from where it stands
        // this frame.
        const glm::vec3 toTarget = target->Node().Position() * lookAtAxes + lookAtOffset - node.Position();
        // Standing on the target leaves the rotation as it was rather than snapping to identity.
        if (glm::dot(toTarget, toTarget) > 1e-12f) node.SetRotation(LookRotation(toTarget, kUp));
    }
    if (CameraNoise* noise = GetComponent<CameraNoise>(); noise && noise->IsActiveAndEnabled()) noise->Advance(unscaledDt);
}

void VirtualCamera::OnEnable() {
    _snap = true;
    _stamp = CameraSystem::Current().AddVirtualCamera(*this);
}

void VirtualCamera::OnDisable() {
    if (CameraSystem* system = CameraSystem::Find()) system->RemoveVirtualCamera(*this);
}

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
    t.Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset).Range(-1e5, 1e5)
        .Field("followAxes", &VirtualCamera::followAxes).Range(0, 1)
        .Field("followDamping", &VirtualCamera::followDamping).Range(0, 100)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("lookAtOffset", &VirtualCamera::lookAtOffset).Range(-1e5, 1e5)
        .Field("lookAtAxes", &VirtualCamera::lookAtAxes).Range(0, 1)
        .Field("fieldOfView", &VirtualCamera::fieldOfView).Range(1, 179);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::VirtualCamera>;
