/*
 * Turns the hit events of two HealthComponents into bar fills and pooled damage numbers.
 * StartBattle looks up both fighters and subscribes to them; each event then refreshes its bar and
 * may go on to SpawnNumber. Boss hits and ShowDamageUI share endTime, so a number from either one
 * holds back the boss numbers that follow. The subscriptions are undone through the same
 * references that StartBattle fills, so those must not be replaced while still subscribed.
 */
#include "game/ui/BattleUI.h"

#include <string>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "game/core/PoolHelper.h"
#include "game/ui/DamageInforUI.h"

namespace game {

namespace {

// Returns null when either the object or its component is missing. StartBattle treats the two
// sides separately, so a missing boss does not stop the squad's hits from being shown.
HealthComponent* HealthOfTagged(const char* tag, const std::string& who) {
    engine::SceneObject* object = engine::FindWithTag(tag);
    HealthComponent* health = object ? object->GetComponent<HealthComponent>() : nullptr;
    if (!health)
        engine::Log::Warning("BattleUI on '" + who + "': no active object tagged \"" + tag +
                             "\" with a HealthComponent; its bar stays as it is");
    return health;
}

// The fill is worked out afresh from the component's current health, not lowered by the damage, so
// errors do not add up over many hits.
void FillFrom(engine::Image* bar, const HealthComponent& health) {
    if (bar) bar->SetFillAmount(health.Health() / health.MaxHealth());
}

}  // namespace

// StopListening has to come before the lookups: once the references point at new fighters, the old
// ones can no longer be reached to unsubscribe.
void BattleUI::StartBattle() {
    // A second start (another boss battle without the layer closing) must not listen twice.
    StopListening();
    playerHealth = HealthOfTagged("Player", Owner().Name());
    bossHealth = HealthOfTagged("BossEnemy", Owner().Name());
    if (engine::Image* bar = playerHealthFill.Get()) bar->SetFillAmount(1);
    if (engine::Image* bar = bossHealthFill.Get()) bar->SetFillAmount(1);
    if (HealthComponent* squad = playerHealth.Get()) squad->OnTakingDamage().Subscribe(this, &BattleUI::ChangePlayerHealth);
    if (HealthComponent* boss = bossHealth.Get()) boss->OnTakingDamage().Subscribe(this, &BattleUI::ChangeBossHealth);
}

void BattleUI::ChangePlayerHealth(float damage) {
    if (HealthComponent* squad = playerHealth.Get()) FillFrom(playerHealthFill.Get(), *squad);
    SpawnNumber(damage, playerPos, DamageNumberKind::SquadHit);
}

void BattleUI::ChangeBossHealth(float damage) {
    const HealthComponent* boss = bossHealth.Get();
    if (boss) FillFrom(bossHealthFill.Get(), *boss);
    // The bar has already moved by this point; only the number is held back, and its damage is not
    // added to a later one. With 0.5 seconds, a hit at 10.0 shows and sets endTime to 10.5, a hit
    // at 10.3 shows nothing, and one at exactly 10.5 shows again.
    if (engine::Time::GameTime() < endTime) return;
    endTime = engine::Time::GameTime() + damageOverTimeDuration;
    SpawnNumber(damage, bossPos, boss && boss->LastHitCritical() ? DamageNumberKind::CriticalHit : DamageNumberKind::BossHit);
}

// Shows its number without checking endTime, but restarts the wait, so boss hits just after it
// move the bar without a number.
void BattleUI::ShowDamageUI(float dmg, glm::vec2 startPos) {
    endTime = engine::Time::GameTime() + damageOverTimeDuration;
    SpawnNumber(dmg, startPos, DamageNumberKind::BossHit);
}

void BattleUI::SpawnNumber(float dmg, glm::vec2 startPos, DamageNumberKind kind) {
    const engine::SceneObject* source = damageNumberTemplate.Get();
    if (!source) {
        engine::Log::Error("BattleUI on '" + Owner().Name() + "': damageNumberTemplate is not set; no damage number is shown");
        return;
    }
    engine::SceneObject* object = PoolHelper::Reuse(*source, &Node());
    if (DamageInforUI* number = object ? object->GetComponent<DamageInforUI>() : nullptr) {
        number->Initialize(dmg, startPos, kind);
        return;
    }
    engine::Log::Error("BattleUI on '" + Owner().Name() + "': the damage number template carries no DamageInforUI");
    // The unusable object goes back to the pool; otherwise each hit would leave another one under
    // the layer.
    if (object) PoolHelper::Release(*object, true);
}

void BattleUI::OnDisable() { StopListening(); }

// The references stay set afterwards, so closing the layer and then starting a battle unsubscribes
// twice; Unsubscribe has to accept a listener that is already gone. Before the first battle both
// are empty and nothing happens.
void BattleUI::StopListening() {
    if (HealthComponent* squad = playerHealth.Get()) squad->OnTakingDamage().Unsubscribe(this, &BattleUI::ChangePlayerHealth);
    if (HealthComponent* boss = bossHealth.Get()) boss->OnTakingDamage().Unsubscribe(this, &BattleUI::ChangeBossHealth);
}

void BattleUI::Reflect(engine::TypeBuilder<BattleUI>& t) {
    t.Field("naneText", &BattleUI::naneText)
        .Field("nameText", &BattleUI::nameText)
        .Field("playerHealthFill", &BattleUI::playerHealthFill)
        .Field("bossHealthFill", &BattleUI::bossHealthFill)
        .Field("playerPos", &BattleUI::playerPos).Range(-1e5, 1e5)
        .Field("bossPos", &BattleUI::bossPos).Range(-1e5, 1e5)
        .Field("damageNumberTemplate", &BattleUI::damageNumberTemplate).Carrying<DamageInforUI>()
        .Field("damageOverTimeDuration", &BattleUI::damageOverTimeDuration).Range(0, 600);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::BattleUI>;
