/*
 * The constructor leaves the world ready but the battle not begun, so a test can still change
 * fields before it calls StartBattle itself. Hits reach the display through the fighters'
 * HealthComponents, and the results are read back from the two fill images and from the number
 * objects under the layer. Shown and ShownAt walk the same children with the same filter, so entry
 * i of one belongs to entry i of the other while no frame runs in between.
 */
#pragma once
// The smallest world a battle display needs: a pooled damage-number template, a battle layer
// with its two bars, the squad leader (tagged "Player") and a boss stand-in (tagged
// "BossEnemy"), each with a HealthComponent; the in-game page holds the layer beside a
// progress layer.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/HealthComponent.h"
#include "game/core/Pool.h"
#include "game/core/Poolable.h"
#include "game/ui/BattleUI.h"
#include "game/ui/DamageInforUI.h"
#include "game/ui/InGameUI.h"
#include "tests/support/EngineFixture.h"

namespace gametest {

class BattleScene : public enginetest::EngineFixture {
protected:
    static constexpr float kNumberDuration = 2.0f;  // long enough that no number returns mid-test

    BattleScene() {
        engine::Settings::Install(World(), std::make_unique<engine::MemorySettingsStore>());
        numberTemplate = World().CreateObject("DamageNumber", &World().TemplateStore());
        numberTemplate->AddComponent<engine::RectLayout>();
        numberTemplate->AddComponent<engine::OpacityGroup>();
        auto* label = numberTemplate->AddComponent<engine::TextLabel>();
        auto* number = numberTemplate->AddComponent<game::DamageInforUI>();
        // Shown reads the text through dmgText on each number, and tests expect different texts
        // side by side, so a number made from this template has to refer to its own label and not
        // to this one.
        number->dmgText = label;
        number->duration = kNumberDuration;
        numberTemplate->AddComponent<game::Poolable>();

        page = Make("InGame");
        progressLayer = Make("ProgressLayer", page);
        layer = Make("BattleLayer", page);
        battle = layer->AddComponent<game::BattleUI>();
        battle->playerHealthFill = Make("SquadFill", layer)->AddComponent<engine::Image>();
        battle->bossHealthFill = Make("BossFill", layer)->AddComponent<engine::Image>();
        battle->playerPos = {-100, -300};
        battle->bossPos = {0, 500};
        battle->damageNumberTemplate = numberTemplate;
        // The least time between two boss numbers: after one at 0.0 s, a hit at 0.2 s shows none
        // and a hit at 0.6 s shows one.
        battle->damageOverTimeDuration = 0.5f;

        squad = MakeFighter("Player", "Player", 20);
        boss = MakeFighter("Boss", "BossEnemy", 1000);
    }

    game::HealthComponent* MakeFighter(const std::string& name, const std::string& tag, float health) {
        engine::SceneObject* object = Make(name);
        object->SetTag(tag);
        auto* component = object->AddComponent<game::HealthComponent>();
        // Both values are set together so that a fighter starts full; 5 damage to the squad's 20
        // then leaves a fill of 0.75.
        component->maxHealth = component->health = health;
        return component;
    }

    // Called on demand, so tests of the battle layer alone run without a screen component on the
    // page.
    game::InGameUI* MakeScreen() {
        auto* screen = page->AddComponent<game::InGameUI>();
        screen->progressLayer = progressLayer;
        screen->battleLayer = layer;
        return screen;
    }

    // The false marks the hit as not critical; a test that wants a critical hit calls TakeDamage
    // itself.
    void Hit(game::HealthComponent* target, float damage) { target->TakeDamage({damage, false}); }

    // The numbers on the layer now, as their texts, in the order they were first made.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        // The bars' objects are children of the layer as well, so the component check is what
        // keeps them out of the list.
        for (const engine::SceneNode* child : layer->Node().Children())
            if (auto* number = child->Owner().GetComponent<game::DamageInforUI>(); number && child->Owner().ActiveSelf())
                texts.push_back(number->dmgText->text);
        return texts;
    }
    // Reads where each number is now, which is its starting place only as long as nothing has
    // moved it since it appeared.
    std::vector<glm::vec2> ShownAt() const {
        std::vector<glm::vec2> starts;
        for (const engine::SceneNode* child : layer->Node().Children())
            if (child->Owner().GetComponent<game::DamageInforUI>() && child->Owner().ActiveSelf())
                starts.push_back(child->Owner().GetComponent<engine::RectLayout>()->anchoredPosition);
        return starts;
    }
    // A template without a pool counts as zero free numbers.
    size_t FreeNumbers() const {
        game::Pool* pool = game::Pool::GetPoolByTemplate(*numberTemplate, false);
        return pool ? pool->FreeCount() : 0;
    }

    engine::SceneObject* numberTemplate = nullptr;
    engine::SceneObject* page = nullptr;
    engine::SceneObject* progressLayer = nullptr;
    engine::SceneObject* layer = nullptr;
    game::BattleUI* battle = nullptr;
    game::HealthComponent* squad = nullptr;
    game::HealthComponent* boss = nullptr;
};

}  // namespace gametest
