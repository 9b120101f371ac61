/*
 * Keeps a health number, its text label and the army's troop count in step. Awake finds the
 * components on the same object and hooks the number's three events: a change redraws the label, a
 * hit trims the army and a death empties it. Refresh and UpdateHealth push the other way, from the
 * stat or the troop count into the number. Where a needed component is missing, the step does
 * nothing.
 */
#include "game/squad/PlayerHUD.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/stats/PlayerStat.h"

namespace game {

namespace {

// Shown returns a reference, so its fallback must outlive the call; a string local to Shown would
// dangle.
const std::string kNothingShown;

}  // namespace

void PlayerHUD::Awake() {
    militaryUnitManager = engine::Ref<MilitaryUnitManager>(Owner().GetComponent<MilitaryUnitManager>());
    playerStat = engine::Ref<PlayerStat>(Owner().GetComponent<PlayerStat>());
    health = engine::Ref<HealthComponent>(Owner().GetComponent<HealthComponent>());
    if (HealthComponent* number = health.Get()) {
        number->OnHealthChange().Subscribe(this, &PlayerHUD::OnHealthChanged);
        number->OnTakingDamage().Subscribe(this, &PlayerHUD::OnHit);
        number->OnDeath().Subscribe(this, &PlayerHUD::OnDeath);
    }
}

void PlayerHUD::OnDestroy() {
    // Mirrors Awake pair by pair: a subscription added there needs its removal here too.
    if (HealthComponent* number = health.Get()) {
        number->OnHealthChange().Unsubscribe(this, &PlayerHUD::OnHealthChanged);
        number->OnTakingDamage().Unsubscribe(this, &PlayerHUD::OnHit);
        number->OnDeath().Unsubscribe(this, &PlayerHUD::OnDeath);
    }
}

void PlayerHUD::Refresh() {
    HealthComponent* number = health.Get();
    const PlayerStat* stats = playerStat.Get();
    if (!number || !stats || !stats->StatSystem) return;
    // The maximum goes in first because Refresh fills the number up to it; that raises no change
    // event, so the label is written directly afterwards.
    number->SetMaxHealth(stats->StatSystem->GetStatAt(StatType::ArmySize));
    number->Refresh();
    Show(number->MaxHealth());
}

void PlayerHUD::UpdateHealth() {
    HealthComponent* number = health.Get();
    const MilitaryUnitManager* army = militaryUnitManager.Get();
    if (!number || !army) return;
    number->SetHealth(float(army->TroopCount()));
    Show(number->Health());
}

void PlayerHUD::EnableHUD() {
    if (engine::WorldText* text = healthTxt.Get()) text->Owner().SetActive(true);
}

void PlayerHUD::DisableHUD() {
    if (engine::WorldText* text = healthTxt.Get()) text->Owner().SetActive(false);
}

const std::string& PlayerHUD::Shown() const {
    const engine::WorldText* text = healthTxt.Get();
    return text ? text->text : kNothingShown;
}

void PlayerHUD::OnHealthChanged() {
    if (const HealthComponent* number = health.Get()) Show(number->Health());
}

void PlayerHUD::OnHit(float) {
    const HealthComponent* number = health.Get();
    MilitaryUnitManager* army = militaryUnitManager.Get();
    if (!number || !army) return;
    // The count may run ahead of the crowd (the troop limit) but never behind it: a hit that
    // takes it below the soldiers shown kills the difference, from the back.
    const int shown = int(std::floor(std::max(number->Health(), 0.0f)));
    // The argument is how many soldiers stay, not how many die: with 9 troops and a number of 6.5,
    // shown is 6 and three fall. At 9.5 shown is 9 and nobody does.
    if (shown < army->TroopCount()) army->RemoveMultipleSoldiersFromMilitary(shown);
}

void PlayerHUD::OnDeath() {
    if (MilitaryUnitManager* army = militaryUnitManager.Get()) army->RemoveMultipleSoldiersFromMilitary(0);
}

void PlayerHUD::Show(float value) {
    if (engine::WorldText* text = healthTxt.Get()) text->SetText(engine::FormatFloat(value));
}

void PlayerHUD::Reflect(engine::TypeBuilder<PlayerHUD>& t) {
    t.Field("healthTxt", &PlayerHUD::healthTxt);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::PlayerHUD>;
