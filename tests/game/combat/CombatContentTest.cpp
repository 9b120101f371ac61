// The shipped bullet and rocket templates, loaded from the content folder as the game loads
// them and used as the guns and the rocket rain use them.
#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/flow/CameraManager.h"
#include "tests/game/ShippedContent.h"
#include "tests/game/combat/CombatFixture.h"

namespace gametest {
namespace {

using engine::LayerMask;
using engine::SceneObject;

// Runs the real bullet and rocket templates through the base fixture's Shoot and Target helpers.
// The constructor registers the types first, because the asset database reads the content folder
// with the registry it is handed.
class CombatContentTest : public CombatFixture {
protected:
    CombatContentTest() {
        RegisterEveryType(types);
        assets = &LoadContent(World(), types);
    }

    // A missing path is recorded as a failure but does not stop the test, so null comes back and
    // each test asserts on the result before using it.
    SceneObject* Shipped(const char* path) {
        SceneObject* found = assets->FindTemplate(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }

    engine::TypeRegistry types;
    engine::AssetDatabase* assets = nullptr;
};

TEST_F(CombatContentTest, TheShippedBulletHitsAMonsterAndLeavesASpark) {
    SceneObject* bullet = Shipped("templates/combat/Bullet.json");
    ASSERT_NE(bullet, nullptr);
    game::HealthComponent* monster = Target("Monster", {0, 0.5f, 8}, 100, kEnemyLayer);
    SceneObject* shot = Shoot(*bullet, {0, 0.5f, 0}, {0, 0, 2000}, LayerMask::Layer(kEnemyLayer), {35, true}, 0.5f);
    // 25 steps of 0.02 s span the bullet's whole 0.5 s self-release, so an inactive shot alone
    // does not prove a hit. The lost health (100 - 35 = 65, the critical flag adding nothing) and
    // the spark do.
    for (int i = 0; i < 25 && shot->ActiveSelf(); ++i) PhysicsStep();

    EXPECT_FALSE(shot->ActiveSelf());
    EXPECT_EQ(monster->Health(), 65);
    SceneObject* spark = shot->GetComponent<game::MissileImpact>()->impact.Get();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->Name(), "BulletImpact");
    auto* burst = spark->GetComponent<engine::ParticleEffect>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->IsPlaying());
}

TEST_F(CombatContentTest, TheShippedRocketBlastsTheSquadAndShakesTheCamera) {
    SceneObject* rocketTemplate = Shipped("templates/combat/Rocket.json");
    ASSERT_NE(rocketTemplate, nullptr);
    SceneObject* view = Make("InGameCamera");
    view->AddComponent<engine::VirtualCamera>();
    auto* noise = view->AddComponent<engine::CameraNoise>();
    Make("CameraManager")->AddComponent<game::CameraManager>()->inGameCamera =
        view->GetComponent<engine::VirtualCamera>();
    Ground();
    game::HealthComponent* near = Target("Near", {2, 0.5f, 0}, 100, kSoldierLayer);
    // On the same layer as Near and inside the rocket's mask, so only its distance can spare it.
    game::HealthComponent* far = Target("Far", {9, 0.5f, 0}, 100, kSoldierLayer);
    // The camera manager looks up its noise when it starts, so this frame must run before the
    // blast asks for a shake.
    Frames(1);

    SceneObject* rocket =
        Shoot(*rocketTemplate, {0, 12, 0}, {0, -2000, 0},
              LayerMask::Layer(kSoldierLayer) | LayerMask::Layer(kGroundLayer), {game::kKillDamage, false});
    // The rocket falls at x 0 and meets the ground, not Near at x 2, so Near's lost health comes
    // from the blast.
    for (int i = 0; i < 100 && rocket->ActiveSelf(); ++i) PhysicsStep();

    EXPECT_FALSE(rocket->ActiveSelf());
    EXPECT_EQ(near->Health(), 0);
    EXPECT_EQ(far->Health(), 100);
    EXPECT_EQ(noise->frequencyGain, 2) << "the blast's onEnter shakes the camera";
}

}  // namespace
}  // namespace gametest
