// The shipped obstacles and traps met by the shipped squad: the squad's fire brings an
// obstacle's number down until it breaks (a barrel stack's blast takes its neighbours with it, a
// crate barricade's does not), a trap kills exactly the soldiers its blades reach, and on every
// shipped track a squad of the starting size that never steers shoots its way through and
// passes every trap untouched.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Reflect.h"
#include "engine/view/WorldText.h"
#include "game/combat/HealthComponent.h"
#include "game/squad/MilitaryUnitCommander.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/PlayerController.h"
#include "game/squad/SoldierAgent.h"
#include "game/track/ObstacleDestruct.h"
#include "game/track/PickupObject.h"
#include "tests/game/squad/LeaderScene.h"
#include "tests/game/track/ShippedTrackLists.h"

namespace gametest {
namespace {

using engine::Ref;
using engine::SceneObject;

// One placed obstacle, read the way a player sees it.
struct PlacedObstacle {
    Ref<SceneObject> root;
    Ref<SceneObject> body;  // destroyed when it breaks
    Ref<engine::WorldText> number;
    Ref<game::HealthComponent> health;

    explicit PlacedObstacle(SceneObject* placed) : root(placed) {
        engine::SceneNode* found = placed->Node().Find("Body");
        if (!found) return;
        body = &found->Owner();
        auto* destruct = body->GetComponent<game::ObstacleDestruct>();
        number = destruct ? destruct->healthText : Ref<engine::WorldText>();
        health = body->GetComponent<game::HealthComponent>();
    }
    bool Broken() const { return !body; }
    bool LeftBehindShown(const char* name) const {
        engine::SceneNode* left = root->Node().Find(name);
        return left && left->Owner().ActiveInHierarchy();
    }
};

class ObstacleTrapSceneTest : public LeaderSceneFixture {
protected:
    ObstacleTrapSceneTest() {
        army = leader->GetComponent<game::MilitaryUnitManager>();
        explosion = assets->FindAsset<engine::AudioClip>("audio/Explosion.json");
        game::SoundManager::Instance()->explosionClip = explosion;
    }

    int ExplosionsPlayed() const {
        int plays = 0;
        for (const engine::MixerEvent& e : engine::AudioSystem::Current().Recorder()->Events())
            plays += e.kind == engine::MixerEventKind::Play && e.clip.Get() == explosion;
        return plays;
    }
    int EffectsInPlay(const std::string& name) {
        std::vector<engine::ParticleEffect*> effects;
        engine::FindObjectsOfType(effects);
        int count = 0;
        for (engine::ParticleEffect* effect : effects) count += effect->Owner().Name() == name && effect->IsPlaying();
        return count;
    }
    float LeaderZ() const { return leader->Node().Position().z; }

    game::MilitaryUnitManager* army = nullptr;
    engine::AudioClip* explosion = nullptr;
};

TEST_F(ObstacleTrapSceneTest, TheSquadsFireBringsTheNumberDownUntilTheObstacleBreaksAndBarrelsTakeTheirNeighbours) {
    PlacedObstacle crates(Spawn("templates/track/ObstacleCrates.json", {0, 0, 22}));
    PlacedObstacle cratesLeft(Spawn("templates/track/ObstacleCrates.json", {-3.0f, 0, 22}));
    PlacedObstacle barrels(Spawn("templates/track/ObstacleBarrels.json", {0, 0, 50}));
    PlacedObstacle barrelsLeft(Spawn("templates/track/ObstacleCrates.json", {-2.6f, 0, 50}));
    PlacedObstacle barrelsRight(Spawn("templates/track/ObstacleCrates.json", {2.6f, 0, 50}));
    ASSERT_TRUE(crates.number && barrels.number && crates.health && barrels.health);
    EXPECT_EQ(crates.number->text, "100");
    EXPECT_EQ(barrels.number->text, "60");
    manager->PlayingGame();

    // The crates: every number shown is lower than the one before, until they break.
    std::vector<std::string> shown{crates.number->text};
    for (int frame = 0; frame < 600 && !crates.Broken(); ++frame) {
        Frames(1);
        if (crates.number && crates.number->text != shown.back()) shown.push_back(crates.number->text);
    }
    ASSERT_TRUE(crates.Broken()) << "the squad's fire broke the crates";
    ASSERT_GE(shown.size(), 3u) << "the number dropped hit by hit";
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LT(std::stof(shown[i]), std::stof(shown[i - 1])) << shown[i - 1] << " then " << shown[i];
    EXPECT_LT(LeaderZ(), 22 - 3) << "broken well before the squad reached it";
    EXPECT_TRUE(crates.LeftBehindShown("Rubble")) << "the break event leaves the rubble";
    EXPECT_EQ(EffectsInPlay("CrateBurst"), 1);
    EXPECT_EQ(ExplosionsPlayed(), 1);
    EXPECT_FALSE(cratesLeft.Broken()) << "crates do not blast: the neighbour stands";
    EXPECT_GT(cratesLeft.health->Health(), 0);

    // The barrels: their blast breaks the crates on both sides in the same frame.
    float neighboursBefore = 0;
    for (int frame = 0; frame < 600 && !barrels.Broken(); ++frame) {
        neighboursBefore = std::min(barrelsLeft.health->Health(), barrelsRight.health->Health());
        Frames(1);
    }
    ASSERT_TRUE(barrels.Broken());
    EXPECT_GT(neighboursBefore, 0) << "the neighbours were standing until the barrels went up";
    EXPECT_TRUE(barrelsLeft.Broken());
    EXPECT_TRUE(barrelsRight.Broken());
    EXPECT_TRUE(barrels.LeftBehindShown("Scorch"));
    EXPECT_TRUE(barrelsLeft.LeftBehindShown("Rubble"));
    EXPECT_EQ(EffectsInPlay("BarrelBlast"), 1);
    EXPECT_EQ(EffectsInPlay("CrateBurst"), 2);
    EXPECT_EQ(ExplosionsPlayed(), 4) << "one explosion for each obstacle broken: the barrels' blast adds none";
    for (const std::string& line : Log().CapturedTexts())
        EXPECT_EQ(line.find("given no clip"), std::string::npos) << "a clipless blast is silent, not a fault: " << line;
    EXPECT_EQ(army->TroopCount(), 3) << "the blast spares the squad, and nobody ran into an obstacle";
}

TEST_F(ObstacleTrapSceneTest, ATrapKillsTheSoldiersItsBladeReachesAndOnlyThem) {
    army->AddMultipleSoldiersToMilitary(9, false);
    Step(game::MilitaryUnitCommander::kFormationDuration + 0.1f);
    ASSERT_EQ(army->TroopCount(), 12);

    // The sweeper's bar reaches 1.7 from its post, and a soldier is 0.25 thick: soldiers well
    // inside that circle are swept within half a turn, soldiers well outside never are.
    const glm::vec3 post = leader->Node().Position() + glm::vec3(1.4f, 0, 0.8f);
    std::vector<Ref<game::SoldierAgent>> inside, outside;
    for (const Ref<game::SoldierAgent>& soldier : army->TroopsList) {
        glm::vec3 offset = soldier->Node().Position() - post;
        offset.y = 0;
        const float distance = glm::length(offset);
        ASSERT_TRUE(distance < 1.85f || distance > 2.05f) << "a soldier stands at the edge of the circle: " << distance;
        (distance < 1.85f ? inside : outside).push_back(soldier);
    }
    ASSERT_FALSE(inside.empty());
    ASSERT_FALSE(outside.empty());

    Spawn("templates/track/TrapSweeper.json", post);
    Step(1.2f);  // more than half a turn

    for (const Ref<game::SoldierAgent>& soldier : inside) EXPECT_EQ(soldier->health->Health(), 0);
    for (const Ref<game::SoldierAgent>& soldier : outside) EXPECT_EQ(soldier->health->Health(), 100);
    EXPECT_EQ(army->TroopCount(), int(outside.size()));
    EXPECT_EQ(leader->GetComponent<game::HealthComponent>()->Health(), float(outside.size()))
        << "the number over the squad counts the survivors";
}

TEST_F(ObstacleTrapSceneTest, OnEveryShippedTrackAStartingSquadThatNeverSteersShootsThroughAndPassesEveryTrap) {
    for (const ShippedTrack& track : ShippedTracks()) {
        SCOPED_TRACE(track.Name());
        SceneObject& shipped = Template(track.path);
        engine::SceneNode* obstacleGroup = shipped.Node().Find("Obstacles");
        engine::SceneNode* trapGroup = shipped.Node().Find("Traps");
        ASSERT_TRUE(obstacleGroup && trapGroup);
        // Only the obstacles and traps: the gates' draws and the monsters are not what is checked.
        SceneObject* obstacles = engine::Instantiate(obstacleGroup->Owner());
        SceneObject* traps = engine::Instantiate(trapGroup->Owner());
        std::vector<PlacedObstacle> placed;
        for (size_t i = 0; i < obstacles->Node().ChildCount(); ++i)
            placed.emplace_back(&obstacles->Node().Child(i)->Owner());
        ASSERT_GE(placed.size(), 3u);
        ASSERT_GE(traps->Node().ChildCount(), 3u);

        Step(1.0f);  // a trap's turn or two before the run
        for (const PlacedObstacle& obstacle : placed)
            EXPECT_FALSE(obstacle.Broken()) << obstacle.root->Name() << " touches another obstacle or a trap";

        leader->GetComponent<game::PlayerController>()->Refresh(glm::vec3(0));
        manager->PlayingGame();
        while (LeaderZ() < 185 && army->TroopCount() == 3) Frames(1);

        EXPECT_EQ(army->TroopCount(), 3);
        for (const PlacedObstacle& obstacle : placed)
            EXPECT_TRUE(obstacle.Broken()) << obstacle.root->Name() << " still stands";
        engine::Destroy(*obstacles);
        engine::Destroy(*traps);
        Frames(1);
    }
}

TEST_F(ObstacleTrapSceneTest, OnEveryShippedTrackPickupsStandClearOfObstaclesAndTraps) {
    // A pad under a crate can only be reached through it, and touching the crate costs soldiers.
    constexpr float kClearance = 3;
    for (const ShippedTrack& track : ShippedTracks()) {
        SCOPED_TRACE(track.Name());
        SceneObject& shipped = Template(track.path);
        engine::SceneNode* pickups = shipped.Node().Find("Pickups");
        ASSERT_NE(pickups, nullptr);
        for (const char* group : {"Obstacles", "Traps"}) {
            engine::SceneNode* pieces = shipped.Node().Find(group);
            ASSERT_NE(pieces, nullptr);
            for (size_t p = 0; p < pickups->ChildCount(); ++p)
                for (size_t i = 0; i < pieces->ChildCount(); ++i) {
                    // a drop point stands where its wall breaks, on purpose
                    if (!pickups->Child(p)->Owner().GetComponent<game::PickupObject>()) continue;
                    const glm::vec3 a = pickups->Child(p)->LocalPosition() + pickups->LocalPosition();
                    const glm::vec3 b = pieces->Child(i)->LocalPosition() + pieces->LocalPosition();
                    EXPECT_GE(glm::length(glm::vec2(a.x - b.x, a.z - b.z)), kClearance)
                        << pickups->Child(p)->Owner().Name() << " on " << pieces->Child(i)->Owner().Name();
                }
        }
    }
}

}  // namespace
}  // namespace gametest
