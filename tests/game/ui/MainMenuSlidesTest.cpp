/*
 * Measures when each of the menu's bottom buttons starts to move as the helper slides the row in
 * and out. The helper sets off each button's own slide after a delay, and the tests watch the y
 * positions frame by frame. Hiding is measured after showing, because the way out begins at the y
 * = 100 where the way in ended.
 */
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "engine/ui/RectLayout.h"
#include "game/ui/ButtonMoveAnimation.h"
#include "game/ui/MainMenuUIAnimationHelper.h"
#include "tests/support/EngineFixture.h"

namespace uitest {
namespace {

// Four bottom buttons resting at y = 0 that slide up to y = 100 in 0.05 s, linearly.
class MainMenuSlidesTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        enginetest::EngineFixture::SetUp();
        helper = Make("MainMenu")->AddComponent<game::MainMenuUIAnimationHelper>();
        for (int i = 0; i < 4; ++i) {
            auto* rect = Make("Button" + std::to_string(i))->AddComponent<engine::RectLayout>();
            auto* slide = rect->Owner().AddComponent<game::ButtonMoveAnimation>();
            slide->endPosition = {0, 100};
            // Shorter than the tenth of a second between buttons, so one slide is over before the
            // next begins.
            slide->duration = 0.05f;
            slide->ease = engine::Ease::Linear;
            buttons.push_back(rect);
            helper->containerBottom.emplace_back(&rect->Owner());
        }
        Frames(1);
    }
    // The first moment (frame by frame, up to 1 s) at which each button has left `from`.
    std::vector<float> DepartureTimes(float from) {
        // -1 means not departed yet; a button that stays put keeps it and fails the comparison
        // with its expected time.
        std::vector<float> departed(buttons.size(), -1);
        for (int frame = 1; frame <= 60; ++frame) {
            Frames(1);
            for (size_t i = 0; i < buttons.size(); ++i)
                if (departed[i] < 0 && buttons[i]->anchoredPosition.y != from) departed[i] = float(frame) / 60;
        }
        // The loop runs its full second even when every button has left early, so the slides are
        // over before positions are checked.
        return departed;
    }
    game::MainMenuUIAnimationHelper* helper = nullptr;
    std::vector<engine::RectLayout*> buttons;
};

TEST_F(MainMenuSlidesTest, ShowSlidesTheButtonsInATenthApartAndHideTakesThemOutLastFirst) {
    helper->PreformAnimationWhenShow();
    const std::vector<float> in = DepartureTimes(0);
    // Button i leaves after i * 0.1 s. A departure is noticed at the end of a frame, up to 1/60 s
    // or about 0.017 s late, which the tolerance of 0.021 covers.
    const float expectedIn[] = {0.0f, 0.1f, 0.2f, 0.3f};
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_NEAR(in[i], expectedIn[i], 0.021f) << "button " << i;
        EXPECT_FLOAT_EQ(buttons[i]->anchoredPosition.y, 100) << "button " << i;
    }

    helper->PreformAnimationWhenHide();
    const std::vector<float> out = DepartureTimes(100);
    // The way out waits 0.2 s and then goes from the last button to the first: 0.2 + (3 - i) *
    // 0.1, so button 3 leaves at 0.2 s and button 0 at 0.5 s.
    const float expectedOut[] = {0.5f, 0.4f, 0.3f, 0.2f};
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_NEAR(out[i], expectedOut[i], 0.021f) << "button " << i;
        EXPECT_FLOAT_EQ(buttons[i]->anchoredPosition.y, 0) << "button " << i;
    }
}

TEST_F(MainMenuSlidesTest, AnEmptyOrButtonlessEntryIsSkippedAndTheRestStillSlide) {
    // The empty reference goes between two real buttons and the bare object at the end, so
    // stopping at the first bad entry would leave three buttons unmoved.
    helper->containerBottom.insert(helper->containerBottom.begin() + 1, engine::Ref<engine::SceneObject>());
    helper->containerBottom.push_back(engine::Ref<engine::SceneObject>(Make("Bare")));
    helper->PreformAnimationWhenShow();
    Step(1);
    for (engine::RectLayout* rect : buttons) EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 100);
}

}  // namespace
}  // namespace uitest
