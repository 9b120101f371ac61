// The round progress bar: a level's start marks the round's markers and fills the bar to the
// level's place, one marker further from the fourth level on; a bar made without markers takes
// the ones below it.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "game/flow/GameHandler.h"
#include "game/ui/LevelCompletionHandlerUI.h"
#include "game/ui/MilestoneInfoUI.h"
#include "tests/support/EngineFixture.h"

namespace uitest {
namespace {

enum Mark { Current, Done, Ahead };

class RoundProgressTest : public enginetest::EngineFixture {
protected:
    RoundProgressTest() { handler = Make("GameHandler")->AddComponent<game::GameHandler>(); }

    // A bar with `count` markers below it, made inactive and then activated, as a page's bar is.
    game::LevelCompletionHandlerUI* MakeBar(int count) {
        engine::SceneObject* bar = Make("RoundProgress");
        bar->SetActive(false);
        fill = Make("Fill", bar)->AddComponent<engine::Image>();
        fill->SetFillAmount(0.5f);
        markers.clear();
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* marker = Make("Marker" + std::to_string(i), bar);
            auto* info = marker->AddComponent<game::MilestoneInfoUI>();
            info->milestone = marker;
            info->isDone = Make("Done", marker);
            markers.push_back(info);
        }
        auto* progress = bar->AddComponent<game::LevelCompletionHandlerUI>();
        progress->fillBar = fill;
        bar->SetActive(true);
        return progress;
    }
    std::vector<Mark> Marks() const {
        std::vector<Mark> marks;
        for (game::MilestoneInfoUI* info : markers) {
            const bool done = info->isDone->ActiveSelf();
            const float scale = info->milestone->Node().LocalScale().x;
            marks.push_back(done ? Done : scale == game::MilestoneInfoUI::kCurrentScale ? Current : Ahead);
            EXPECT_FLOAT_EQ(scale, done || scale == 1 ? 1 : game::MilestoneInfoUI::kCurrentScale);
        }
        return marks;
    }

    game::GameHandler* handler = nullptr;
    engine::Image* fill = nullptr;
    std::vector<game::MilestoneInfoUI*> markers;
};

TEST_F(RoundProgressTest, ALevelsStartMarksTheMarkersAndFillsTheBar) {
    const struct {
        int level;
        std::vector<Mark> marks;
        float fill;
    } cases[] = {
        {0, {Current, Ahead, Ahead, Ahead, Ahead}, 0},
        {2, {Done, Done, Current, Ahead, Ahead}, 0.4f},
        {3, {Done, Done, Done, Current, Ahead}, 0.8f},
        {4, {Done, Done, Done, Done, Current}, 1},
        {1, {Done, Current, Ahead, Ahead, Ahead}, 0.2f},  // a later, lower level takes back the ticks
    };
    game::LevelCompletionHandlerUI* progress = MakeBar(5);
    ASSERT_EQ(progress->milestoneInfos.size(), 5u) << "the markers below it, in order";
    for (size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(progress->milestoneInfos[i].Get(), markers[i]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        handler->OnInitializeRoundEvent.Invoke(c.level);
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill);
        EXPECT_EQ(progress->totalMilestone, 5);
        EXPECT_EQ(progress->currentLevel, c.level >= 3 ? c.level + 1 : c.level);
    }
    // A level index at the top of its range (from a damaged save) neither wraps nor overfills.
    handler->OnInitializeRoundEvent.Invoke(std::numeric_limits<int>::max());
    EXPECT_EQ(progress->currentLevel, std::numeric_limits<int>::max());
    EXPECT_EQ(Marks(), (std::vector<Mark>{Done, Done, Done, Done, Done}));
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
}

TEST_F(RoundProgressTest, ListedMarkersAreKeptAndABarWithoutMarkersStaysAsItIs) {
    game::LevelCompletionHandlerUI* empty = MakeBar(0);
    handler->OnInitializeRoundEvent.Invoke(2);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f) << "no division by zero markers";
    engine::Destroy(&empty->Owner());
    Frames(1);
    handler->OnInitializeRoundEvent.Invoke(1);  // would call into the destroyed bar

    // Listed by the designer: only those two count, in the listed order.
    engine::SceneObject* bar = Make("Listed");
    bar->SetActive(false);
    std::vector<game::MilestoneInfoUI*> infos;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* marker = Make("M" + std::to_string(i), bar);
        infos.push_back(marker->AddComponent<game::MilestoneInfoUI>());
        infos.back()->milestone = marker;
    }
    auto* listed = bar->AddComponent<game::LevelCompletionHandlerUI>();
    listed->milestoneInfos = {infos[2], infos[0]};
    bar->SetActive(true);
    handler->OnInitializeRoundEvent.Invoke(1);
    EXPECT_EQ(listed->totalMilestone, 2);
    EXPECT_FLOAT_EQ(infos[0]->milestone->Node().LocalScale().x, game::MilestoneInfoUI::kCurrentScale);
    EXPECT_FLOAT_EQ(infos[2]->milestone->Node().LocalScale().x, 1);
}

}  // namespace
}  // namespace uitest
