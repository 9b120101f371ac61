#pragma once
// PlayerController: the squad leader's brain, on the object tagged "Player". GameManager hands
// control over and takes it back through the operations below; each one does what it must to the
// leader's own motion and facing. Steering, the sensor, the volleys and the gates join it with
// the squad.

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/Reflect.h"

namespace game {

class PlayerController : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<PlayerController>&) {}

    // Steering off, motion stopped, facing back towards the camera (the world point (0, 0, -1)).
    void DisableControl();
    // Steering on, facing down the track (the world point (0, 0, 1)).
    void EnableControl();
    // The squad celebrates; the leader's own motion and facing are left as they are.
    void Victory();
    // Motion stopped, the leader placed at `position`, facing back towards the camera.
    void Refresh(const glm::vec3& position);

    bool IsControlEnabled() const { return enableControl; }
    glm::vec3 GetPosition() const;

protected:
    void Awake() override;

private:
    void StopMotion();

    engine::Ref<engine::PhysicsBody> rigidControl;
    bool enableControl = false;
};

}  // namespace game
