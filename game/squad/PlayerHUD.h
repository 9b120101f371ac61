#pragma once
// PlayerHUD: the squad's number over the leader. The leader's HealthComponent holds that number
// (not hit points): Refresh sets it to the army-size stat, the army writes the soldier count
// after each removal, and a gate writes its result at once, fractions included. A hit that
// takes the number below the crowd kills soldiers from the back until the crowd fits under it;
// when the number dies, every soldier dies with it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/view/WorldText.h"
#include "game/combat/HealthComponent.h"

namespace game {

class MilitaryUnitManager;
class PlayerStat;

class PlayerHUD : public engine::Behaviour {
public:
    engine::Ref<engine::WorldText> healthTxt;

    static void Reflect(engine::TypeBuilder<PlayerHUD>& t);

    // maxHealth = the ArmySize stat; health = maxHealth (raising nothing); shows it.
    void Refresh();
    // health = the soldier count (raising the change, which shows it).
    void UpdateHealth();
    void EnableHUD();
    void DisableHUD();

    // What the label shows now.
    const std::string& Shown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnHealthChanged();
    void OnHit(float taken);
    void OnDeath();
    void Show(float value);

    engine::Ref<MilitaryUnitManager> militaryUnitManager;
    engine::Ref<PlayerStat> playerStat;
    engine::Ref<HealthComponent> health;
};

}  // namespace game
