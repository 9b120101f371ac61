#pragma once
// MilitaryUnitCommander: places the army and relays orders to it. While running the soldiers
// stand on a spiral around the holder's origin (soldier 0 at its centre); for the final battle
// they walk to rows centred on world x = 0. Every relayed order visits the soldiers in list order.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/squad/SoldierState.h"
#include "game/stats/IStatSystem.h"

namespace game {

class GunFactory;
class MilitaryUnitManager;
class SoldierAgent;

class MilitaryUnitCommander : public engine::Behaviour {
public:
    static constexpr float kFormationDuration = 0.55f;
    static constexpr float kShuffleDuration = 0.5f;

    engine::Ref<MilitaryUnitManager> militaryUnitManager;      // found on the same object
    float radius = 2.4f;                                       // spiral angle step, radians per soldier
    float distanceFactor = 0.8f;                               // spiral distance scale
    // Largest spiral radius: past it a growing army packs closer instead of spreading wider,
    // so a big crowd stays between the rails and inside its leader's gate. 0: no limit.
    float packedRadius = 0;
    float spacing = 2;                                         // between neighbours in a battle row, and between rows
    int32_t soldiersPerRow = 8;                                // at least 1
    std::vector<engine::Ref<SoldierAgent>> unusedSpawnPoints;  // working copy while shuffling

    static void Reflect(engine::TypeBuilder<MilitaryUnitCommander>& t);

    // Soldier i to (r cos θ, 0, r sin θ) local to the holder, θ = radius × i, r = √i × d, where d
    // is distanceFactor, shrunk for a big army so that the outermost soldier stays within
    // packedRadius. The spiral's order is kept: only its scale changes.
    void Formations();
    // The distance scale the spiral uses for an army of `count`.
    float SpiralScale(int count) const;
    // How far from the holder's origin the last laid-out spiral reaches.
    float FormationRadius() const { return _formationRadius; }
    // A random permutation of the soldiers' current places.
    void AdjustTheFormation(const std::vector<engine::Ref<SoldierAgent>>& troopList);
    // Final: rows one unit short of position.z; otherwise every soldier restarts its search.
    void ReadyForBattle(const glm::vec3& position, bool isFinal);
    void MoveUnitReadyForBattle(const glm::vec3& position);
    void MoveUnitToPosition(SoldierAgent& agent, const glm::vec3& position);
    void RequestStateChangeForMilitary(SoldierState state);
    void ExecuteAttackForMilitary();
    void PerformEquipFromMilitary(GunFactory& gunFactory, const std::shared_ptr<IStatSystem>& statSystem);
    void StoppingForBattle();

protected:
    void Awake() override;

private:
    float _formationRadius = 0;
    // Visits the living list entries in order; the list may change under `visit`.
    template <class F>
    void ForEachSoldier(F&& visit);
};

}  // namespace game
