#pragma once
// MilitaryUnitManager: the army, the ordered list of soldiers that follow the leader. It makes
// soldiers from the current soldier template (through the pool, under militaryHolder, at the
// leader's position), takes them out by killing them so that they die visibly, rebuilds the
// army from the army-size stat, swaps every soldier for a new model and keeps adding under the
// troop limit. Index 0 is the centre of the formation. The pool owns the soldier objects; the
// list only refers to them, from creation until their death is reported or the manager itself
// returns them to the pool.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/stats/IStatSystem.h"

namespace game {

class MilitaryUnitCommander;
class MilitaryUpgradeManagement;
class PlayerHUD;
class SoldierAgent;

class MilitaryUnitManager : public engine::Behaviour {
public:
    static constexpr float kRemovalHit = 100;
    static constexpr int kLargeArmy = 5;  // from this count on, the add effect is drawn larger

    engine::Ref<MilitaryUnitCommander> militaryUnitCommander;
    engine::Ref<MilitaryUpgradeManagement> militaryUpgrade;  // supplies AgentTemplate
    engine::Ref<PlayerHUD> playerHUD;                        // found on the same object
    // Parent of every soldier; formation positions are local to it. Unset: the leader itself.
    engine::Ref<engine::SceneObject> militaryHolder;
    int32_t troopLimit = 30;
    engine::Ref<engine::ParticleEffect> addAgentParticle;
    std::vector<engine::Ref<SoldierAgent>> TroopsList;

    // Out of line: the referenced components are only declared here.
    static void Reflect(engine::TypeBuilder<MilitaryUnitManager>& t);

    // Raised by every soldier when it dies, whichever army it is in; one list per engine.
    static engine::CallbackList<SoldierAgent&>& RemoveAgentOnDeath();

    int32_t TroopCount() const { return int32_t(TroopsList.size()); }
    // An index outside the list is the caller's error (asserted; null in release builds).
    SoldierAgent* GetSoldierAt(int index) const;

    // One soldier in Idle, past the troop limit if need be (a bought army-size upgrade).
    void AddSoldierToMilitary();
    // Up to `number` soldiers, stopping at the troop limit; at or over it, only a shuffle.
    void AddMultipleSoldiersToMilitary(int number, bool isLoading);
    // Hits the last soldier for 100 until only `remainingNumber` are left; each leaves through
    // its death.
    void RemoveMultipleSoldiersFromMilitary(int remainingNumber);
    // The death path: out of the list, the HUD updated, the game lost when nobody is left.
    void RemoveSoldierFromMilitary(SoldierAgent& agent);
    // Every soldier back to the pool at once: no deaths, no HUD update, no game over.
    void RemoveAllSoldierFromMilitary();
    void RefreshMilitary(const std::shared_ptr<IStatSystem>& statSystem);
    // Every soldier replaced, in place, by one made from the current template.
    void RequestAgentChangeForMilitary();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // A soldier from the pool at the leader's position under the holder, reset; null (after an
    // error) when there is no template or it makes no SoldierAgent.
    SoldierAgent* CreateAgent();
    void PlayAddEffect();
    // With the weapon of the PlayerEquipment on the same object, if there is one.
    void ArmNewSoldier(SoldierAgent& agent);
    void UpdateHUD();
    bool _subscribed = false;
    // The template the soldiers come from. When the rank changes it, the old template's pool,
    // sized for the biggest army of that rank, is dissolved: nothing takes from it again.
    engine::Ref<engine::SceneObject> _soldierTemplate;
};

}  // namespace game
