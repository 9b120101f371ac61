// Content can place colliders and bodies: the registered names and fields, copies made from a
// template, and errors that name the field.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

// Loads JSON templates from a temporary folder through the real asset database, into the world
// that the physics fixture queries.
class PhysicsContentTest : public PhysicsFixture {
protected:
    PhysicsContentTest() {
        RegisterPhysicsTypes(_types);
        // The process id keeps test runs that go on at the same time out of each other's files.
        // Tests within one process share the path, so the folder is emptied before use.
        _folder = std::filesystem::temp_directory_path() / ("squadrun-physics-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder / "templates");
    }
    ~PhysicsContentTest() override {
        std::error_code ignored;
        // The overload with an error code does not throw on a file system failure, which matters
        // in a destructor.
        std::filesystem::remove_all(_folder, ignored);
    }

    AssetDatabase& Load(const std::string& coin) {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before LoadAll reads it.
        std::ofstream(_folder / "templates" / "Coin.json") << coin;
        AssetDatabase& database = engine::EmplaceCurrentService<AssetDatabase>(World(), _types);
        database.LoadAll(_folder);
        return database;
    }

    TypeRegistry _types;
    std::filesystem::path _folder;
};

// Gives every field a value of its own and checks it twice: through the getters, then by probing
// the world where the copy should be.
TEST_F(PhysicsContentTest, TemplatesPlaceCollidersAndBodiesWithTheirFields) {
    AssetDatabase& database = Load(R"({ "template": { "name": "Coin", "layer": 3, "components": [
        { "type": "SphereCollider", "radius": 2, "isTrigger": true, "center": [0, 1, 0] },
        { "type": "PhysicsBody", "velocity": [0, 0, 3], "angularVelocity": [0, 1, 0], "mass": 2,
          "useGravity": true, "isKinematic": true } ],
      "children": [ { "name": "Hull", "position": [0, 0, 10], "components": [
        { "type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": "Z" },
        { "type": "BoxCollider", "size": [1, 2, 1], "isTrigger": false } ] } ] } })");
    // The message is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(database.Errors().empty()) << database.Errors().front().ToString();
    EXPECT_EQ(WorldPhysics().ColliderCount(), 0u) << "a template's colliders are data, never in the world";

    SceneObject* coin =
        Instantiate(*database.FindTemplate("templates/Coin.json"), glm::vec3(0, 0, 50), glm::quat(1, 0, 0, 0));
    auto* sphere = coin->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->Radius(), 2);
    EXPECT_TRUE(sphere->IsTrigger());
    EXPECT_EQ(sphere->Center(), glm::vec3(0, 1, 0));
    auto* body = coin->GetComponent<PhysicsBody>();
    EXPECT_EQ(body->velocity, glm::vec3(0, 0, 3));
    EXPECT_EQ(body->angularVelocity, glm::vec3(0, 1, 0));
    EXPECT_EQ(body->mass, 2);
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(body->isKinematic);
    // The child stands 10 along z from the root placed at z = 50, so at z = 60.
    SceneObject& hull = coin->Node().Child(0)->Owner();
    auto* capsule = hull.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->Direction(), CapsuleDirection::Z);
    EXPECT_EQ(hull.GetComponent<BoxCollider>()->Size(), glm::vec3(1, 2, 1));

    // the copy is in the world where it was put, shaped by what was read
    EXPECT_EQ(Overlapping({0, 2.9f, 50}, 0.05f), (std::vector<std::string>{"Coin"}));
    // The capsule along z reaches 60 + 1.5 = 61.5, so a probe of radius 0.1 touches it from 61.45
    // and misses from 61.7. The mask also shows that the child stays on layer 0 and does not take
    // the root's layer 3.
    EXPECT_EQ(Overlapping({0, 0, 61.45f}, 0.1f, LayerMask::Layer(0)), (std::vector<std::string>{"Hull"}));
    EXPECT_EQ(Overlapping({0, 0, 61.7f}, 0.1f, LayerMask::Layer(0)), std::vector<std::string>{});
    // Finds the box alone, whose half height is 1; the capsule's side ends at y = 0.25. Were both
    // reached, the name would appear twice.
    EXPECT_EQ(Overlapping({0, 0.95f, 60}, 0.1f, LayerMask::Layer(0)), (std::vector<std::string>{"Hull"}));
}

TEST_F(PhysicsContentTest, BadFieldsAreReportedWithTheirPlace) {
    AssetDatabase& database = Load(R"({ "template": { "name": "Coin", "components": [
        { "type": "CapsuleCollider", "direction": "W" } ] } })");
    // Must end the test on a mismatch, because the first error is read next.
    ASSERT_EQ(database.Errors().size(), 1u);
    const std::string error = database.Errors()[0].ToString();
    EXPECT_NE(error.find("templates/Coin.json"), std::string::npos) << error;
    EXPECT_NE(error.find("direction"), std::string::npos) << error;
    EXPECT_NE(error.find("X, Y, Z"), std::string::npos) << error;
}

}  // namespace
