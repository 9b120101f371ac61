/*
 * Takes a settings popup through opening, closing, refreshing and interrupted animations, and
 * checks icon, alpha, height, input flags and active state at chosen moments. The fixture builds a
 * closed popup and wires it to the helper on the button. The tests then call the helper and move
 * time on with Step, mostly to the middle of the 0.4 s animation or just past its end. State
 * carries over within a test, so the order of calls and steps matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "game/ui/PopupSettingAnimationHelper.h"
#include "tests/support/EngineFixture.h"

namespace uitest {
namespace {

using game::PopupSettingAnimationHelper;

// The settings button with its icon, and the closed popup it unfolds (inactive, transparent,
// folded, taking no input), animated over 0.4 s.
class PopupSettingAnimationHelperTest : public enginetest::EngineFixture {
protected:
    PopupSettingAnimationHelperTest() {
        engine::SceneObject* button = Make("SettingButton");
        icon = Make("Icon", button)->AddComponent<engine::Image>();
        icon->icon = "gear";
        engine::SceneObject* popup = Make("SettingPopup");
        rect = popup->AddComponent<engine::RectLayout>();
        rect->SetLocalScale({1, 0.3f, 1});
        group = popup->AddComponent<engine::OpacityGroup>();
        group->SetAlpha(0);
        group->interactable = group->blocksInput = false;
        popup->SetActive(false);
        helper = button->AddComponent<PopupSettingAnimationHelper>();
        helper->settingIC = icon;
        helper->settingSpriteShow = "close";
        helper->settingSpriteHide = "gear";
        helper->popupGroup = group;
        helper->popupRect = rect;
        helper->duration = 0.4f;
        Frames(1);
    }
    float ScaleY() const { return rect->LocalScale().y; }
    // True only with both flags on, so a false result can hide one flag still set; the hide test
    // therefore checks each flag by itself.
    bool Open() const { return group->interactable && group->blocksInput; }
    bool Active() const { return group->Owner().ActiveSelf(); }

    engine::Image* icon = nullptr;
    engine::RectLayout* rect = nullptr;
    engine::OpacityGroup* group = nullptr;
    PopupSettingAnimationHelper* helper = nullptr;
};

TEST_F(PopupSettingAnimationHelperTest, ShowUnfoldsFromTheFoldAndTakesInputOnlyOnceOpen) {
    // Initialize acts as the button press: it opens a closed popup and closes an open one, and
    // canShow tells which the next press will do.
    helper->Initialize();
    EXPECT_FALSE(helper->canShow);
    EXPECT_EQ(icon->icon, "close");
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_FALSE(Open());
    Step(0.2f);
    // Out-back at half time: 1 + 0.25 * (2.70158 * -0.5 + 1.70158) = 1.0877 of the way, past full height.
    EXPECT_NEAR(ScaleY(), 0.3f + 0.7f * 1.0877f, 0.003f);
    EXPECT_FALSE(Open());
    // 0.2 + 0.25 = 0.45 s is past the 0.4 s duration, so the overshoot has settled to exactly 1.
    Step(0.25f);
    EXPECT_FLOAT_EQ(ScaleY(), 1);
    EXPECT_TRUE(Open());
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1);  // only the height unfolds
}

TEST_F(PopupSettingAnimationHelperTest, HideTakesInputAtOnceThenFadesFoldsAndDeactivates) {
    helper->Show();
    Step(0.5f);
    helper->Initialize();
    EXPECT_TRUE(helper->canShow);
    EXPECT_EQ(icon->icon, "gear");
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksInput);
    Step(0.2f);
    EXPECT_TRUE(Active());
    // The wide bounds ask only that the fade is under way, whatever its curve.
    EXPECT_GT(group->Alpha(), 0.05f);
    EXPECT_LT(group->Alpha(), 0.95f);
    Step(0.25f);
    EXPECT_FALSE(Active());
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(ScaleY(), 0.3f);

    // Shown again, it unfolds from the fold it was left in.
    helper->Show();
    // One sixtieth of a second is about 4% of the duration; out-back gives about 0.185 there, so
    // the height is near 0.3 + 0.7 * 0.185 = 0.43.
    Step(1.0f / 60);
    EXPECT_GT(ScaleY(), 0.3f);
    EXPECT_LT(ScaleY(), 0.5f);
    Step(0.45f);
    EXPECT_FLOAT_EQ(ScaleY(), 1);
}

TEST_F(PopupSettingAnimationHelperTest, HideOnAClosedPopupRunsTheCloseAgainAndLeavesItClosed) {
    for (const char* close : {"Hide", "Refresh"}) {
        SCOPED_TRACE(close);
        if (std::string(close) == "Hide")
            helper->Hide();
        else
            helper->Refresh();
        EXPECT_TRUE(helper->canShow);
        // The running tween proves that the close really started, since the end state alone looks
        // the same as before the call.
        EXPECT_TRUE(engine::Tween::IsTweening(*rect));
        Step(0.5f);
        EXPECT_FALSE(Active());
        EXPECT_FALSE(Open());
        EXPECT_FLOAT_EQ(group->Alpha(), 0);
        EXPECT_EQ(icon->icon, "gear");
    }
}

TEST_F(PopupSettingAnimationHelperTest, RefreshLeavesAnOpenPopupOpen) {
    helper->Show();
    Step(0.5f);
    // Refresh replays the state the popup is in: here it stays open, while on a closed popup it
    // runs the close.
    helper->Refresh();
    Step(0.5f);
    EXPECT_TRUE(Active());
    EXPECT_TRUE(Open());
    EXPECT_FALSE(helper->canShow);
}

TEST_F(PopupSettingAnimationHelperTest, APressDuringTheAnimationWinsOverTheOneRunning) {
    // Closed during its unfold: the unfold's end must not make it take input again.
    helper->Show();
    Step(0.2f);
    helper->Hide();
    // Long enough for the whole 0.4 s fold and for the 0.2 s the unfold had left, so a leftover
    // end callback would show.
    Step(0.6f);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Active());

    // Opened during its fold: the fold's end must not switch it off.
    helper->Show();
    Step(0.5f);
    helper->Hide();
    Step(0.2f);
    helper->Show();
    Step(0.6f);
    EXPECT_TRUE(Active());
    EXPECT_TRUE(Open());
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(ScaleY(), 1);
}

TEST_F(PopupSettingAnimationHelperTest, AnUnwiredPopupSaysWhichFieldIsMissing) {
    helper->popupRect = nullptr;
    helper->Show();
    // Comparing the whole list also proves that the message is logged just once.
    EXPECT_EQ(Log().CapturedTexts(),
              (std::vector<std::string>{"PopupSettingAnimationHelper on \"SettingButton\": popupRect is not set; the "
                                        "settings popup cannot open"}));
}

}  // namespace
}  // namespace uitest
