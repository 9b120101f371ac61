// The battle layer: both bars follow every hit, the squad shows a number for each hit, the
// boss at most one per spacing, and a closed layer hears nothing more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "game/core/PoolHelper.h"
#include "tests/game/ui/BattleScene.h"

namespace gametest {
namespace {

using Texts = std::vector<std::string>;

class BattleUITest : public BattleScene {};

TEST_F(BattleUITest, StartingFillsBothBarsAndFindsTheFightersByTag) {
    // Both bars are first put at wrong values, so the full bars expected below can only come from
    // StartBattle.
    battle->playerHealthFill->SetFillAmount(0.3f);
    battle->bossHealthFill->SetFillAmount(0);
    battle->StartBattle();

    EXPECT_EQ(battle->playerHealth.Get(), squad);
    EXPECT_EQ(battle->bossHealth.Get(), boss);
    EXPECT_FLOAT_EQ(battle->playerHealthFill->FillAmount(), 1);
    EXPECT_FLOAT_EQ(battle->bossHealthFill->FillAmount(), 1);
}

TEST_F(BattleUITest, BarsShowHealthOverMaximum) {
    battle->StartBattle();
    Hit(boss, 750);
    Hit(squad, 5);
    EXPECT_FLOAT_EQ(battle->bossHealthFill->FillAmount(), 0.25f) << "250 of 1000";
    EXPECT_FLOAT_EQ(battle->playerHealthFill->FillAmount(), 0.75f) << "15 of 20";
    // Only 250 health is left, so this hit overshoots by far; the fill has to stop at 0 and not go
    // negative.
    Hit(boss, 5000);
    EXPECT_FLOAT_EQ(battle->bossHealthFill->FillAmount(), 0);
}

TEST_F(BattleUITest, BossNumbersComeAtMostOncePerSpacingWhileTheBarFollowsEveryHit) {
    battle->StartBattle();
    // endTime is a point in game time and not a length, so the expected value below has to be
    // built from the time of the first hit.
    const float start = engine::Time::GameTime();
    struct HitAt {
        int frame;  // 1/60 s each: 0.0, 0.2, 0.6 and 0.7 s
        float damage;
        float fillAfter;
    };
    // The number at 0.0 s blocks the next until 0.5 s, so the hit at 0.2 s shows none. The one at
    // 0.6 s shows and moves the limit to 1.1 s, which silences the hit at 0.7 s. The fills come
    // from 990, 970, 940 and 900 of 1000: silent hits lower the bar too.
    const HitAt hits[] = {{0, 10, 0.99f}, {12, 20, 0.97f}, {36, 30, 0.94f}, {42, 40, 0.9f}};
    int frame = 0;
    for (const HitAt& hit : hits) {
        // Frames takes a length, so the absolute frame numbers are turned into gaps of 0, 12, 24
        // and 6.
        Frames(hit.frame - frame);
        frame = hit.frame;
        Hit(boss, hit.damage);
        EXPECT_FLOAT_EQ(battle->bossHealthFill->FillAmount(), hit.fillAfter) << "hit at frame " << hit.frame;
    }
    EXPECT_EQ(Shown(), (Texts{"10", "30"})) << "the hits at 0.0 and 0.6 s";
    // The limit counts from the last number shown; had the silent hit at 0.7 s moved it, it would
    // be 0.1 s later.
    EXPECT_NEAR(battle->endTime, start + 0.6f + 0.5f, 1e-4f);
    // Only x is compared, which is enough to tell the boss's place (0) from the squad's (-100).
    for (const glm::vec2 at : ShownAt()) EXPECT_EQ(at.x, battle->bossPos.x);
}

TEST_F(BattleUITest, ABossHitJustWhenTheSpacingEndsShowsANumber) {
    battle->StartBattle();
    // Puts the limit exactly at the present moment, so the test passes only if the comparison
    // counts equality as free.
    battle->endTime = engine::Time::GameTime();
    Hit(boss, 7);
    EXPECT_EQ(Shown(), (Texts{"7"}));
}

TEST_F(BattleUITest, EverySquadHitShowsANumberAtTheSquadsPlace) {
    battle->StartBattle();
    Hit(squad, 1);
    Hit(squad, 2);
    Hit(squad, 3);
    Hit(squad, 0);  // nothing taken: no damage event, so no number
    EXPECT_EQ(Shown(), (Texts{"1", "2", "3"}));
    // No frame runs between the hits and this check, so the positions can be compared exactly.
    for (const glm::vec2 at : ShownAt()) EXPECT_EQ(at, battle->playerPos);
    EXPECT_FLOAT_EQ(battle->playerHealthFill->FillAmount(), 0.7f);
}

// Whose hit a number shows reads from its look; a pooled number handed out again after a
// critical one is plain again.
TEST_F(BattleUITest, ACriticalHitOnTheBossIsLargerAndRedderAndSquadHitsHaveTheirOwnColour) {
    // The look is changed on the template before any number exists, so the numbers made later
    // carry it.
    auto* look = numberTemplate->GetComponent<game::DamageInforUI>();
    look->critColor = {1, 0.3f, 0.1f, 1};
    look->critScale = 1.5f;
    look->squadColor = {1, 0.2f, 0.4f, 1};
    auto* plain = numberTemplate->GetComponent<engine::TextLabel>();
    plain->color = {1, 0.9f, 0.2f, 1};
    plain->fontSize = 80;
    battle->StartBattle();
    struct Case {
        game::HealthComponent* target;
        bool crit;
        engine::Color color;
        float fontSize;
    };
    // The critical size is 80 * 1.5 = 120. The plain boss hit follows a critical one on purpose: a
    // reused number that kept its old look would still be 120 and red there. The last case checks
    // that the critical look comes back at 120 after the resets.
    const Case cases[] = {{boss, true, look->critColor, 120},
                          {boss, false, plain->color, 80},
                          {squad, false, look->squadColor, 80},
                          {boss, true, look->critColor, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target == boss ? "boss" : "squad") + (c.crit ? ", critical" : ""));
        // In the first round the active children are the two bars, so they are passed to Release
        // as well; the count of one child at the end holds only if they have left the layer by
        // then.
        for (const engine::SceneNode* child : layer->Node().Children())
            if (child->Owner().ActiveSelf()) game::PoolHelper::Release(child->Owner(), true);
        Frames(1);
        // The first two cases hit the boss a single frame apart, well inside the 0.5 s spacing;
        // clearing the limit lets the second one show its number.
        battle->endTime = 0;
        c.target->TakeDamage({5, c.crit});
        const engine::TextLabel* shown = nullptr;
        for (const engine::SceneNode* child : layer->Node().Children())
            if (child->Owner().ActiveSelf()) shown = child->Owner().GetComponent<engine::TextLabel>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->color, c.color);
        EXPECT_FLOAT_EQ(shown->fontSize, c.fontSize);
    }
    EXPECT_EQ(layer->Node().Children().size(), 1u) << "one number, handed out again from the pool each time";
}

TEST_F(BattleUITest, AClosedLayerHearsNoMoreHits) {
    battle->StartBattle();
    Hit(boss, 100);
    Hit(squad, 2);
    layer->SetActive(false);
    Hit(boss, 100);
    Hit(squad, 2);
    // The bars keep what they showed at closing, 900 of 1000 and 18 of 20, although the later hits
    // still lower the health itself to 800 and 16.
    EXPECT_FLOAT_EQ(battle->bossHealthFill->FillAmount(), 0.9f);
    EXPECT_FLOAT_EQ(battle->playerHealthFill->FillAmount(), 0.9f);
    // Counting the listeners shows that closing really unsubscribes; the unchanged bars alone
    // would also fit a listener that ignores its calls.
    EXPECT_EQ(squad->OnTakingDamage().Count(), 0u);
    EXPECT_EQ(boss->OnTakingDamage().Count(), 0u);

    // The next battle listens again, once.
    layer->SetActive(true);
    battle->StartBattle();
    Hit(squad, 4);
    EXPECT_FLOAT_EQ(battle->playerHealthFill->FillAmount(), 0.6f) << "12 of 20: the closed layer's hits still counted";
    EXPECT_EQ(squad->OnTakingDamage().Count(), 1u);
}

TEST_F(BattleUITest, ASecondStartWithoutClosingStillShowsOneNumberPerHit) {
    battle->StartBattle();
    // If the second start subscribed again beside the first, the one hit below would show "3"
    // twice.
    battle->StartBattle();
    Hit(squad, 3);
    EXPECT_EQ(Shown(), (Texts{"3"}));
}

TEST_F(BattleUITest, ClosingBeforeAnyBattleAndAMissingBossAreHarmless) {
    // Nothing has been started yet, so closing has to cope with fighters that were never looked
    // up.
    layer->SetActive(false);
    layer->SetActive(true);
    boss->Owner().SetActive(false);  // FindWithTag sees only active objects
    battle->StartBattle();
    EXPECT_EQ(battle->bossHealth.Get(), nullptr);
    Hit(squad, 5);
    EXPECT_EQ(Shown(), (Texts{"5"}));
    EXPECT_FLOAT_EQ(battle->bossHealthFill->FillAmount(), 1);
}

TEST_F(BattleUITest, NumbersReturnToThePoolAndAreHandedOutAgain) {
    battle->StartBattle();
    Hit(squad, 1);
    Hit(squad, 1);
    // Just past the numbers' 2 s life, so both have run out and gone back.
    Step(kNumberDuration + 0.1f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(FreeNumbers(), 2u);
    // Taken while both numbers are free. The count stays equal after the next hit only if returned
    // numbers remain children of the layer, inactive, and one of them is switched on again.
    const size_t children = layer->Node().ChildCount();
    Hit(squad, 1);
    EXPECT_EQ(layer->Node().ChildCount(), children) << "a free number is reused, not copied";
    EXPECT_EQ(FreeNumbers(), 1u);
}

}  // namespace
}  // namespace gametest
