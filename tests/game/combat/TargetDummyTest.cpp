// The practice target's number: whole points, following every change of its health, and right
// again after a stay out of play.
#include <string>

#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "engine/view/WorldText.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/TargetDummy.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

// The dummy in play for each test: 100 of 100 health, and a label that TargetDummy reaches through
// healthText.
class TargetDummyTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dummy = Make("Dummy");
        dummy->SetActive(false);  // fields first, as content sets them
        health = dummy->AddComponent<game::HealthComponent>();
        health->maxHealth = 100;
        health->health = 100;
        text = Make("Label", dummy)->AddComponent<engine::WorldText>();
        dummy->AddComponent<game::TargetDummy>()->healthText = engine::Ref<engine::WorldText>(text);
        // Activation comes last, so the components come into play with the health values and the
        // healthText reference already filled in.
        dummy->SetActive(true);
    }

    engine::SceneObject* dummy = nullptr;
    game::HealthComponent* health = nullptr;
    engine::WorldText* text = nullptr;
};

TEST_F(TargetDummyTest, ShowsItsHealthInWholePointsAfterEveryChange) {
    EXPECT_EQ(text->text, "100");
    struct Step {
        float damage;
        const char* shown;
    };
    // The label rounds up: 100 - 22.5 = 77.5 shows 78, 77.25 still shows 78, 76.75 shows 77, and
    // 0.25 and 0.125 both show 1. The damages are exact binary fractions, so no float error blurs
    // the expected text.
    const Step steps[] = {{22.5f, "78"}, {0.25f, "78"}, {0.5f, "77"}, {76.5f, "1"}, {0.125f, "1"}};
    for (const Step& step : steps) {
        health->TakeDamage(game::DamageInfo{step.damage, false});
        EXPECT_EQ(text->text, step.shown) << "after a hit of " << step.damage;
    }
    health->SetHealth(100);
    EXPECT_EQ(text->text, "100");
}

TEST_F(TargetDummyTest, ComingBackIntoPlayShowsTheHealthAgain) {
    dummy->SetActive(false);
    // Health stays at 100 throughout, so a label written only when its number changes would keep
    // this text.
    text->text = "stale";
    dummy->SetActive(true);
    EXPECT_EQ(text->text, "100") << "the same number as before, written again";
}

}  // namespace
}  // namespace gametest
