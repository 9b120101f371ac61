/*
 * Builds an army from parts that a test can vary, and keeps pointers to them. Soldier templates go
 * into the template store, rank configs point at the templates, and MakeLeader hands the ranks
 * collected so far to a leader that wakes once its fields are filled. Ranks added later do not
 * reach that leader by themselves. Until MakeLeader has run, the manager, commander, upgrade and
 * holder pointers are null. The animation states and rank configs are owned here, while objects in
 * the world are held as plain pointers.
 */
#pragma once
// A squad built in code: a soldier template (agent, animation, health, capsule, hand), rank
// tables that point at it, and a leader carrying the army's three components with a holder
// for the soldiers at the world origin. Enemies are objects on the "Enemy" layer.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/HealthComponent.h"
#include "game/squad/MilitaryUnitCommander.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/MilitaryUpgradeManagement.h"
#include "game/squad/PlayerHUD.h"
#include "game/squad/SoldierAgent.h"
#include "game/squad/SoldierAnimatorComponent.h"
#include "game/stats/StatSystem.h"
#include "game/stats/UpgradeCharacterConfigSo.h"
#include "tests/support/EngineFixture.h"

namespace gametest {

class SquadFixture : public enginetest::EngineFixture {
protected:
    // Game code looks the layers up by name, and the constructor ties the names to these numbers.
    // They must differ, or a scan for enemies would also find soldiers.
    static constexpr int kPlayerLayer = 8;
    static constexpr int kEnemyLayer = 9;

    SquadFixture() {
        World().Layers().SetName(kPlayerLayer, "Player");
        World().Layers().SetName(kEnemyLayer, "Enemy");
        soldierStates = std::make_unique<engine::AnimatorController>();
        // Death is the one state whose last value is false. The name is wrapped in a string so
        // that the text is compared; two plain character pointers would compare by address.
        for (const char* name : {"Idle", "Move", "Attack", "Death", "Dance"})
            soldierStates->states.Add(engine::AnimatorState{name, 0.5f, std::string(name) != "Death"});
    }

    // Everything is created in the template store, so the template itself does not take part in
    // the live scene. The hand is a separate child object because a weapon is attached to it.
    engine::SceneObject* MakeSoldierTemplate(const std::string& name, float maxHealth = 100) {
        engine::Scene& store = World().TemplateStore();
        engine::SceneObject* root = World().CreateObject(name, &store);
        root->SetLayer(kPlayerLayer);
        engine::SceneObject* hand = World().CreateObject("Hand", &store);
        hand->Node().SetParent(&root->Node(), false);
        hand->Node().SetLocalPosition({0.25f, 1, 0.2f});
        auto* health = root->AddComponent<game::HealthComponent>();
        // Both values are set, so the soldier starts at full health whatever maximum the caller
        // picks.
        health->health = health->maxHealth = maxHealth;
        root->AddComponent<engine::CapsuleCollider>();
        // All templates share this controller, so a test that changes its states changes them for
        // soldiers of every rank.
        root->AddComponent<engine::Animator>()->controller = soldierStates.get();
        root->AddComponent<game::SoldierAnimatorComponent>();
        auto* agent = root->AddComponent<game::SoldierAgent>();
        agent->hand = hand;
        // Tests count their steps from these values: a walk of 0.6 s is 36 frames at 60 a second,
        // and a changed value here shifts their expectations.
        agent->speed = 0.6f;
        agent->angularSpeed = 0.15f;
        agent->radius = 12;
        agent->waitTime = 0.2f;
        agent->detectorMask = engine::LayerMask::Layer(kEnemyLayer);
        return root;
    }

    game::UpgradeCharacterConfigSo* MakeRank(engine::SceneObject* model) {
        // Held through unique_ptr so that a config keeps its address when the vector grows; the
        // leader and the tests refer to it by plain pointer.
        ranks.push_back(std::make_unique<game::UpgradeCharacterConfigSo>());
        ranks.back()->model = model;
        return ranks.back().get();
    }

    // The leader's set-up runs at once; its Starts (the death subscription) after one frame.
    // withHud adds the squad's number: a HealthComponent shown by a PlayerHUD.
    void MakeLeader(int troopLimit = 30, int rankCount = 1, bool withHud = false) {
        // Appends to ranks that a test may have made before. With rankCount 0 nothing is added,
        // and the leader gets just the earlier ones, or none.
        for (int i = 0; i < rankCount; ++i) MakeRank(MakeSoldierTemplate("Soldier" + std::to_string(i)));
        holder = Make("Holder");
        effect = Make("AddEffect")->AddComponent<engine::ParticleEffect>();
        effect->Owner().SetActive(false);
        leader = Make("Leader");
        leader->SetActive(false);  // fields first: the components read them when created
        manager = leader->AddComponent<game::MilitaryUnitManager>();
        commander = leader->AddComponent<game::MilitaryUnitCommander>();
        upgrade = leader->AddComponent<game::MilitaryUpgradeManagement>();
        if (withHud) {
            leaderNumber = leader->AddComponent<game::HealthComponent>();
            hud = leader->AddComponent<game::PlayerHUD>();
        }
        // Copies the pointers in the order the ranks were made, so a rank's position in `ranks` is
        // also its index in the upgrade list.
        for (auto& rank : ranks) upgrade->agentsUpgradeData.emplace_back(rank.get());
        manager->militaryUnitCommander = commander;
        manager->militaryUpgrade = upgrade;
        manager->militaryHolder = holder;
        manager->troopLimit = troopLimit;
        manager->addAgentParticle = effect;
        commander->radius = 2.4f;
        commander->distanceFactor = 1;
        // The components wake here, so every reference and limit above has to be assigned by now.
        leader->SetActive(true);
        Frames(1);
    }

    // An enemy goal: on the "Enemy" layer, with a collider and (optionally) health.
    engine::SceneObject* MakeEnemy(const std::string& name, const glm::vec3& position, bool withHealth = true) {
        engine::SceneObject* enemy = Make(name);
        enemy->SetLayer(kEnemyLayer);
        enemy->Node().SetPosition(position);
        // Scans find enemies through their colliders, so without this one the object would never
        // become a goal. Health is optional because a goal lacking it is a case of its own.
        enemy->AddComponent<engine::SphereCollider>();
        if (withHealth) enemy->AddComponent<game::HealthComponent>();
        return enemy;
    }

    // Log lines that contain `text`.
    size_t LogCount(const std::string& text) {
        size_t count = 0;
        // The comparison adds 0 or 1, so a line that contains the text twice still counts once.
        for (const engine::LogLine& line : Log().Captured()) count += line.text.find(text) != std::string::npos;
        return count;
    }

    game::SoldierAgent* Soldier(int index) { return manager->GetSoldierAt(index); }

    // Makes a stat system that stands apart from any leader, for equipping a weapon with known
    // numbers.
    static std::shared_ptr<game::StatSystem> Stats(float power, float armySize, float critical) {
        return game::StatSystem::Builder()
            .WithStats({{game::StatType::Power, power},
                        {game::StatType::ArmySize, armySize},
                        {game::StatType::Critical, critical}})
            .Build();
    }

    std::unique_ptr<engine::AnimatorController> soldierStates;
    std::vector<std::unique_ptr<game::UpgradeCharacterConfigSo>> ranks;
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* leader = nullptr;
    engine::ParticleEffect* effect = nullptr;
    game::MilitaryUnitManager* manager = nullptr;
    game::MilitaryUnitCommander* commander = nullptr;
    game::MilitaryUpgradeManagement* upgrade = nullptr;
    // These two stay null unless MakeLeader was called with withHud.
    game::HealthComponent* leaderNumber = nullptr;
    game::PlayerHUD* hud = nullptr;
};

}  // namespace gametest
