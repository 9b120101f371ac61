#include "game/combat/MissileMover.h"

#include "engine/reflect/Reflect.h"

namespace game {

void MissileMover::AddForce(const glm::vec3& direction) {
    if (engine::PhysicsBody* body = Body()) body->AddForce(direction);
}

void MissileMover::Reflect(engine::TypeBuilder<MissileMover>& t) {
    t.Base<MissileComponent>();
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::MissileMover>;
