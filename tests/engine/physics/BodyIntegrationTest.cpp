// How bodies move in the physics phase: gravity, forces, velocities, kinematic bodies.
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/reflect/Reflect.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

// Checks how a physics body turns gravity, forces and velocities into motion, one fixed step at a
// time. The tests place bodies through the fixture, set their fields, advance with PhysicsSteps or
// World().RunFrame, and compare velocity and node position with values worked out by hand. Pusher
// serves the one case where a force has to arrive from inside a frame's Update. Several expected
// values are plain literals that hold only for a step of 0.02 s, so changing the fixed step means
// reworking them.
constexpr float kStep = FrameClock::kFixedDeltaTime;

class BodyIntegrationTest : public PhysicsFixture {
protected:
    PhysicsBody* Body(const std::string& name, const glm::vec3& position) {
        return Place(name, position)->AddComponent<PhysicsBody>();
    }
};

// Pushes its body during Update, as shooters do when a volley fires between physics steps.
class Pusher : public Behaviour {
public:
    // Holds a single push: zero means none is waiting, and a value set by a test is handed over in
    // the next Update.
    glm::vec3 force{0};
    static void Reflect(TypeBuilder<Pusher>&) {}

protected:
    void Update() override {
        if (force == glm::vec3(0)) return;
        // The result is used unchecked, so a Pusher must share its object with a PhysicsBody.
        GetComponent<PhysicsBody>()->AddForce(force);
        // Cleared so that one request gives one push; otherwise the force would be added again in
        // every later frame.
        force = glm::vec3(0);
    }
};

TEST_F(BodyIntegrationTest, GravityAcceleratesOnlyBodiesThatAskForIt) {
    PhysicsBody* falling = Body("Falling", {0, 10, 0});
    falling->useGravity = true;
    PhysicsBody* floating = Body("Floating", {0, 10, 0});
    EXPECT_FALSE(floating->useGravity) << "without contact response, gravity must be opt-in";
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -9.81f, 0));

    PhysicsSteps(3);
    // semi-implicit Euler: the velocity changes first, then moves the body
    EXPECT_NEAR(falling->velocity.y, -9.81f * 3 * kStep, 1e-5f);
    // Steps 1, 2 and 3 move the body by 1, 2 and 3 times g * kStep * kStep, about 0.0235 down in
    // all. Moving before the velocity change would give 0 + 1 + 2 instead.
    EXPECT_NEAR(falling->Node().Position().y, 10 - 9.81f * kStep * kStep * (1 + 2 + 3), 1e-5f);
    EXPECT_EQ(floating->Node().Position(), glm::vec3(0, 10, 0));
    EXPECT_EQ(floating->velocity, glm::vec3(0));

    // Speed already gained is kept; only the next step's gain uses the new gravity.
    WorldPhysics().SetGravity({0, -20, 0});
    PhysicsSteps(1);
    EXPECT_NEAR(falling->velocity.y, -9.81f * 3 * kStep - 20 * kStep, 1e-5f);
}

TEST_F(BodyIntegrationTest, AForceActsForOneStepDividedByTheMass) {
    struct Case {
        const char* name;
        float mass;
        std::vector<glm::vec3> forces;  // added before the first step
        glm::vec3 velocity;             // after that step, and still after the next
    };
    // Velocity is total force / mass * kStep: 100 / 2 * 0.02 = 1 for the first case. Zero mass
    // must leave the body at rest instead of dividing by zero.
    const Case cases[] = {
        {"single force", 2, {{100, 0, 0}}, {1, 0, 0}},
        {"forces add up", 1, {{10, 0, 0}, {0, 0, 5}}, {0.2f, 0, 0.1f}},
        {"rocket push", 1, {{0, -2000, 0}}, {0, -40, 0}},
        {"no mass ignores forces", 0, {{100, 0, 0}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsBody* body = Body(c.name, {0, 0, 0});
        body->mass = c.mass;
        for (const glm::vec3& force : c.forces) body->AddForce(force);
        PhysicsSteps(1);
        EXPECT_NEAR(glm::length(body->velocity - c.velocity), 0, 1e-5f);
        // The body starts at the origin, and the new velocity already moves it within the same
        // step.
        EXPECT_NEAR(glm::length(body->Node().Position() - c.velocity * kStep), 0, 1e-5f);
        EXPECT_EQ(body->PendingForce(), glm::vec3(0));
        PhysicsSteps(1);
        EXPECT_NEAR(glm::length(body->velocity - c.velocity), 0, 1e-5f) << "the force was used up by one step";
        // Takes this case's body out of play so that later cases step only their own.
        body->Owner().SetActive(false);
    }
}

TEST_F(BodyIntegrationTest, AForceAddedDuringUpdateActsInTheNextStep) {
    PhysicsBody* body = Body("Bullet", {0, 0, 0});
    auto* pusher = body->Owner().AddComponent<Pusher>();
    PhysicsSteps(1);
    pusher->force = {0, 0, 50};
    World().RunFrame(kStep);  // this frame's step runs before the push
    EXPECT_EQ(body->velocity, glm::vec3(0));
    World().RunFrame(kStep);
    // 50 * 0.02 = 1 with the default mass.
    EXPECT_NEAR(body->velocity.z, 1.0f, 1e-6f);
}

TEST_F(BodyIntegrationTest, VelocitiesMoveAndTurnTheNodeAboutWorldAxes) {
    PhysicsBody* body = Body("Spinner", {0, 0, 0});
    const glm::quat start = QuaternionFromEuler({90, 0, 0});
    body->Node().SetRotation(start);
    body->velocity = {0, 0, 5};
    body->angularVelocity = {0, Mathf::PI / 2, 0};
    // 50 steps make one second: 5 units along Z and a quarter turn.
    PhysicsSteps(50);
    EXPECT_NEAR(glm::length(body->Node().Position() - glm::vec3(0, 0, 5)), 0, 1e-4f);
    // a quarter turn about world up applied after the node's own pitch
    const glm::quat expected = glm::angleAxis(Mathf::PI / 2, glm::vec3(0, 1, 0)) * start;
    EXPECT_NEAR(AngleBetween(body->Node().Rotation(), expected), 0, 0.01f);
}

TEST_F(BodyIntegrationTest, AChildBodyMovesInWorldSpaceUnderATurnedScaledParent) {
    SceneObject* parent = Place("Parent", {5, 0, 0});
    parent->Node().SetEulerAngles({0, 90, 0});
    parent->Node().SetLocalScale({2, 2, 2});
    SceneObject* child = Place("Child", {5, 0, 1}, parent);
    auto* body = child->AddComponent<PhysicsBody>();
    body->velocity = {1, 0, 0};
    PhysicsSteps(10);
    // Ten steps at speed 1 add 0.2 along world X. Read in the parent's space, the velocity would
    // be turned onto the Z axis and doubled.
    EXPECT_NEAR(glm::length(child->Node().Position() - glm::vec3(5.2f, 0, 1)), 0, 1e-4f);
}

TEST_F(BodyIntegrationTest, KinematicBodiesIgnoreGravityAndForcesButKeepTheirVelocity) {
    PhysicsBody* body = Body("Mover", {0, 0, 0});
    body->isKinematic = true;
    body->useGravity = true;
    body->velocity = {1, 0, 0};
    body->AddForce({0, 500, 0});
    PhysicsSteps(10);
    EXPECT_EQ(body->velocity, glm::vec3(1, 0, 0));
    EXPECT_NEAR(glm::length(body->Node().Position() - glm::vec3(0.2f, 0, 0)), 0, 1e-5f);
    EXPECT_EQ(body->PendingForce(), glm::vec3(0)) << "a kinematic step discards forces too";
}

TEST_F(BodyIntegrationTest, BodiesOutOfPlayStayPutAndDropTheirForces) {
    PhysicsBody* disabled = Body("Disabled", {0, 0, 0});
    PhysicsBody* inactive = Body("Inactive", {0, 0, 0});
    SceneObject* parent = Place("Parent", {0, 0, 0});
    PhysicsBody* underInactive = Body("UnderInactive", {0, 0, 0});
    // This body's own object stays active; it leaves play only through its parent.
    underInactive->Owner().Node().SetParent(&parent->Node());
    for (PhysicsBody* body : {disabled, inactive, underInactive}) {
        body->velocity = {0, 0, 1};
        body->AddForce({0, 0, 100});
    }
    disabled->SetEnabled(false);
    inactive->Owner().SetActive(false);
    parent->SetActive(false);
    // The count drops as soon as the bodies are switched off, before any step runs.
    EXPECT_EQ(WorldPhysics().BodyCount(), 0u);
    PhysicsSteps(5);
    for (PhysicsBody* body : {disabled, inactive, underInactive}) {
        SCOPED_TRACE(body->Owner().Name());
        EXPECT_EQ(body->Node().Position(), glm::vec3(0));
    }

    disabled->SetEnabled(true);
    inactive->Owner().SetActive(true);
    parent->SetActive(true);
    PhysicsSteps(1);
    for (PhysicsBody* body : {disabled, inactive, underInactive}) {
        SCOPED_TRACE(body->Owner().Name());
        // Velocity survives the time out of play, whereas a kept force would have raised it to 1 +
        // 100 * 0.02 = 3.
        EXPECT_EQ(body->velocity, glm::vec3(0, 0, 1)) << "the force from before was dropped";
        EXPECT_NEAR(body->Node().Position().z, kStep, 1e-6f);
    }
}

}  // namespace
