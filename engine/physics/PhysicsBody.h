#pragma once
// PhysicsBody: makes its node move by itself. Each physics step, while the body is enabled on
// an active object, the world integrates it (semi-implicit Euler):
//   velocity += gravity * step (if useGravity) + force * step / mass  (not for kinematic bodies)
//   position += velocity * step;  rotation turns by angularVelocity * step (about world axes).
// There is no contact response: bodies pass through colliders, and triggers report it. So
// gravity is off unless asked for, or a body would fall through the ground.
// A kinematic body ignores gravity and forces but still moves by its velocities, which is how
// scripted movers (set the velocity, or set the position directly) are made; either way its
// colliders still start trigger contacts.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

class PhysicsBody final : public Component {
public:
    glm::vec3 velocity{0};         // units per second, world space
    glm::vec3 angularVelocity{0};  // radians per second about the world axes
    float mass = 1;                // a mass of 0 or less ignores forces
    bool useGravity = false;
    bool isKinematic = false;

    // A continuous force over the next physics step (not an impulse): that step changes the
    // velocity by force * step / mass. Forces added before a step add up; the step uses them up.
    void AddForce(const glm::vec3& force) { _force += force; }
    const glm::vec3& PendingForce() const { return _force; }

    static void Reflect(TypeBuilder<PhysicsBody>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    glm::vec3 _force{0};
    uint32_t _slot = 0xFFFFFFFFu;  // place in the world's body list while registered
};

}  // namespace engine
