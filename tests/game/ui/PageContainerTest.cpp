// The page stack: what a push and a pop enter and exit, and in which order; the bottom page
// that never pops; the container's start and its back action.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/game/ui/PageFixture.h"

namespace gametest {
namespace {

using game::EntryMode;
using Events = std::vector<std::string>;

class PageContainerTest : public PageFixture {
protected:
    // The count keeps running through a test, so the numbers expected below are totals so far, not
    // warnings per call.
    size_t Warnings() { return Log().Count(game::PageContainer::kLastPageWarning); }
};

// Menu is the one page here set to exit when covered, so it is also the one that enters again when
// a pop uncovers it.
TEST_F(PageContainerTest, APageThatLeavesOnAPushGoesWhenCoveredAndComesBackWhenUncovered) {
    game::Page* menu = MakePage("Menu", EntryMode::Fade, /*exitOnNewPagePush*/ true);
    game::Page* play = MakePage("Play");
    game::Page* over = MakePage("Over");

    container->PushPage(*menu);
    // TakeEvents empties the list, so this and the later checks see only what happened since the
    // last take. No time has passed yet, so no Post event can be in it.
    EXPECT_EQ(TakeEvents(), (Events{"Menu.PrePush"}));
    container->PushPage(*play);
    EXPECT_EQ(TakeEvents(), (Events{"Play.PrePush", "Menu.PrePop"})) << "the new page enters before the old one leaves";
    container->PushPage(*over);
    EXPECT_EQ(TakeEvents(), (Events{"Over.PrePush"})) << "a page that stays when covered is not exited";

    EXPECT_TRUE(container->IsPageOnTopOfStack(*over));
    EXPECT_FALSE(container->IsPageOnTopOfStack(*menu));
    EXPECT_TRUE(container->IsPageInStack(*menu));

    container->PopPage();
    EXPECT_EQ(TakeEvents(), (Events{"Over.PrePop"}));
    EXPECT_TRUE(container->IsPageOnTopOfStack(*play));
    container->PopPage();
    // Popping Over raised no Play.PrePush, because Play had never left. Popping Play does bring
    // Menu back, after Play's own exit has begun.
    EXPECT_EQ(TakeEvents(), (Events{"Play.PrePop", "Menu.PrePush"}));
    EXPECT_FALSE(container->IsPageInStack(*play));
    EXPECT_TRUE(container->IsPageOnTopOfStack(*menu));

    // Fades are never cut short, so every fade started above ends and raises its event.
    Step(1.05f);
    // The Post events come in the order the fades started, not grouped by page. Menu has three
    // overlapping fades (in, out, in), since no time passed between the calls; 1.05 s is just over
    // the 1 s each takes.
    EXPECT_EQ(TakeEvents(), (Events{"Menu.PostPush", "Play.PostPush", "Menu.PostPop", "Over.PostPush", "Over.PostPop",
                                    "Play.PostPop", "Menu.PostPush"}));
    // Three fades wrote to Menu's alpha and the last one started, its second entry, decides the
    // result. Play entered and then left, so it ends at 0.
    EXPECT_EQ(Group(*menu).alpha, 1);
    EXPECT_EQ(Group(*play).alpha, 0);
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(PageContainerTest, TheBottomPageIsNeverPopped) {
    game::Page* menu = MakePage("Menu", EntryMode::Slide, true);
    container->PopPage();
    EXPECT_EQ(Warnings(), 1u) << "popping an empty stack warns too";

    container->PushPage(*menu);
    // The 1 s slide must be over and its events dropped before the pop. Otherwise the checks for
    // no event and no tween would see the push's slide instead of showing that the refused pop
    // starts nothing.
    Step(1.05f);
    TakeEvents();
    container->PopPage();
    EXPECT_EQ(Warnings(), 2u);
    EXPECT_EQ(container->PageCount(), 1u);
    EXPECT_TRUE(container->IsPageOnTopOfStack(*menu));
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(engine::Tween::IsTweening(Rect(*menu)));
    EXPECT_EQ(Rect(*menu).anchoredPosition, glm::vec2(0));

    const auto& lines = Log().Captured();
    EXPECT_EQ(lines.back().level, engine::LogLevel::Warning);
    // The text is spelled out although Warnings() matches the constant: new wording in the
    // constant would still pass the counts, but not this line.
    EXPECT_EQ(lines.back().text, "Trying to pop a page but only 1 page remains in the stack!");
}

TEST_F(PageContainerTest, PopAllPagesStopsAtTheBottomPageTopFirstAndSilently) {
    game::Page* menu = MakePage("Menu", EntryMode::Fade, true);
    container->PopAllPages();
    EXPECT_EQ(container->PageCount(), 0u);
    container->PushPage(*menu);
    container->PopAllPages();
    EXPECT_EQ(container->PageCount(), 1u);
    EXPECT_EQ(Warnings(), 0u) << "zero or one page: left as it is, without a warning";

    container->PushPage(*MakePage("A"));
    container->PushPage(*MakePage("B"));
    TakeEvents();
    container->PopAllPages();
    // The count goes from 3 to 1. A is uncovered when B goes but does not enter again, as it never
    // left; Menu left when A covered it, so it does.
    EXPECT_EQ(TakeEvents(), (Events{"B.PrePop", "A.PrePop", "Menu.PrePush"}));
    EXPECT_EQ(container->PageCount(), 1u);
    EXPECT_TRUE(container->IsPageOnTopOfStack(*menu));
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(PageContainerTest, APagePushedTwiceIsOnTheStackTwice) {
    game::Page* menu = MakePage("Menu");
    // Shop exits when covered, and below the page covering it is Shop itself, so one object gets
    // both the entry and the exit.
    game::Page* shop = MakePage("Shop", EntryMode::Fade, true);
    container->PushPage(*menu);
    container->PushPage(*shop);
    container->PushPage(*shop);
    EXPECT_EQ(container->PageCount(), 3u);
    EXPECT_EQ(TakeEvents(), (Events{"Menu.PrePush", "Shop.PrePush", "Shop.PrePush", "Shop.PrePop"}))
        << "the second push enters the page, then exits it as the covered top";

    container->PopPage();
    // The upper entry exits, then the lower one is uncovered and enters. Both are the same page,
    // so Shop is still on top with the count down from 3 to 2.
    EXPECT_EQ(TakeEvents(), (Events{"Shop.PrePop", "Shop.PrePush"}));
    EXPECT_TRUE(container->IsPageOnTopOfStack(*shop));
    container->PopPage();
    EXPECT_FALSE(container->IsPageInStack(*shop));
}

TEST_F(PageContainerTest, StackQueriesOnAnEmptyStackAreFalse) {
    game::Page* menu = MakePage("Menu");
    EXPECT_FALSE(container->IsPageInStack(*menu));
    EXPECT_FALSE(container->IsPageOnTopOfStack(*menu));
    EXPECT_EQ(container->TopPage(), nullptr);
}

TEST_F(PageContainerTest, ADestroyedPageOnTheStackPopsQuietly) {
    game::Page* menu = MakePage("Menu", EntryMode::Fade, true);
    container->PushPage(*menu);
    container->PushPage(*MakePage("Gone"));
    // Destroying the page does not take its entry off the stack; the pop below has to deal with an
    // entry whose page is gone.
    engine::Destroy(container->TopPage()->Owner());
    Frames(1);
    TakeEvents();
    container->PopPage();
    // The dead entry raises no PrePop, yet Menu must still enter again, since it left when Gone
    // covered it.
    EXPECT_EQ(TakeEvents(), (Events{"Menu.PrePush"}));
    EXPECT_TRUE(container->IsPageOnTopOfStack(*menu));
}

TEST_F(PageContainerTest, BeforeItsFirstFrameItFocusesTheFirstItemAndPushesTheInitialPage) {
    game::Page* menu = MakePage("Menu");
    engine::SceneObject* play = Make("PlayButton", &menu->Owner());
    container->InitialPage = menu;
    container->FirstFocusItem = play;
    EXPECT_EQ(container->PageCount(), 0u);
    // Setting the two fields pushes nothing by itself; the first frame does. The 1 s fade is still
    // running after it, so no PostPush is expected.
    Frames(1);
    EXPECT_TRUE(container->IsPageOnTopOfStack(*menu));
    EXPECT_EQ(TakeEvents(), (Events{"Menu.PrePush"}));
    EXPECT_EQ(engine::EventSystem::SelectedObject(), play);
}

TEST_F(PageContainerTest, WithoutAnInitialPageTheStackStartsEmpty) {
    // The page sits under the canvas but is not named as InitialPage, and being a child is not
    // enough to be pushed.
    MakePage("Menu");
    Frames(1);
    EXPECT_EQ(container->PageCount(), 0u);
    EXPECT_EQ(engine::EventSystem::SelectedObject(), nullptr);
}

TEST_F(PageContainerTest, TheBackActionPopsOnlyWhileTheRootCanvasIsShown) {
    game::Page* menu = MakePage("Menu", EntryMode::Fade, true);
    // PopPage warns on an empty stack, but the back action does not. With one page left it does
    // warn, as the press on the lone Menu shows below.
    container->OnCancel();
    EXPECT_EQ(Warnings(), 0u) << "an empty stack: nothing to pop";
    container->PushPage(*menu);
    container->PushPage(*MakePage("Settings"));

    canvas->SetEnabled(false);
    container->OnCancel();
    EXPECT_EQ(container->PageCount(), 2u);
    canvas->SetEnabled(true);
    container->OnCancel();
    EXPECT_EQ(container->PageCount(), 1u);
    container->OnCancel();
    EXPECT_EQ(Warnings(), 1u) << "the bottom page still does not pop";

    container->PushPage(*MakePage("Again"));
    // Above, the Canvas component was disabled; here its whole object is inactive. Menu and Again
    // are both on the stack, so a pop was possible and the count of 2 shows the hidden canvas
    // stopped it.
    canvasObject->SetActive(false);
    container->OnCancel();
    EXPECT_EQ(container->PageCount(), 2u);
}

}  // namespace
}  // namespace gametest
