#pragma once
// BattleUI: the battle layer's two health bars and its damage numbers. StartBattle finds the
// squad ("Player") and the boss ("BossEnemy"), fills both bars and listens to their hits: every
// hit on the squad shows a number; the boss's hits move its bar every time but show a number at
// most once per `damageOverTimeDuration` of game time, so a stream of bullets stays readable.
// A critical hit on the boss shows as a critical number, a hit on the squad in the squad's colour.
// Deactivating the layer stops the listening.

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/HealthComponent.h"
#include "game/ui/DamageInforUI.h"

namespace game {

class BattleUI : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> naneText;  // designer labels; code leaves them alone
    engine::Ref<engine::TextLabel> nameText;
    engine::Ref<engine::Image> playerHealthFill;
    engine::Ref<engine::Image> bossHealthFill;
    engine::Ref<HealthComponent> playerHealth;  // found by StartBattle
    engine::Ref<HealthComponent> bossHealth;
    glm::vec2 playerPos{0, -300};  // anchored start of the squad's numbers
    glm::vec2 bossPos{0, 500};
    engine::Ref<engine::SceneObject> damageNumberTemplate;  // carries a DamageInforUI; pooled
    float damageOverTimeDuration = 0.5f;
    float endTime = 0;  // game time before which the boss shows no new number

    static void Reflect(engine::TypeBuilder<BattleUI>& t);

    void StartBattle();
    void ChangePlayerHealth(float damage);
    void ChangeBossHealth(float damage);
    void ShowDamageUI(float dmg, glm::vec2 startPos);

protected:
    void OnDisable() override;

private:
    void StopListening();
    // A number from the pool, under this layer, started at `startPos`.
    void SpawnNumber(float dmg, glm::vec2 startPos, DamageNumberKind kind);
};

}  // namespace game
