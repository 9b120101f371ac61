// A mark's short life: it grows in, stays, then shrinks or fades away (and may switch itself off),
// starting over each time its object becomes active again, as a pooled portal does.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/view/ShapeView.h"
#include "game/core/AppearAndFade.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

class AppearAndFadeTest : public enginetest::EngineFixture {
protected:
    // Made inactive, so its own scale and tint are read from what is set here when it first wakes.
    game::AppearAndFade* MakeMark(bool shrink, bool fade, bool deactivate) {
        mark = Make("Mark");
        mark->SetActive(false);
        mark->Node().SetLocalScale({2, 1, 2});
        view = mark->AddComponent<engine::ShapeView>();
        view->tint.a = 0.8f;
        auto* life = mark->AddComponent<game::AppearAndFade>();
        life->growSeconds = 0.2f;
        life->holdSeconds = 0.5f;
        life->fadeSeconds = 0.4f;
        life->shrink = shrink;
        life->fade = fade;
        life->deactivateAtEnd = deactivate;
        return life;
    }
    float ScaleX() const { return mark->Node().LocalScale().x; }

    engine::SceneObject* mark = nullptr;
    engine::ShapeView* view = nullptr;
};

// A pooled portal: it opens from nothing to its own scale, shrinks away before it is taken back,
// and opens from nothing again on its next use.
TEST_F(AppearAndFadeTest, AMarkGrowsInShrinksAwayAndStartsOverWhenWokenAgain) {
    MakeMark(true, false, false);
    mark->SetActive(true);
    EXPECT_EQ(ScaleX(), 0) << "nothing on the frame it appears";
    Step(0.25f);
    EXPECT_FLOAT_EQ(ScaleX(), 2) << "grown to its own scale";
    Step(0.6f);
    EXPECT_GT(ScaleX(), 0.1f);
    EXPECT_LT(ScaleX(), 1.9f) << "shrinking";
    Step(0.3f);
    EXPECT_EQ(ScaleX(), 0);
    EXPECT_TRUE(mark->ActiveSelf()) << "its pool takes it back, not the mark";
    EXPECT_FLOAT_EQ(view->tint.a, 0.8f) << "a shrinking mark keeps its opacity";

    mark->SetActive(false);
    mark->SetActive(true);
    EXPECT_EQ(ScaleX(), 0) << "woken again, it opens again";
    Step(0.25f);
    EXPECT_FLOAT_EQ(ScaleX(), 2);
}

// A scorch: it stays, fades out through its tint, then switches itself off.
TEST_F(AppearAndFadeTest, AFadingMarkFadesItsTintAndSwitchesItselfOff) {
    MakeMark(false, true, true);
    mark->SetActive(true);
    Step(0.7f);
    EXPECT_FLOAT_EQ(view->tint.a, 0.8f);
    Step(0.2f);
    EXPECT_NEAR(view->tint.a, 0.4f, 0.05f) << "half way through the fade";
    EXPECT_FLOAT_EQ(ScaleX(), 2) << "a fading mark keeps its size";
    Step(0.3f);
    EXPECT_FALSE(mark->ActiveSelf());
}

TEST_F(AppearAndFadeTest, ScaleAndOpacityOverItsLife) {
    game::AppearAndFade life;
    life.growSeconds = 0.2f;
    life.holdSeconds = 0.5f;
    life.fadeSeconds = 0.4f;
    struct Case {
        bool shrink, fade;
        float seconds, scale, opacity;
    };
    const Case cases[] = {
        {true, false, 0, 0, 1},      {true, false, 0.1f, 0.5f, 1}, {true, false, 0.2f, 1, 1},
        {true, false, 0.7f, 1, 1},   {true, false, 0.9f, 0.5f, 1}, {true, false, 1.1f, 0, 1},
        {false, true, 0.7f, 1, 1},   {false, true, 0.9f, 1, 0.5f}, {false, true, 1.1f, 1, 0},
        {false, true, 5, 1, 0},      {true, true, 0.8f, 0.84375f, 0.75f},  // the shrink eased, the fade not
    };
    for (const Case& c : cases) {
        life.shrink = c.shrink;
        life.fade = c.fade;
        EXPECT_NEAR(life.ScaleAt(c.seconds), c.scale, 1e-5f) << c.shrink << c.fade << " at " << c.seconds;
        EXPECT_NEAR(life.OpacityAt(c.seconds), c.opacity, 1e-5f) << c.shrink << c.fade << " at " << c.seconds;
    }
    life.growSeconds = 0;
    EXPECT_EQ(life.ScaleAt(0), 1) << "no growing: whole at once";
}

}  // namespace
}  // namespace gametest
