#include "game/combat/Missile.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

void Missile::Awake() { _rigid = engine::Ref<engine::PhysicsBody>(Owner().GetComponent<engine::PhysicsBody>()); }

void Missile::OnDisable() {
    // Released to the pool: the next shot must start from rest, not with this flight's speed.
    if (engine::PhysicsBody* body = _rigid.Get()) {
        body->velocity = glm::vec3(0);
        body->angularVelocity = glm::vec3(0);
    }
}

void MissileComponent::Awake() { missile = engine::Ref<Missile>(Owner().GetComponent<Missile>()); }

engine::PhysicsBody* MissileComponent::Body() {
    Missile* flying = missile.Get();
    if (!flying) return nullptr;
    if (engine::PhysicsBody* known = _body.Get()) return known;
    engine::PhysicsBody* body = flying->Rigid();
    _body = engine::Ref<engine::PhysicsBody>(body);
    return body;
}

void Missile::Reflect(engine::TypeBuilder<Missile>&) {}

void MissileComponent::Reflect(engine::TypeBuilder<MissileComponent>&) {}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::Missile>;
template struct engine::EmittedTypes<game::MissileComponent>;
