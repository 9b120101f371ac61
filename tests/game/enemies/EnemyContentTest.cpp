// The shipped monsters and boss: what they carry, that the squad's shots can find them, that
// the squad really shoots a risen monster down, and that the boss lands on every track.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/view/ShapeView.h"
#include "game/combat/HealthComponent.h"
#include "game/core/PoolHelper.h"
#include "game/enemies/BossController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyEvent.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/PlayerController.h"
#include "game/squad/ShootingConfigSo.h"
#include "game/squad/SoldierAgent.h"
#include "tests/game/squad/LeaderScene.h"
#include "tests/game/track/ShippedTrackLists.h"

namespace gametest {
namespace {

class EnemyContentTest : public LeaderSceneFixture {
protected:
    // Every layer the squad finds and hits things on holds `layer`.
    void ExpectSquadCanHit(int layer) {
        // Finding and hitting use separate masks: hitsMask for each weapon, sensorMask on the
        // leader and detectorMask on the soldier. A layer absent from any one of them would break
        // the chain, so all are checked. The ASSERT leaves only this helper; the calling test goes
        // on.
        for (const char* weapon : {"data/weapons/RifleShooting.json", "data/weapons/MinigunShooting.json",
                                   "data/weapons/BlasterShooting.json"}) {
            const auto* shooting = assets->FindAsset<game::ShootingConfigSo>(weapon);
            ASSERT_NE(shooting, nullptr) << weapon;
            EXPECT_TRUE(shooting->hitsMask.Contains(layer)) << weapon;
        }
        EXPECT_TRUE(leader->GetComponent<game::PlayerController>()->sensorMask.Contains(layer));
        EXPECT_TRUE(Template("templates/soldiers/Soldier0.json").GetComponent<game::SoldierAgent>()->detectorMask.Contains(layer));
    }

    // Returns 0 when there is no capsule. A boss without one then fails the size comparison
    // instead of crashing the test, since 0 is never more than twice a height.
    static float BodyHeight(const engine::SceneObject& object) {
        const auto* body = object.GetComponent<engine::CapsuleCollider>();
        return body ? body->Height() : 0;
    }
};

TEST_F(EnemyContentTest, MonstersAndTheBossCarryTheirPartsAndTheSquadCanHitThem) {
    float biggestMonster = 0;
    // The boss has to stay last: biggestMonster grows as the monsters pass, and a boss visited
    // first would be compared with 0.
    for (const char* path : {"templates/enemies/Imp.json", "templates/enemies/Ogre.json", "templates/enemies/Boss.json"}) {
        SCOPED_TRACE(path);
        const engine::SceneObject& enemy = Template(path);
        const bool boss = std::string(path).ends_with("Boss.json");
        EXPECT_NE(enemy.GetComponent<game::HealthComponent>(), nullptr);
        const auto* body = enemy.GetComponent<engine::Collider>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->IsTrigger());
        ExpectSquadCanHit(enemy.Layer());
        const auto* animator = enemy.GetComponent<engine::Animator>();
        // Checks both pointers before the state loop reads through them. IndexOf is expected to
        // give 0 or more for a state that exists.
        ASSERT_TRUE(animator && animator->controller);
        for (const char* state : {"Appear", "Idle", "Move", "Attack", "Death"})
            EXPECT_GE(animator->controller->states.IndexOf(engine::Animator::StringToHash(state)), 0) << state;
        if (boss) {
            EXPECT_EQ(enemy.Tag(), "BossEnemy");
            EXPECT_NE(enemy.GetComponent<game::BossController>(), nullptr);
            EXPECT_GT(BodyHeight(enemy), 2 * biggestMonster) << "clearly bigger than any monster";
        } else {
            EXPECT_NE(enemy.GetComponent<game::EnemyController>(), nullptr);
            EXPECT_NE(enemy.GetComponent<game::EnemyEvent>(), nullptr);
            biggestMonster = std::max(biggestMonster, BodyHeight(enemy));
        }
    }
}

// A boss must never read as a big soldier: the hue of each of its large parts is far from the
// hue of every coloured part of every rank.
TEST_F(EnemyContentTest, TheBossWearsNoColourOfAnySoldierRank) {
    // Hue in degrees from 0 to 360. It divides by the span between the strongest and weakest
    // channel, so a pure grey must never reach it; callers filter with coloured first.
    const auto hue = [](const engine::Color& c) {
        const float high = std::max({c.r, c.g, c.b});
        const float low = std::min({c.r, c.g, c.b});
        const float span = high - low;
        float degrees = 0;
        // Adding 6 before the remainder keeps reds that lean to blue positive: (1, 0, 0.5) gives
        // -0.5, then 5.5, so 330 degrees. (1, 0.5, 0) gives 6.5, then 0.5, so 30 degrees.
        if (high == c.r) degrees = 60 * std::fmod((c.g - c.b) / span + 6, 6.0f);
        else if (high == c.g) degrees = 60 * ((c.b - c.r) / span + 2);
        else degrees = 60 * ((c.r - c.g) / span + 4);
        return degrees;
    };
    const auto coloured = [](const engine::Color& c) {
        const float high = std::max({c.r, c.g, c.b});
        // Saturation above 0.3 counts as coloured: (0.5, 0.4, 0.4) has 0.1 / 0.5 = 0.2 and is left
        // out as grey. Testing high first keeps black from dividing by zero.
        return high > 0 && (high - std::min({c.r, c.g, c.b})) / high > 0.3f;
    };
    std::vector<float> soldierHues;
    for (int rank = 0; rank < 5; ++rank)
        for (const engine::ShapePart& part :
             Template("templates/soldiers/Soldier" + std::to_string(rank) + ".json").GetComponent<engine::ShapeView>()->parts)
            if (coloured(part.color)) soldierHues.push_back(hue(part.color));
    // Without this floor, an empty or nearly empty list would let the comparison below pass with
    // little or nothing compared.
    ASSERT_GT(soldierHues.size(), 5u);
    int largeParts = 0;
    for (const engine::ShapePart& part : Template("templates/enemies/Boss.json").GetComponent<engine::ShapeView>()->parts) {
        // Judged by volume: a part of 1 x 0.5 x 0.5 has 0.25 and is skipped.
        if (part.size.x * part.size.y * part.size.z < 1) continue;  // eyes, horns, arms
        ++largeParts;
        // Also guards the division in hue, which a grey part would turn into a division by zero.
        ASSERT_TRUE(coloured(part.color)) << "a grey boss would take any rank's tint of the light";
        for (const float soldier : soldierHues) {
            // Hues lie on a circle, so the shorter way round counts. 350 and 10 differ by 340 as
            // numbers, but 360 - 340 = 20, which is too close.
            const float apart = std::abs(hue(part.color) - soldier);
            EXPECT_GE(std::min(apart, 360 - apart), 30) << "boss part hue " << hue(part.color) << " against " << soldier;
        }
    }
    EXPECT_GE(largeParts, 2);
}

TEST_F(EnemyContentTest, TheSquadShootsARisenImpDownButNotWhileItRises) {
    auto* controller = leader->GetComponent<game::PlayerController>();
    // The imp has to stay 11 units off, just beyond the 10 at which monsters give chase, so the
    // leader's speed is zeroed before play starts.
    controller->verticleSpeed = 0;
    manager->PlayingGame();
    const int troops = leader->GetComponent<game::MilitaryUnitManager>()->TroopCount();
    ASSERT_GT(troops, 0);
    // Out of the monster's detection range, inside the soldiers' search radius.
    auto* imp = game::PoolHelper::Reuse<game::EnemyController>(Template("templates/enemies/Imp.json"),
                                                               glm::vec3(0, -2.5f, 11), glm::quat(1, 0, 0, 0));
    ASSERT_NE(imp, nullptr);
    Step(0.9f);
    EXPECT_EQ(imp->health->Health(), imp->health->MaxHealth()) << "no shot finds a rising monster";
    // Up to 240 frames, 4 s, ending in the frame of the death. A dead monster goes back to its
    // pool soon after, so its state is read straight away.
    for (int i = 0; i < 240 && imp->IsAlive(); ++i) Frames(1);
    EXPECT_FALSE(imp->IsAlive()) << "four seconds of volleys at an idle imp";
    // An attack costs the squad at least one soldier, so an unchanged count shows that the shots
    // alone decided it.
    EXPECT_EQ(leader->GetComponent<game::MilitaryUnitManager>()->TroopCount(), troops) << "it never reached the squad";
}

class BossLandingTest : public EnemyContentTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BossLandingTest, TheShippedBossLandsOnTheTracksGround) {
    // The track comes first, so there is ground under the boss before its first tick of falling.
    Spawn(GetParam());
    engine::SceneObject* object = Spawn("templates/enemies/Boss.json", {1, 3, 120});
    auto* boss = object->GetComponent<game::BossController>();
    Step(2);
    EXPECT_TRUE(boss->isGrounded);
    const float y = object->Node().Position().y;
    // A band and not an exact height, because the ground test already holds slightly above the
    // surface. The lower bound leaves room for rounding but not for sinking in.
    EXPECT_GT(y, -0.01f);
    EXPECT_LT(y, 0.3f);
    // Made off centre on purpose: a landing that pulled the boss to the middle of the track would
    // show here.
    EXPECT_EQ(object->Node().Position().x, 1);
}

// On every track, boss or not: the ground is what it lands on.
INSTANTIATE_TEST_SUITE_P(Tracks, BossLandingTest,
                         ::testing::ValuesIn([] {
                             // The lambda is called on the spot and joins both lists, so each
                             // shipped track becomes a test of its own, named by TrackParamName.
                             std::vector<std::string> all = ShippedTrackPaths(false);
                             for (const std::string& path : ShippedTrackPaths(true)) all.push_back(path);
                             return all;
                         }()),
                         TrackParamName);

}  // namespace
}  // namespace gametest
