#pragma once
// Missile: the flying part of a bullet or a rocket, a pooled object with a physics body. Its
// parts (MissileMover, MissileImpact) find it on the same object. When released to the pool it
// stops, so a reused missile starts at rest.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class Missile final : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Missile>&);

    engine::PhysicsBody* Rigid() const { return _rigid.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Ref<engine::PhysicsBody> _rigid;
};

// Base of the missile's parts: finds the Missile on the same object when created.
class MissileComponent : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<MissileComponent>&);

protected:
    void Awake() override;
    // The missile's body while the missile exists. Kept once found (a missile's body is fixed
    // when it is created): every bullet in flight asks on every physics step, and going through
    // the Missile each time visits one more object scattered in memory.
    engine::PhysicsBody* Body();

    engine::Ref<Missile> missile;

private:
    engine::Ref<engine::PhysicsBody> _body;
};

}  // namespace game
