// Breakable obstacles: the number over them, and what breaking one does and in which order:
// the obstacle goes at the end of the frame, the explosion sounds, the camera shakes, the
// explosion effect appears where it stood (blasting only when designed to), the break event last.
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/NumberText.h"
#include "engine/core/Rotation.h"
#include "engine/reflect/Reflect.h"
#include "engine/view/WorldText.h"
#include "game/flow/CameraManager.h"
#include "game/track/ObstacleDestruct.h"
#include "game/ui/SoundManager.h"
#include "tests/game/combat/CombatFixture.h"

namespace gametest {
namespace {

using engine::LayerMask;
using engine::Ref;
using engine::SceneObject;

// Wired to a designer event: writes down what the world looks like at that moment.
class Snapshot : public engine::Behaviour {
public:
    std::function<std::string()> describe;
    std::vector<std::string> seen;

    static void Reflect(engine::TypeBuilder<Snapshot>& t) { t.Operation("Note", &Snapshot::Note); }
    void Note() { seen.push_back(describe ? describe() : "?"); }
};

// On every explosion effect, so a test can find the instance in play.
class EffectMark : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<EffectMark>&) {}
};

class ObstacleDestructTest : public CombatFixture {
protected:
    ObstacleDestructTest() {
        explosion.length = 0.3f;
        explosion.SetPath("explosion");
        SceneObject* speakers = Make("SoundManager");
        speakers->AddComponent<engine::AudioSource>();
        speakers->AddComponent<game::SoundManager>()->explosionClip = &explosion;

        SceneObject* view = Make("InGameCamera");
        view->AddComponent<engine::VirtualCamera>();
        noise = view->AddComponent<engine::CameraNoise>();
        Make("CameraManager")->AddComponent<game::CameraManager>()->inGameCamera =
            view->GetComponent<engine::VirtualCamera>();
        Frames(1);  // the camera manager finds the noise when it starts

        blastClip.length = 0.3f;
        blastClip.SetPath("blast");
        blastEffect = Effect("Blast", true);
        blastEffect->GetComponent<game::BlastDamage>()->explosionClip = &blastClip;
    }

    SceneObject* Effect(const std::string& name, bool blast) {
        SceneObject* effect = EffectTemplate(name, blast);
        effect->AddComponent<EffectMark>();
        return effect;
    }
    static SceneObject* EffectInPlay() {
        auto* mark = engine::FindObjectOfType<EffectMark>();
        return mark ? &mark->Owner() : nullptr;
    }

    // Built the way content builds one: the fields are in place before the obstacle wakes.
    game::ObstacleDestruct* Obstacle(float health, float maxHealth, bool canCauseDamage, const SceneObject* effect,
                                     const glm::vec3& at = {0, 0, 0}) {
        obstacle = Make("Crates");
        obstacle->SetActive(false);
        obstacle->SetLayer(kEnemyLayer);
        obstacle->Node().SetPosition(at);
        obstacle->Node().SetRotation(engine::QuaternionFromEuler({0, 30, 0}));
        obstacle->AddComponent<engine::BoxCollider>();
        life = obstacle->AddComponent<game::HealthComponent>();
        life->health = health;
        life->maxHealth = maxHealth;
        text = Make("Label", obstacle)->AddComponent<engine::WorldText>();
        text->text = "designer text";
        auto* destruct = obstacle->AddComponent<game::ObstacleDestruct>();
        destruct->canCauseDamage = canCauseDamage;
        destruct->histMask = LayerMask::Layer(kSoldierLayer);
        destruct->healthText = text;
        destruct->explosionParticle = effect;
        return destruct;
    }
    void Wake() {
        heard.Subscribe(*life);
        obstacle->SetActive(true);
    }
    int ExplosionsPlayed() const {
        int plays = 0;
        for (const engine::MixerEvent& e : engine::AudioSystem::Current().Recorder()->Events())
            if (e.kind == engine::MixerEventKind::Play && e.clip.Get() == &explosion) ++plays;
        return plays;
    }
    void Break() { life->TakeDamage(game::DamageInfo{game::kKillDamage, false}); }

    engine::AudioClip explosion;  // the sound manager's
    engine::AudioClip blastClip;  // the blast's own
    engine::CameraNoise* noise = nullptr;
    SceneObject* blastEffect = nullptr;
    SceneObject* obstacle = nullptr;
    game::HealthComponent* life = nullptr;
    engine::WorldText* text = nullptr;
    HitLog heard;
};

TEST_F(ObstacleDestructTest, StartsAtFullHealthSilentlyAndShowsWhatEachHitLeaves) {
    Obstacle(5, 30, false, nullptr);
    Wake();
    EXPECT_EQ(life->Health(), 30);
    EXPECT_TRUE(heard.heard.empty()) << "the health is written directly, raising nothing";
    EXPECT_EQ(text->text, "30");

    struct Hit {
        float damage;
        const char* shown;
    };
    const Hit hits[] = {{12, "18"}, {0, "18"}, {-4, "18"}, {2.5f, "15.5"}, {0.125f, "15.375"}};
    for (const Hit& hit : hits) {
        life->TakeDamage(game::DamageInfo{hit.damage, false});
        EXPECT_EQ(text->text, hit.shown) << "after a hit of " << hit.damage;
    }
    // Only a hit that takes something rewrites the number; a plain write of the health does not.
    text->text = "kept";
    life->TakeDamage(game::DamageInfo{0, false});
    life->SetHealth(3);
    EXPECT_EQ(text->text, "kept");
}

TEST_F(ObstacleDestructTest, BreakingDestroysItSoundsShakesShowsTheEffectAndRaisesTheEventLast) {
    game::HealthComponent* soldier = Target("Soldier", {1, 0, 2}, 100, kSoldierLayer);
    auto* destruct = Obstacle(40, 40, true, blastEffect, {3, 0, 5});
    SceneObject* probe = Make("Probe");
    auto* atEvent = probe->AddComponent<Snapshot>();
    auto* atBlast = probe->AddComponent<Snapshot>();
    auto describe = [&] {
        return "sound " + std::to_string(ExplosionsPlayed()) + ", shake " + engine::FormatFloat(noise->frequencyGain) +
               ", soldier " + engine::FormatFloat(soldier->Health());
    };
    atEvent->describe = describe;
    atBlast->describe = describe;
    destruct->onDestrucableEvent.AddBinding(Ref<engine::Component>(atEvent), "Note");
    blastEffect->GetComponent<game::BlastDamage>()->onEnter.AddBinding(Ref<engine::Component>(atBlast), "Note");
    Wake();

    Break();

    EXPECT_EQ(atBlast->seen, std::vector<std::string>{"sound 1, shake 1.5, soldier 100"})
        << "the blast comes after the sound and the shake";
    EXPECT_EQ(atEvent->seen, std::vector<std::string>{"sound 1, shake 1.5, soldier 0"}) << "the event comes last";

    // The effect stands where the obstacle stood, unrotated, although the obstacle was turned.
    SceneObject* effect = EffectInPlay();
    ASSERT_NE(effect, nullptr);
    ExpectNear(effect->Node().Position(), {3, 0, 5});
    EXPECT_LT(engine::AngleBetween(effect->Node().Rotation(), glm::quat(1, 0, 0, 0)), 0.01f);

    // Gone at the end of the frame, not given to a pool.
    Ref<SceneObject> broken(obstacle);
    EXPECT_TRUE(broken);
    Frames(1);
    EXPECT_FALSE(broken);

    // One sound and one shake of 0.5 s.
    EXPECT_EQ(ExplosionsPlayed(), 1);
    Step(0.4f);
    EXPECT_EQ(noise->frequencyGain, 1.5f);
    Step(0.15f);
    EXPECT_EQ(noise->frequencyGain, 0);
}

TEST_F(ObstacleDestructTest, OnlyAnObstacleDesignedToBlastHurtsWhatIsNearOnItsMask) {
    SceneObject* plainEffect = Effect("Burst", false);
    struct Case {
        const char* name;
        bool canCauseDamage;
        SceneObject* effect;
        float nearAfter;
        const char* error;
    };
    const Case cases[] = {
        {"blasts", true, blastEffect, 0, nullptr},
        {"only an effect, though the effect could blast", false, blastEffect, 100, nullptr},
        {"meant to blast, but the effect cannot", true, plainEffect, 100,
         "ObstacleDestruct on \"Crates\": canCauseDamage is true but explosionParticle has no BlastDamage; nothing "
         "was hurt"},
        {"meant to blast, but without an effect", true, nullptr, 100,
         "ObstacleDestruct on \"Crates\": canCauseDamage is true but explosionParticle is not set; nothing was hurt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::HealthComponent* nearSoldier = Target("Near", {2, 0, 0}, 100, kSoldierLayer);
        game::HealthComponent* farSoldier = Target("Far", {0, 0, 6}, 100, kSoldierLayer);
        game::HealthComponent* monster = Target("Monster", {-1, 0, 0}, 100, kEnemyLayer);
        Obstacle(20, 20, c.canCauseDamage, c.effect);
        Wake();
        Log().ClearCapture();
        const int soundsBefore = ExplosionsPlayed();

        Break();

        EXPECT_EQ(ExplosionsPlayed(), soundsBefore + 1) << "the rest of the break comes all the same";
        EXPECT_EQ(nearSoldier->Health(), c.nearAfter);
        EXPECT_EQ(farSoldier->Health(), 100) << "beyond the blast radius";
        EXPECT_EQ(monster->Health(), 100) << "not on the mask";
        if (c.error)
            EXPECT_TRUE(Log().Contains(c.error));
        else
            EXPECT_TRUE(Log().Captured().empty()) << Log().CapturedTexts().front();

        if (!c.effect) {
            EXPECT_EQ(EffectInPlay(), nullptr);
            for (game::HealthComponent* h : {nearSoldier, farSoldier, monster}) engine::Destroy(h->Owner());
            Frames(1);
            continue;
        }
        // The effect shows where the obstacle stood and goes back to its pool within a second.
        SceneObject* effect = EffectInPlay();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Node().Position(), glm::vec3(0));
        Step(0.95f);
        EXPECT_TRUE(effect->ActiveSelf());
        Step(0.1f);
        EXPECT_FALSE(effect->ActiveSelf());
        EXPECT_EQ(game::PoolHelper::Reuse(*c.effect), effect) << "released to its pool, not destroyed";
        game::PoolHelper::Release(*effect);
        for (game::HealthComponent* h : {nearSoldier, farSoldier, monster}) engine::Destroy(h->Owner());
        Frames(1);
    }
}

TEST_F(ObstacleDestructTest, ABlastThatReachesOtherObstaclesBreaksEachOfThemOnce) {
    std::vector<std::string> broken;
    SceneObject* probe = Make("Probe");
    std::vector<game::ObstacleDestruct*> row;
    for (float x : {0.0f, 2.5f, 5.0f, 20.0f}) {
        game::ObstacleDestruct* destruct = Obstacle(30, 30, true, blastEffect, {x, 0, 0});
        destruct->histMask = LayerMask::Layer(kEnemyLayer);  // its own layer: its neighbours and itself
        obstacle->SetName("Barrels" + std::to_string(int(x)));
        auto* note = probe->AddComponent<Snapshot>();
        note->describe = [&broken, name = obstacle->Name()] {
            broken.push_back(name);
            return name;
        };
        destruct->onDestrucableEvent.AddBinding(Ref<engine::Component>(note), "Note");
        Wake();
        row.push_back(destruct);
    }

    row[0]->health->TakeDamage(game::DamageInfo{30, false});

    // Each blast reaches 5 units: the first sets off the second, which sets off the third; the
    // dead ones it finds again take nothing, so nobody breaks twice. The event comes after the
    // blast, so the last one set off reports first.
    EXPECT_EQ(broken, (std::vector<std::string>{"Barrels5", "Barrels2", "Barrels0"}));
    EXPECT_EQ(ExplosionsPlayed(), 3);
    EXPECT_EQ(row[3]->health->Health(), 30);
}

TEST_F(ObstacleDestructTest, AnObstacleWithoutHealthSaysSoAndStaysInPlace) {
    SceneObject* crates = Make("Crates");
    crates->AddComponent<game::ObstacleDestruct>();
    EXPECT_TRUE(Log().Contains(
        "ObstacleDestruct on \"Crates\": the object has no HealthComponent; the obstacle cannot be broken"));
    Frames(2);
    EXPECT_TRUE(crates->ActiveSelf());
}

}  // namespace
}  // namespace gametest
