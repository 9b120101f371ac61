/*
 * Gives physics tests a world in which colliders can be placed by name and queried by name. The
 * shape helpers go through Place, which makes and positions an object, then add a collider and set
 * its fields on the live component. Logged attaches a listener that writes into the fixture's
 * shared contact list, which fills as PhysicsSteps runs frames. Overlapping passes a query's
 * result through NamesOf, so a test can compare plain strings in order.
 */
#pragma once
// The physics test world: an engine fixture that places colliders in one call, steps physics
// one fixed step at a time, and a behaviour that logs the trigger contacts it receives.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace physicstest {

// Logs "self<other" for each contact, and runs `onEnter` after logging.
class TriggerLog : public engine::Behaviour {
public:
    // Borrowed, not owned: it must outlive the behaviour. Null turns logging off and leaves
    // onEnter working.
    std::vector<std::string>* log = nullptr;
    std::function<void(engine::Collider&)> onEnter;

    static void Reflect(engine::TypeBuilder<TriggerLog>&);

    void OnTriggerEnter(engine::Collider& other) override {
        // The receiver comes first: "A<B" means that A was told about B.
        if (log) log->push_back(Owner().Name() + "<" + other.Owner().Name());
        if (onEnter) onEnter(other);
    }
};

class PhysicsFixture : public enginetest::EngineFixture {
protected:
    engine::PhysicsWorld& WorldPhysics() { return engine::PhysicsWorld::Of(World()); }

    // Exactly one physics step per frame.
    void PhysicsSteps(int count) {
        for (int i = 0; i < count; ++i) World().RunFrame(engine::FrameClock::kFixedDeltaTime);
    }

    engine::SceneObject* Place(const std::string& name, const glm::vec3& position,
                               engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = Make(name, parent);
        object->Node().SetPosition(position);
        return object;
    }
    engine::SphereCollider* Sphere(const std::string& name, const glm::vec3& position, float radius,
                                   bool trigger = false) {
        auto* collider = Place(name, position)->AddComponent<engine::SphereCollider>();
        collider->SetRadius(radius);
        collider->SetTrigger(trigger);
        return collider;
    }
    // The size is the full edge length along each axis, not half of it.
    engine::BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             bool trigger = false) {
        auto* collider = Place(name, position)->AddComponent<engine::BoxCollider>();
        collider->SetSize(size);
        collider->SetTrigger(trigger);
        return collider;
    }
    // Attaches the listener to the object that owns the component, so a collider or a body can be
    // passed alike.
    TriggerLog* Logged(engine::Component* component) {
        auto* logger = component->Owner().AddComponent<TriggerLog>();
        logger->log = &contacts;
        return logger;
    }
    // The names of what a query returned, in order.
    static std::vector<std::string> NamesOf(const std::vector<engine::Collider*>& colliders, int count) {
        std::vector<std::string> names;
        // Stops at the count the query returned; the buffer is usually longer and its remaining
        // entries are null.
        for (int i = 0; i < count; ++i) names.push_back(colliders[size_t(i)]->Owner().Name());
        return names;
    }
    std::vector<std::string> Overlapping(const glm::vec3& center, float radius,
                                         engine::LayerMask mask = engine::LayerMask::Everything(),
                                         engine::QueryTriggers triggers = engine::QueryTriggers::Collide) {
        // Sets the limit for this helper: a query stops at the buffer's size, so a test expecting
        // more than 64 results needs its own buffer.
        std::vector<engine::Collider*> buffer(64);
        return NamesOf(buffer, engine::Physics::OverlapSphere(center, radius, buffer, mask, triggers));
    }

    // Shared by all the listeners made through Logged, so it keeps the order of contacts across
    // objects.
    std::vector<std::string> contacts;
};

}  // namespace physicstest
