// The pooled damage number and the reusable notice label: where they start, where they end,
// how they fade, and that the number goes back to its pool exactly once.
#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/core/PoolHelper.h"
#include "game/ui/DamageNotifiAnimation.h"
#include "tests/game/ui/BattleScene.h"

namespace gametest {
namespace {

using game::DamageInforUI;

class DamageNumberTest : public BattleScene {
protected:
    // Goes through the pool with the layer as parent; a number must still be under that layer once
    // it has been returned.
    DamageInforUI* Take() { return game::PoolHelper::Reuse<DamageInforUI>(*numberTemplate, &layer->Node()); }
    static engine::RectLayout& Rect(DamageInforUI* number) { return *number->Owner().GetComponent<engine::RectLayout>(); }
    static float Alpha(DamageInforUI* number) { return number->Owner().GetComponent<engine::OpacityGroup>()->Alpha(); }
};

TEST_F(DamageNumberTest, SinksAHundredWhileFadingThenGoesBackToItsPool) {
    DamageInforUI* number = Take();
    // Zero is also the alpha a finished fade leaves behind, so Initialize has to set it back to 1
    // or a reused number would stay invisible.
    number->Owner().GetComponent<engine::OpacityGroup>()->SetAlpha(0);  // as a used one comes back
    number->Initialize(25, {40, 300});
    EXPECT_EQ(Rect(number).anchoredPosition, glm::vec2(40, 300));
    EXPECT_FLOAT_EQ(Alpha(number), 1);
    // The end is the start's y less 100: 300 - 100 = 200.
    EXPECT_FLOAT_EQ(number->endValue, 200);

    // Halfway, the checks ask for values strictly between start and end, so they hold for any
    // easing that stays within that range.
    Step(kNumberDuration / 2);
    EXPECT_GT(Rect(number).anchoredPosition.y, 200);
    EXPECT_LT(Rect(number).anchoredPosition.y, 300);
    EXPECT_GT(Alpha(number), 0);
    EXPECT_LT(Alpha(number), 1);
    EXPECT_TRUE(number->Owner().ActiveSelf());

    // The extra 0.1 s lets the last frame of the move run, after which position and alpha must be
    // exactly at their ends.
    Step(kNumberDuration / 2 + 0.1f);
    EXPECT_EQ(Rect(number).anchoredPosition, glm::vec2(40, 200));
    EXPECT_FLOAT_EQ(Alpha(number), 0);
    EXPECT_FALSE(number->Owner().ActiveSelf());
    EXPECT_EQ(FreeNumbers(), 1u);
    EXPECT_EQ(number->Owner().Node().Parent(), &layer->Node()) << "it waits under the layer";
}

TEST_F(DamageNumberTest, StartingAgainMidwayReturnsItOnceFromTheNewStart) {
    DamageInforUI* number = Take();
    number->Initialize(5, {0, 300});
    Step(kNumberDuration / 2);
    // The second start replaces the first: the number now sinks from 800 to 700. The first run
    // would have ended halfway through the next step, so if it were still alive it could pull y
    // towards 200 or return the number early.
    number->Initialize(6, {0, 800});
    EXPECT_FLOAT_EQ(Alpha(number), 1);
    Step(kNumberDuration + 0.1f);
    EXPECT_EQ(Rect(number).anchoredPosition.y, 700);
    EXPECT_EQ(FreeNumbers(), 1u);
}

TEST_F(DamageNumberTest, ShowsTheAmountAsPlainDecimalText) {
    struct Case {
        float damage;
        const char* text;
    };
    // 0.1f has no exact binary form, yet the text must be 0.1 without trailing digits, and 10000
    // must show neither an exponent nor a separator. No time passes in the loop, so the earlier
    // numbers are still out when the next is taken.
    for (const Case c : {Case{25, "25"}, Case{12.5f, "12.5"}, Case{0.1f, "0.1"}, Case{10000, "10000"}}) {
        DamageInforUI* number = Take();
        number->Initialize(c.damage, {0, 0});
        EXPECT_EQ(number->dmgText->text, c.text) << c.damage;
    }
}

class DamageNotifiAnimationTest : public BattleScene {
protected:
    DamageNotifiAnimationTest() {
        engine::SceneObject* object = Make("Notice", layer);
        notice = object->AddComponent<game::DamageNotifiAnimation>();
        rect = object->AddComponent<engine::RectLayout>();
        text = object->AddComponent<engine::TextLabel>();
        // The notice is added before the rectangle and the label exist, so its references can be
        // set only here.
        notice->damageRect = rect;
        notice->damageText = text;
    }
    game::DamageNotifiAnimation* notice = nullptr;
    engine::RectLayout* rect = nullptr;
    engine::TextLabel* text = nullptr;
};

TEST_F(DamageNotifiAnimationTest, SlidesToItsEndWhileTheTextFades) {
    notice->Initialize("-30", {0, 0}, {100, 200}, 1);
    EXPECT_EQ(text->text, "-30");
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));
    Step(1.1f);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(100, 200));
    EXPECT_FLOAT_EQ(text->color.a, 0);
}

TEST_F(DamageNotifiAnimationTest, DeactivatingStopsItWhereItIs) {
    notice->Initialize("-30", {0, 0}, {100, 200}, 1);
    Step(0.5f);
    notice->Owner().SetActive(false);
    const glm::vec2 at = rect->anchoredPosition;
    const float alpha = text->color.a;
    // These are ASSERTs because the comparisons below mean something only if the notice was
    // stopped partway; one that had not started or had already ended would also stand still.
    ASSERT_GT(at.y, 0);
    ASSERT_LT(at.y, 200);
    ASSERT_LT(alpha, 1);

    // One second is longer than the half second left, so a move that survived the deactivation
    // would have reached {100, 200} by now.
    Step(1);
    EXPECT_EQ(rect->anchoredPosition, at) << "neither finished nor still moving";
    EXPECT_EQ(text->color.a, alpha);
}

}  // namespace
}  // namespace gametest
