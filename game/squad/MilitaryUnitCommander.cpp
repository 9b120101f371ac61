/*
 * Turns the manager's troop list into positions and orders. Formations and the battle rows compute
 * a place from a soldier's index in that list, while the shuffle only exchanges places already
 * taken. Spiral and shuffle moves are tweens in local space; battle rows are handed to the agents
 * as destinations. The relayed orders share one visitor, which does nothing without a manager.
 */
#include "game/squad/MilitaryUnitCommander.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/squad/GunFactory.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/SoldierAgent.h"

namespace game {

void MilitaryUnitCommander::Awake() {
    militaryUnitManager = engine::Ref<MilitaryUnitManager>(Owner().GetComponent<MilitaryUnitManager>());
}

// Indexing with the size re-read on each pass stays valid if `visit` makes the list reallocate,
// where an iterator would not. An empty entry is skipped but keeps its index, so its place in a
// formation stays vacant.
template <class F>
void MilitaryUnitCommander::ForEachSoldier(F&& visit) {
    MilitaryUnitManager* manager = militaryUnitManager.Get();
    if (!manager) return;
    for (size_t i = 0; i < manager->TroopsList.size(); ++i)
        if (SoldierAgent* agent = manager->TroopsList[i].Get()) visit(*agent, i);
}

// With distanceFactor 0.8 and packedRadius 4, an army of 101 has outermost 10; 10 × 0.8 exceeds 4,
// so the scale becomes 0.4. Counts of 0 and 1 give outermost 0 and return early, so the division
// never sees zero.
float MilitaryUnitCommander::SpiralScale(int count) const {
    const float outermost = std::sqrt(float(std::max(count - 1, 0)));
    if (packedRadius <= 0 || outermost * distanceFactor <= packedRadius) return distanceFactor;
    return packedRadius / outermost;
}

void MilitaryUnitCommander::Formations() {
    const int count = militaryUnitManager ? militaryUnitManager->TroopCount() : 0;
    const float scale = SpiralScale(count);
    // Set before the tweens have run: this is the radius the army is heading for, not the one it
    // has now.
    _formationRadius = std::sqrt(float(std::max(count - 1, 0))) * scale;
    ForEachSoldier([this, scale](SoldierAgent& agent, size_t i) {
        const float theta = radius * float(i);
        // The square root keeps the crowd evenly dense, since area grows with the square of the
        // radius. At scale 0.8, soldier 4 stands 1.6 from the centre.
        const float r = std::sqrt(float(i)) * scale;
        engine::Tween::LocalMove(agent.Node(), glm::vec3(r * std::cos(theta), 0, r * std::sin(theta)),
                                 kFormationDuration)
            .SetEase(engine::Ease::OutBack);
    });
}

void MilitaryUnitCommander::AdjustTheFormation(const std::vector<engine::Ref<SoldierAgent>>& troopList) {
    // Copied before any tween runs, so every place read is a soldier's place before the shuffle.
    unusedSpawnPoints.assign(troopList.begin(), troopList.end());
    for (const engine::Ref<SoldierAgent>& entry : troopList) {
        if (unusedSpawnPoints.empty()) break;
        // Drawing without replacement gives each place out once. An empty entry still uses up a
        // draw, and its own place counts as the holder's origin.
        const int k = engine::Random::Range(0, int(unusedSpawnPoints.size()));
        const SoldierAgent* place = unusedSpawnPoints[size_t(k)].Get();
        const glm::vec3 position = place ? place->Node().LocalPosition() : glm::vec3(0);
        unusedSpawnPoints.erase(unusedSpawnPoints.begin() + k);
        if (SoldierAgent* agent = entry.Get()) engine::Tween::LocalMove(agent->Node(), position, kShuffleDuration);
    }
}

void MilitaryUnitCommander::ReadyForBattle(const glm::vec3& position, bool isFinal) {
    if (isFinal) {
        MoveUnitReadyForBattle(glm::vec3(position.x, position.y, position.z - 1));
        return;
    }
    ForEachSoldier([](SoldierAgent& agent, size_t) { agent.ReddyBattle(); });
}

// Only position.z matters here; x and y are ignored.
void MilitaryUnitCommander::MoveUnitReadyForBattle(const glm::vec3& position) {
    if (soldiersPerRow < 1) {
        engine::Log::Error("MilitaryUnitCommander on \"" + Owner().Name() +
                           "\": soldiersPerRow must be at least 1; the squad was not lined up");
        return;
    }
    // With 8 per row and spacing 2 the centre is 3.5, so x runs from -7 to 7. Soldier 10 gets row
    // 1, column 2: x = -3, z two behind the front row. A part-filled last row starts at column 0
    // and is not centred.
    const float rowCentre = float(soldiersPerRow - 1) * 0.5f;
    ForEachSoldier([&](SoldierAgent& agent, size_t i) {
        const int row = int(i) / soldiersPerRow;
        const int column = int(i) % soldiersPerRow;
        const float x = (float(column) - rowCentre) * spacing;
        const float z = position.z - spacing * float(row);
        MoveUnitToPosition(agent, glm::vec3(x, 0, z));
    });
}

void MilitaryUnitCommander::MoveUnitToPosition(SoldierAgent& agent, const glm::vec3& position) {
    agent.SetDestination(position);
}

void MilitaryUnitCommander::RequestStateChangeForMilitary(SoldierState state) {
    ForEachSoldier([state](SoldierAgent& agent, size_t) { agent.RequestStateChange(state); });
}

void MilitaryUnitCommander::ExecuteAttackForMilitary() {
    ForEachSoldier([](SoldierAgent& agent, size_t) { agent.PerformAttack(); });
}

void MilitaryUnitCommander::PerformEquipFromMilitary(GunFactory& gunFactory,
                                                     const std::shared_ptr<IStatSystem>& statSystem) {
    ForEachSoldier([&](SoldierAgent& agent, size_t) { agent.EquipWeapon(gunFactory, statSystem); });
}

void MilitaryUnitCommander::StoppingForBattle() {
    ForEachSoldier([](SoldierAgent& agent, size_t) { agent.StoppingBattle(); });
}

// militaryUnitManager and unusedSpawnPoints are left out because they are filled at run time.
void MilitaryUnitCommander::Reflect(engine::TypeBuilder<MilitaryUnitCommander>& t) {
    t.Field("radius", &MilitaryUnitCommander::radius).Range(0, 1e4)
        .Field("distanceFactor", &MilitaryUnitCommander::distanceFactor).Range(0, 1e4)
        .Field("packedRadius", &MilitaryUnitCommander::packedRadius).Range(0, 1e4)
        .Field("spacing", &MilitaryUnitCommander::spacing).Range(0, 1e4)
        .Field("soldiersPerRow", &MilitaryUnitCommander::soldiersPerRow).Range(1, 10000);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::MilitaryUnitCommander>;
