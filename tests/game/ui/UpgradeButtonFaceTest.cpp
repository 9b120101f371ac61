// An upgrade button's face (price, free by video, at the maximum) and a round progress marker's
// three looks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/TextLabel.h"
#include "game/core/CurrencyManager.h"
#include "game/ui/MilestoneInfoUI.h"
#include "game/ui/StatUpgradeInfoUI.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

// Checks what is visible on a button or marker after its update methods run, on objects built by
// hand instead of the shipped scene. The constructor wires one StatUpgradeInfoUI to bare child
// objects; the test then calls its methods and reads back active flags and label texts. The marker
// test builds its own object and does not use `info`. Both tests reuse one component across many
// calls, so a method that fails to undo an earlier look is caught.
class UpgradeButtonFaceTest : public enginetest::EngineFixture {
protected:
    UpgradeButtonFaceTest() {
        engine::SceneObject* button = Make("Button");
        info = button->AddComponent<game::StatUpgradeInfoUI>();
        info->coin = Make("Coin", button);
        info->ads = Make("Ads", button);
        info->currentLevelText = Make("Level", button)->AddComponent<engine::TextLabel>();
        info->currentPriceText = Make("Price", button)->AddComponent<engine::TextLabel>();
    }
    game::StatUpgradeInfoUI* info = nullptr;
};

TEST_F(UpgradeButtonFaceTest, EachFaceShowsOneGroupAtMostAndItsTexts) {
    const struct {
        const char* name;
        std::function<void(game::StatUpgradeInfoUI&)> show;
        bool coin, ads;
        std::string level, price;
    } cases[] = {
        {"price", [](auto& i) { i.UpdateInfo("攻击: 10", 1500); }, true, false, "攻击: 10",
         game::CurrencyManager::Convert(1500)},
        {"free", [](auto& i) { i.UpdateInfo("人数: 3"); }, false, true, "人数: 3", "免费"},
        {"maximum", [](auto& i) { i.UpdateInfoAtMaximum("伤害: 34%"); }, false, false, "伤害: 34%", "已满级"},
    };
    // Each face from each other one: nothing of the previous face may stay.
    for (const auto& from : cases)
        for (const auto& to : cases) {
            // Three faces give nine ordered pairs, a face after itself included; the trace names
            // the pair that failed.
            SCOPED_TRACE(std::string(from.name) + " -> " + to.name);
            from.show(*info);
            to.show(*info);
            EXPECT_EQ(info->coin->ActiveSelf(), to.coin);
            EXPECT_EQ(info->ads->ActiveSelf(), to.ads);
            EXPECT_EQ(info->currentLevelText->text, to.level);
            EXPECT_EQ(info->currentPriceText->text, to.price);
        }
    // The table takes its expected price from Convert() itself, so this literal pins the text that
    // 1500 must give.
    EXPECT_EQ(game::CurrencyManager::Convert(1500), "1,5K");

    info->UpdateInfo("x", 60);
    // The call before this one turned the coin on; this one swaps the icons without being given a
    // price, so the label must still hold 60.
    info->UpdateInfoUI();
    EXPECT_FALSE(info->coin->ActiveSelf());
    EXPECT_TRUE(info->ads->ActiveSelf());
    EXPECT_EQ(info->currentPriceText->text, "60") << "only the groups change";
}

TEST_F(UpgradeButtonFaceTest, AMarkerIsEnlargedWhenCurrentAndTickedWhenDone) {
    engine::SceneObject* marker = Make("Marker");
    auto* milestone = marker->AddComponent<game::MilestoneInfoUI>();
    milestone->milestone = marker;
    milestone->isDone = Make("Tick", marker);
    // Row order matters, since the marker keeps its look between rows: "completed" must shrink it
    // from 1.2 to 1, "not completed" must clear the tick just set, and "current again" must
    // enlarge it a second time.
    const struct {
        const char* name;
        void (game::MilestoneInfoUI::*mark)();
        bool ticked;
        float scale;
    } cases[] = {
        {"current", &game::MilestoneInfoUI::InitiateMilestone, false, 1.2f},
        {"completed", &game::MilestoneInfoUI::Completed, true, 1},
        {"not completed", &game::MilestoneInfoUI::NotCompleted, false, 1},
        {"current again", &game::MilestoneInfoUI::InitiateMilestone, false, 1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (milestone->*c.mark)();
        EXPECT_EQ(milestone->isDone->ActiveSelf(), c.ticked);
        EXPECT_EQ(marker->Node().LocalScale(), glm::vec3(c.scale));
    }
}

}  // namespace
}  // namespace gametest
