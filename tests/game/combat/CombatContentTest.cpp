// The shipped bullet and rocket templates, loaded from the content folder as the game loads
// them and used as the guns and the rocket rain use them.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/anim/Anim.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/view/View.h"
#include "game/combat/CombatTypes.h"
#include "game/core/CoreTypes.h"
#include "game/flow/CameraManager.h"
#include "tests/game/combat/CombatFixture.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;
using engine::LayerMask;
using engine::SceneObject;

// Only the combat files and what they name, so other subsystems' content is not needed here.
class CombatContentTest : public CombatFixture {
protected:
    CombatContentTest() {
        const fs::path source = SQUADRUN_CONTENT_DIR;
        folder = fs::temp_directory_path() / ("squadrun-combat-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "audio");
        fs::create_directories(folder / "templates");
        fs::copy_file(source / "layers.json", folder / "layers.json");
        fs::copy_file(source / "audio/Explosion.json", folder / "audio/Explosion.json");
        fs::copy(source / "templates/combat", folder / "templates/combat", fs::copy_options::recursive);

        engine::RegisterPhysicsTypes(types);
        engine::RegisterAnimTypes(types);
        engine::RegisterAudioTypes(types);
        engine::RegisterViewTypes(types);
        game::RegisterCoreTypes(types);
        game::RegisterCombatTypes(types);
        assets = &World().EmplaceService<engine::AssetDatabase>(World(), types);
        const bool loaded = assets->LoadAll(folder);
        EXPECT_TRUE(loaded) << (assets->Errors().empty() ? "" : assets->Errors().front().ToString());
    }
    ~CombatContentTest() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    SceneObject* Shipped(const char* path) {
        SceneObject* found = assets->FindTemplate(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }

    fs::path folder;
    engine::TypeRegistry types;
    engine::AssetDatabase* assets = nullptr;
};

TEST_F(CombatContentTest, TheShippedBulletHitsAMonsterAndLeavesASpark) {
    SceneObject* bullet = Shipped("templates/combat/Bullet.json");
    ASSERT_NE(bullet, nullptr);
    game::HealthComponent* monster = Target("Monster", {0, 0.5f, 8}, 100, kEnemyLayer);
    SceneObject* shot = Shoot(*bullet, {0, 0.5f, 0}, {0, 0, 2000}, LayerMask::Layer(kEnemyLayer), {35, true}, 0.5f);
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
    game::HealthComponent* far = Target("Far", {9, 0.5f, 0}, 100, kSoldierLayer);
    Frames(1);

    SceneObject* rocket =
        Shoot(*rocketTemplate, {0, 12, 0}, {0, -2000, 0},
              LayerMask::Layer(kSoldierLayer) | LayerMask::Layer(kGroundLayer), {game::kKillDamage, false});
    for (int i = 0; i < 100 && rocket->ActiveSelf(); ++i) PhysicsStep();

    EXPECT_FALSE(rocket->ActiveSelf());
    EXPECT_EQ(near->Health(), 0);
    EXPECT_EQ(far->Health(), 100);
    EXPECT_EQ(noise->frequencyGain, 2) << "the blast's onEnter shakes the camera";
}

}  // namespace
}  // namespace gametest
