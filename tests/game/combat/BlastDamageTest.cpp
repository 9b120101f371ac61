// Blasts: what a rocket's explosion kills, the limit of its query buffer, a reused effect, the
// sound, the designer event that comes first, the effect's return to its pool, and the
// camera-shake hooks of missile and explosion animations.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/ExplosionEvent.h"
#include "game/combat/MissileEvent.h"
#include "game/flow/CameraManager.h"
#include "game/ui/SoundManager.h"
#include "tests/game/combat/CombatFixture.h"

namespace gametest {
namespace {

using engine::LayerMask;
using engine::Ref;
using engine::SceneObject;

// Wired to a blast's onEnter: notes how much health a watched soldier had at that moment.
class BlastWatcher : public engine::Behaviour {
public:
    Ref<game::HealthComponent> watched;
    std::vector<float> seen;

    static void Reflect(engine::TypeBuilder<BlastWatcher>& t) { t.Operation("Note", &BlastWatcher::Note); }
    void Note() { seen.push_back(watched ? watched->Health() : -1); }
};

class BlastDamageTest : public CombatFixture {
protected:
    const LayerMask soldiers = LayerMask::Layer(kSoldierLayer);
    engine::AudioClip explosion;
};

TEST_F(BlastDamageTest, ARocketLandingAmongSoldiersKillsEveryDamageableOneOnTheMaskWithinTheRadius) {
    explosion.length = 0.3f;
    explosion.SetPath("explosion");
    SceneObject* speakers = Make("SoundManager");
    speakers->AddComponent<engine::AudioSource>();
    speakers->AddComponent<game::SoundManager>();
    Ground();

    // The blast lands at (0, 0.2, 0): the ground under the rocket plus colliderOffset.
    struct Soldier {
        const char* name;
        glm::vec3 at;
        float health;
        int layer;
        float healthAfter;
    };
    const Soldier placed[] = {
        {"near, frail", {1, 0.5f, 0}, 1, kSoldierLayer, 0},
        {"mid, sturdy", {0, 0.5f, -3}, 250, kSoldierLayer, 0},
        {"edge, at the kill amount", {4.9f, 0.5f, 0}, game::kKillDamage, kSoldierLayer, 0},
        {"beyond the radius", {0, 0.5f, 6.6f}, 5, kSoldierLayer, 5},
        {"off the mask", {-2, 0.5f, 0}, 5, kEnemyLayer, 5},
    };
    std::vector<game::HealthComponent*> targets;
    for (const Soldier& s : placed) targets.push_back(Target(s.name, s.at, s.health, s.layer));
    SceneObject* crate = Make("Crate");  // in range, on the mask, but nothing to damage
    crate->SetLayer(kSoldierLayer);
    crate->Node().SetPosition({0, 0.5f, 2});
    crate->AddComponent<engine::BoxCollider>();

    auto* watcher = Make("Watcher")->AddComponent<BlastWatcher>();
    watcher->watched = targets[1];
    SceneObject* blastEffect = EffectTemplate("RocketBlast", true);
    auto* blast = blastEffect->GetComponent<game::BlastDamage>();
    blast->explosionClip = &explosion;
    blast->onEnter.AddBinding(Ref<engine::Component>(watcher), "Note");
    SceneObject* rocketTemplate = MissileTemplate("Rocket", *blastEffect, false, true);

    // The rocket's own damage record is small: the blast deals its own.
    SceneObject* rocket =
        Shoot(*rocketTemplate, {0, 10, 0}, {0, -2000, 0}, soldiers | LayerMask::Layer(kGroundLayer), {1, false});
    auto* sweep = rocket->GetComponent<game::MissileImpact>();
    for (int i = 0; i < 100 && rocket->ActiveSelf(); ++i) PhysicsStep();
    ASSERT_FALSE(rocket->ActiveSelf());

    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(placed[i].name);
        EXPECT_EQ(targets[i]->Health(), placed[i].healthAfter);
    }
    EXPECT_EQ(watcher->seen, std::vector<float>{250}) << "onEnter is raised once, before any hit";

    int plays = 0;
    for (const engine::MixerEvent& e : engine::AudioSystem::Current().Recorder()->Events())
        if (e.kind == engine::MixerEventKind::Play && e.clip.Get() == &explosion) ++plays;
    EXPECT_EQ(plays, 1);

    // Back to the pool 0.5 s after the impact (the impact's release wins over the blast's 1 s),
    // and only once: the later release did not give it back a second time.
    Ref<SceneObject> effect = sweep->impact;
    ASSERT_TRUE(effect);
    ExpectNear(effect->Node().Position(), {0, 0.2f, 0});
    Step(0.45f);
    EXPECT_TRUE(effect->ActiveSelf());
    Step(0.1f);
    EXPECT_FALSE(effect->ActiveSelf());
    Step(0.6f);
    SceneObject* first = game::PoolHelper::Reuse(*blastEffect);
    SceneObject* second = game::PoolHelper::Reuse(*blastEffect);
    EXPECT_EQ(first, effect.Get());
    EXPECT_NE(second, first);
}

TEST_F(BlastDamageTest, ABlastAmongSixtyHitsOnlyTheFirstFiftyTheQueryReturns) {
    std::vector<game::HealthComponent*> crowd;
    for (int i = 0; i < 60; ++i)
        crowd.push_back(Target("Soldier" + std::to_string(i), {0.05f * float(i % 10), 0, 0.05f * float(i / 10)}, 100,
                               kSoldierLayer));
    SceneObject* effect = Make("Blast");
    effect->AddComponent<game::BlastDamage>()->Initialize(soldiers);

    for (size_t i = 0; i < crowd.size(); ++i) {
        SCOPED_TRACE(crowd[i]->Owner().Name());
        EXPECT_EQ(crowd[i]->Health(), i < game::BlastDamage::kMaxTargets ? 0 : 100);
    }
}

TEST_F(BlastDamageTest, ASecondBlastOnAReusedEffectHitsOnlyWhatItsOwnQueryFound) {
    SceneObject* blastEffect = EffectTemplate("RocketBlast", true);
    std::vector<game::HealthComponent*> first;
    for (float x : {-1.0f, 0.0f, 1.0f}) first.push_back(Target("First", {x, 0, 0}, 100, kSoldierLayer));
    game::HealthComponent* lone = Target("Lone", {50, 0, 0}, 100, kSoldierLayer);

    SceneObject* effect = game::PoolHelper::Reuse(*blastEffect, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    effect->GetComponent<game::BlastDamage>()->Initialize(soldiers);
    for (game::HealthComponent* h : first) EXPECT_EQ(h->Health(), 0);
    game::PoolHelper::Release(*effect);

    // Revived and listened to: a stale entry would reach them even as a 0 hit.
    std::vector<std::unique_ptr<HitLog>> logs;
    for (game::HealthComponent* h : first) {
        h->Refresh();
        logs.push_back(std::make_unique<HitLog>());
        logs.back()->Subscribe(*h);
    }
    ASSERT_EQ(game::PoolHelper::Reuse(*blastEffect, {50, 0, 0}, glm::quat(1, 0, 0, 0)), effect);
    effect->GetComponent<game::BlastDamage>()->Initialize(soldiers);

    EXPECT_EQ(lone->Health(), 0);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->Health(), 100);
        EXPECT_TRUE(logs[i]->heard.empty());
    }
}

TEST_F(BlastDamageTest, AnObjectFoundThroughSeveralVolumesIsHitOncePerVolume) {
    game::HealthComponent* ogre = Target("Ogre", {0, 0, 0}, 25000, kSoldierLayer);
    ogre->Owner().AddComponent<engine::BoxCollider>();
    Make("Blast")->AddComponent<game::BlastDamage>()->Initialize(soldiers);
    EXPECT_EQ(ogre->Health(), 25000 - 2 * game::kKillDamage);
}

// The shake hooks, called the way designers wire them.
class ShakeTest : public enginetest::EngineFixture {
protected:
    ShakeTest() {
        SceneObject* view = Make("InGameCamera");
        view->AddComponent<engine::VirtualCamera>();
        noise = view->AddComponent<engine::CameraNoise>();
        Make("CameraManager")->AddComponent<game::CameraManager>()->inGameCamera =
            view->GetComponent<engine::VirtualCamera>();
        Frames(1);  // the manager finds the noise when it starts
    }
    engine::CameraNoise* noise = nullptr;
};

TEST_F(ShakeTest, MissileAndExplosionHooksShakeTheCameraForTheirDurations) {
    struct Case {
        const char* name;
        engine::Component* hook;
        const char* operation;
        float duration;
    };
    SceneObject* hooks = Make("Rocket");
    const Case cases[] = {
        {"explosion", hooks->AddComponent<game::ExplosionEvent>(), "ShakeCam", 0.25f},
        {"missile", hooks->AddComponent<game::MissileEvent>(), "OnShake", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DesignerEvent animationEvent;
        animationEvent.AddBinding(Ref<engine::Component>(c.hook), c.operation);
        animationEvent.Invoke();
        EXPECT_EQ(noise->frequencyGain, 2);
        Step(c.duration - 0.05f);
        EXPECT_EQ(noise->frequencyGain, 2);
        Step(0.1f);
        EXPECT_EQ(noise->frequencyGain, 0);
    }
}

}  // namespace
}  // namespace gametest
