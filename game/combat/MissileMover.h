#pragma once
// MissileMover: launches a missile. The force acts for the next physics step only (not an
// impulse): the velocity changes by force x step / mass.

#include <glm/vec3.hpp>

#include "game/combat/Missile.h"

namespace game {

class MissileMover final : public MissileComponent {
public:
    static void Reflect(engine::TypeBuilder<MissileMover>& t);

    void AddForce(const glm::vec3& direction);
};

}  // namespace game
