/*
 * Keeps TroopsList in step with the size the squad asks for, taking soldiers from a pool and
 * giving them back. The adding, rebuilding and model-swapping methods get their soldiers from
 * CreateAgent and have to cope with a null from it. Soldiers leave in two ways: by a killing hit,
 * whose death call comes back through RemoveAgentOnDeath to RemoveSoldierFromMilitary, or by a
 * direct release to the pool, which skips the check that ends the run. Start has to run before a
 * death can shorten the list.
 */
#include "game/squad/MilitaryUnitManager.h"

#include <cassert>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/SaturatingCast.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/core/EngineStatic.h"
#include "game/core/PoolHelper.h"
#include "game/flow/EndRunCall.h"
#include "game/squad/MilitaryUnitCommander.h"
#include "game/squad/MilitaryUpgradeManagement.h"
#include "game/squad/PlayerEquipment.h"
#include "game/squad/PlayerHUD.h"
#include "game/squad/SoldierAgent.h"
#include "game/squad/SoldierState.h"
#include "game/stats/PlayerStat.h"

namespace game {

namespace {

// The engine-wide list behind RemoveAgentOnDeath.
struct AgentDeathList {
    engine::CallbackList<SoldierAgent&> event;
};

}  // namespace

void MilitaryUnitManager::Reflect(engine::TypeBuilder<MilitaryUnitManager>& t) {
    t.Field("militaryUnitCommander", &MilitaryUnitManager::militaryUnitCommander)
        .Field("militaryUpgrade", &MilitaryUnitManager::militaryUpgrade)
        .Field("militaryHolder", &MilitaryUnitManager::militaryHolder)
        .Field("troopLimit", &MilitaryUnitManager::troopLimit).Range(0, 10000)
        .Field("addAgentParticle", &MilitaryUnitManager::addAgentParticle);
}

engine::CallbackList<SoldierAgent&>& MilitaryUnitManager::RemoveAgentOnDeath() {
    return EngineStatic<AgentDeathList>().event;
}

void MilitaryUnitManager::Awake() {
    playerHUD = engine::Ref<PlayerHUD>(Owner().GetComponent<PlayerHUD>());
    // Adding never allocates below the limit (and little beyond it: upgrades past the limit).
    if (troopLimit > 0) TroopsList.reserve(size_t(troopLimit) + 1);
}

// Each subscribed manager hears of a soldier's death whichever army it was in, so
// RemoveSoldierFromMilitary has to search its own list for the agent.
void MilitaryUnitManager::Start() {
    RemoveAgentOnDeath().Subscribe(this, &MilitaryUnitManager::RemoveSoldierFromMilitary);
    _subscribed = true;
}

// The list lives as long as the engine, longer than this manager.
void MilitaryUnitManager::OnDestroy() {
    // An object destroyed before its Start has subscribed nothing, and the flag keeps it from
    // unsubscribing.
    if (_subscribed) RemoveAgentOnDeath().Unsubscribe(this, &MilitaryUnitManager::RemoveSoldierFromMilitary);
}

SoldierAgent* MilitaryUnitManager::GetSoldierAt(int index) const {
    assert(index >= 0 && index < TroopCount() && "GetSoldierAt: index outside the army; check TroopCount first");
    // The test comes before the cast because a negative index turned into size_t becomes a huge
    // one. An entry inside the range can still give null if its soldier was destroyed.
    if (index < 0 || index >= TroopCount()) return nullptr;
    return TroopsList[size_t(index)].Get();
}

SoldierAgent* MilitaryUnitManager::CreateAgent() {
    const MilitaryUpgradeManagement* upgrade = militaryUpgrade.Get();
    const engine::SceneObject* agentTemplate = upgrade ? upgrade->AgentTemplate.Get() : nullptr;
    if (!agentTemplate) {
        engine::Log::Error(
            "MilitaryUnitManager on \"" + Owner().Name() +
            "\": no soldier template (militaryUpgrade or its AgentTemplate is not set); no soldier made");
        return nullptr;
    }
    // On the first call previous is null, so the template is only recorded. Later calls clear a
    // pool only when the template differs from the one last used, for instance after a rank
    // change.
    if (const engine::SceneObject* previous = _soldierTemplate.Get(); previous != agentTemplate) {
        // Soldiers of it still out (dying ones) are destroyed when they are let go.
        if (previous) PoolHelper::Clear(*previous, false);
        _soldierTemplate = engine::Ref<engine::SceneObject>(agentTemplate);
    }
    engine::SceneObject* holder = militaryHolder.Get();
    engine::SceneNode& parent = holder ? holder->Node() : Node();
    engine::SceneObject* instance =
        PoolHelper::Reuse(*agentTemplate, Node().Position(), glm::quat(1, 0, 0, 0), &parent);
    SoldierAgent* agent = instance ? instance->GetComponent<SoldierAgent>() : nullptr;
    if (!agent) {
        engine::Log::Error("MilitaryUnitManager on \"" + Owner().Name() + "\": soldier template \"" +
                           agentTemplate->Name() + "\" has no SoldierAgent; no soldier made");
        // The instance has already been taken from the pool, so it goes back before the error
        // return.
        if (instance) PoolHelper::Release(*instance);
        return nullptr;
    }
    agent->Refresh();
    return agent;
}

void MilitaryUnitManager::AddSoldierToMilitary() {
    SoldierAgent* agent = CreateAgent();
    if (!agent) return;
    agent->RequestStateChange(SoldierState::Idle);
    TroopsList.emplace_back(agent);
    if (MilitaryUnitCommander* commander = militaryUnitCommander.Get()) commander->Formations();
}

void MilitaryUnitManager::PlayAddEffect() {
    engine::ParticleEffect* effect = addAgentParticle.Get();
    if (!effect) return;
    effect->Owner().SetActive(true);
    // AddMultipleSoldiersToMilitary calls this before it adds anyone, so the size follows the old
    // count: 4 soldiers joined by 10 more draw (2, 2, 2), while 5 joined by 1 draw (3, 2, 3).
    const glm::vec3 scale = TroopCount() >= kLargeArmy ? glm::vec3(3, 2, 3) : glm::vec3(2, 2, 2);
    effect->Node().SetLocalScale(scale);
    effect->Play();
}

void MilitaryUnitManager::AddMultipleSoldiersToMilitary(int number, bool isLoading) {
    PlayAddEffect();
    MilitaryUnitCommander* commander = militaryUnitCommander.Get();
    if (TroopCount() >= troopLimit) {
        if (commander) commander->AdjustTheFormation(TroopsList);
        return;
    }
    for (int i = 0; i < number; ++i) {
        SoldierAgent* agent = CreateAgent();
        if (!agent) break;
        if (isLoading) {
            // Nothing re-arms a rebuilt army, so a soldier new to the pool gets the squad's weapon.
            if (!agent->gun) ArmNewSoldier(*agent);
            agent->RequestStateChange(SoldierState::Idle);
        } else {
            agent->RequestStateChange(SoldierState::Move);
            agent->ReddyBattle();
        }
        TroopsList.emplace_back(agent);
        // With troopLimit 30, 28 soldiers and number 10, the second new soldier brings the count
        // to 30 and the other eight are not made. A number of zero or less makes nobody, yet the
        // formation is still laid out.
        if (TroopCount() >= troopLimit) break;
    }
    if (commander) commander->Formations();
}

void MilitaryUnitManager::RemoveMultipleSoldiersFromMilitary(int remainingNumber) {
    // Below zero would go on past the last soldier.
    if (remainingNumber < 0) remainingNumber = 0;
    // The hit can shrink the list from inside this loop through the death call, so the count and
    // the last entry are read afresh on each pass. Going from 12 to 5 takes seven soldiers off the
    // back and leaves the centre at index 0 in place.
    while (TroopCount() > remainingNumber) {
        SoldierAgent* last = TroopsList.back().Get();
        HealthComponent* life = last ? last->health.Get() : nullptr;
        const float before = life ? life->Health() : 0.0f;
        const int32_t countBefore = TroopCount();
        // A soldier who survives the hit with less health stays last in the list, so the next pass
        // hits the same one again.
        if (life) life->TakeDamage(DamageInfo{kRemovalHit, false});
        if (TroopCount() < countBefore) continue;
        // A hit that changed nothing would repeat forever: a soldier without health, or one
        // that cannot die (a template whose maxHealth is not above 0), is taken out directly.
        if (life && life->Health() < before) continue;
        engine::Log::Error("MilitaryUnitManager on \"" + Owner().Name() + "\": soldier \"" +
                           (last ? last->Owner().Name() : std::string("(destroyed)")) +
                           "\" cannot die (no HealthComponent or no health left); returned to its pool instead");
        // This way out raises no death, so the entry, the pool and the HUD are handled here.
        TroopsList.pop_back();
        if (last) PoolHelper::Release(last->Owner());
        UpdateHUD();
    }
}

void MilitaryUnitManager::RemoveSoldierFromMilitary(SoldierAgent& agent) {
    for (auto it = TroopsList.begin(); it != TroopsList.end(); ++it) {
        if (*it == &agent) {
            TroopsList.erase(it);
            break;
        }
    }
    UpdateHUD();
    if (TroopCount() <= 0) EndRunAsLost();
}

void MilitaryUnitManager::RemoveAllSoldierFromMilitary() {
    while (!TroopsList.empty()) {
        SoldierAgent* first = TroopsList.front().Get();
        // The entry goes before the release, so nothing that runs during the release finds this
        // soldier in the list.
        TroopsList.erase(TroopsList.begin());
        if (first) PoolHelper::Release(first->Owner());
    }
}

void MilitaryUnitManager::RefreshMilitary(const std::shared_ptr<IStatSystem>& statSystem) {
    RemoveAllSoldierFromMilitary();
    const float armySize = statSystem ? statSystem->GetStatAt(StatType::ArmySize) : 0.0f;
    // The fraction is dropped, so a stat of 12.7 asks for 12 soldiers, and troopLimit still caps
    // the result. Without a stat system the size is 0 and the army stays empty.
    AddMultipleSoldiersToMilitary(engine::SaturatingCast<int>(armySize), true);
}

void MilitaryUnitManager::RequestAgentChangeForMilitary() {
    // All back first: a new template then finds the old pool whole, with nobody out of it.
    for (const engine::Ref<SoldierAgent>& entry : TroopsList)
        if (SoldierAgent* old = entry.Get()) PoolHelper::Release(old->Owner());
    // Places keep their index, so the soldier at the centre is replaced at the centre. CreateAgent
    // does not touch TroopsList, which keeps this loop over it valid.
    for (engine::Ref<SoldierAgent>& entry : TroopsList) entry = engine::Ref<SoldierAgent>(CreateAgent());
    // A missing template leaves empty places: drop them rather than keep soldiers that are not there.
    std::erase_if(TroopsList, [](const engine::Ref<SoldierAgent>& agent) { return agent.IsNull(); });
}

void MilitaryUnitManager::ArmNewSoldier(SoldierAgent& agent) {
    const PlayerEquipment* equipment = Owner().GetComponent<PlayerEquipment>();
    GunFactory* factory = equipment ? equipment->GetWeaponFactory() : nullptr;
    if (!factory) return;
    const PlayerStat* stats = Owner().GetComponent<PlayerStat>();
    agent.EquipWeapon(*factory, stats ? stats->StatSystem : nullptr);
}

void MilitaryUnitManager::UpdateHUD() {
    if (PlayerHUD* hud = playerHUD.Get()) hud->UpdateHealth();
}

}  // namespace game
