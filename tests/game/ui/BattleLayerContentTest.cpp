// The shipped game scene's in-game page: pressing play shows it on its progress layer, and a
// boss battle (posted here, with a stand-in boss) brings up the battle layer, whose bars and
// pooled numbers follow the hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/combat/HealthComponent.h"
#include "game/core/EventDispatcher.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/PlayerController.h"
#include "game/ui/BattleUI.h"
#include "game/ui/DamageInforUI.h"
#include "tests/game/GameContentFixture.h"

namespace gametest {
namespace {

// Runs each test on the shipped scene, opened afresh and still at its main menu. Tests assert that
// the canvas was found before using it, because a constructor cannot hold GoogleTest's fatal
// assertions.
class BattleLayerContentTest : public GameContentFixture {
protected:
    BattleLayerContentTest() {
        engine::Platform::Install(World(), engine::PlatformOptions{});
        engine::EmplaceCurrentService<engine::SceneManager>(World(), *assets).LoadSceneNow(1);
        Step(1);  // the scene opens under its cover, which takes no presses until it goes
        engine::SceneNode* pages = PagesCanvas();
        canvas = pages ? pages->Owner().GetComponent<engine::Canvas>() : nullptr;
    }
    // The path is relative to the pages canvas. A missing node is recorded as a non-fatal failure
    // naming the path, and the caller gets null.
    engine::SceneObject* Find(const std::string& path) {
        engine::SceneNode* node = canvas ? canvas->Node().Find(path) : nullptr;
        EXPECT_NE(node, nullptr) << path;
        return node ? &node->Owner() : nullptr;
    }
    // Taps the screen at the middle of the button instead of calling its handler, so the press
    // also depends on layout and on nothing covering the button.
    void PressPlay() {
        Tap(Find("MainMenu/PlayButton")->GetComponent<engine::RectLayout>()->ScreenRect().Center());
        Frames(2);
    }
    // Health and maximum are set to the same value, so the boss starts with a full bar. Call this
    // before posting the battle event, so that the boss is there when the battle layer comes up.
    game::HealthComponent* MakeBoss(float health) {
        engine::SceneObject* boss = Make("BossStandIn");
        boss->SetTag("BossEnemy");
        auto* component = boss->AddComponent<game::HealthComponent>();
        component->maxHealth = component->health = health;
        return component;
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(BattleLayerContentTest, PlayShowsTheProgressLayerWithTheSavedLevel) {
    ASSERT_NE(canvas, nullptr);
    PressPlay();
    engine::SceneObject* page = Find("InGame");
    const auto* group = page->GetComponent<engine::OpacityGroup>();
    // Both flags are needed: the page must react to presses and also keep them from what lies
    // behind it.
    ASSERT_TRUE(group->interactable && group->blocksInput) << "the play button brings the page in";
    EXPECT_TRUE(Find("InGame/ProgressLayer")->ActiveSelf());
    EXPECT_FALSE(Find("InGame/BattleLayer")->ActiveSelf());
    EXPECT_EQ(Find("InGame/ProgressLayer/LevelLabel")->GetComponent<engine::TextLabel>()->text, "关卡 1");
}

TEST_F(BattleLayerContentTest, ABossBattleBringsUpBarsAndNumbersFromTheShippedTemplate) {
    ASSERT_NE(canvas, nullptr);
    PressPlay();
    game::HealthComponent* boss = MakeBoss(1000);
    game::EventDispatcher::Instance().PostEvent(game::EventID::StartBossBattleEvent);

    engine::SceneObject* layer = Find("InGame/BattleLayer");
    ASSERT_TRUE(layer->ActiveInHierarchy());
    EXPECT_FALSE(Find("InGame/ProgressLayer")->ActiveSelf());
    auto* battle = layer->GetComponent<game::BattleUI>();
    EXPECT_FLOAT_EQ(battle->damageOverTimeDuration, 0.5f);
    EXPECT_EQ(battle->naneText->text, "我方");
    EXPECT_EQ(battle->nameText->text, "首领");
    ASSERT_NE(battle->playerHealth.Get(), nullptr) << "the shipped leader is tagged Player";

    boss->TakeDamage({250, false});
    // 1000 - 250 leaves 750, and 750 / 1000 is 0.75.
    EXPECT_FLOAT_EQ(battle->bossHealthFill->FillAmount(), 0.75f);
    EXPECT_EQ(battle->bossHealthFill.Get(), Find("InGame/BattleLayer/BossPanel/Bar/Fill")->GetComponent<engine::Image>());
    // The number is looked up under the layer right after the hit, while it is still showing.
    game::DamageInforUI* number = layer->GetComponentInChildren<game::DamageInforUI>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->dmgText->text, "250");
    EXPECT_EQ(number->Owner().GetComponent<engine::RectLayout>()->anchoredPosition, battle->bossPos);

    // A tenth of a second past the number's own duration, so the check does not sit on the very
    // moment it ends.
    Step(number->duration + 0.1f);
    EXPECT_FALSE(number->Owner().ActiveSelf()) << "back in its pool";
}

// Gates grew the army past the army-size stat before the battle: the squad's bar is its share of
// the army that came to the battle, not full until the army falls below the stat.
TEST_F(BattleLayerContentTest, ASquadGrownPastItsStatShowsWhatItLosesFromTheFirstHit) {
    ASSERT_NE(canvas, nullptr);
    PressPlay();
    engine::SceneObject* leader = engine::FindWithTag("Player");
    auto* squad = leader->GetComponent<game::HealthComponent>();
    auto* army = leader->GetComponent<game::MilitaryUnitManager>();
    // Read before the army grows, as the value the last check expects to find again.
    const float stat = squad->MaxHealth();
    // The stat has to lie well below the numbers used here. Measured against a stat under 20, the
    // 30 left after the first hit would still show a full bar, and the test could not tell the two
    // rules apart.
    ASSERT_LT(stat, 20);
    // What a gate does: the number written, the soldiers added.
    squad->SetHealth(40);
    // Tops the troops up to 40, so the soldiers present agree with the health just written.
    army->AddMultipleSoldiersToMilitary(40 - army->TroopCount(), false);
    leader->GetComponent<game::PlayerController>()->StartBattle(leader->Node().Position() + glm::vec3(0, 0, 10));
    MakeBoss(1000);
    game::EventDispatcher::Instance().PostEvent(game::EventID::StartBossBattleEvent);
    auto* battle = Find("InGame/BattleLayer")->GetComponent<game::BattleUI>();
    ASSERT_EQ(battle->playerHealth.Get(), squad);
    // 40 of 40: the strength brought to the battle is the full bar, although it is more than twice
    // the stat.
    EXPECT_FLOAT_EQ(battle->playerHealthFill->FillAmount(), 1);

    squad->TakeDamage({10, false});
    EXPECT_FLOAT_EQ(battle->playerHealthFill->FillAmount(), 0.75f) << "30 of the 40 that came";
    squad->TakeDamage({20, false});
    // 40 - 10 - 20 leaves 10, and 10 / 40 is 0.25.
    EXPECT_FLOAT_EQ(battle->playerHealthFill->FillAmount(), 0.25f);

    // Refresh has to undo the maximum taken from the larger army, or the next level's bar would
    // still be measured against 40.
    leader->GetComponent<game::PlayerController>()->Refresh(glm::vec3(0));
    EXPECT_FLOAT_EQ(squad->MaxHealth(), stat) << "the next level starts from the stat again";
}

}  // namespace
}  // namespace gametest
