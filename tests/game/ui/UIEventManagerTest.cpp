#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "game/core/EventDispatcher.h"
#include "game/ui/UIEventManager.h"
#include "tests/game/ui/PageFixture.h"

namespace uitest {
namespace {

using game::EventID;

// The four pages on the small canvas, the main menu as the container's first page, the router
// beside the container. Only the Pre* events are compared: they say which page was asked to go
// or come, in order, without depending on the order in which equal-length slides finish.
class UIEventManagerTest : public gametest::PageFixture {
protected:
    void SetUp() override {
        gametest::PageFixture::SetUp();
        menu = MakePage("Menu");
        inGame = MakePage("InGame");
        victory = MakePage("Victory");
        over = MakePage("Over");
        container->InitialPage = menu;
        router = canvasObject->AddComponent<game::UIEventManager>();
        router->UIMainMenu = &menu->Owner();
        router->UIInGame = &inGame->Owner();
        router->UIVictory = &victory->Owner();
        router->UIOver = &over->Owner();
        Step(2);
        EXPECT_EQ(Requests(), (std::vector<std::string>{"Menu.PrePush"}));
    }
    std::vector<std::string> Post(EventID id) {
        game::EventDispatcher::Instance().PostEvent(id);
        Step(2);
        return Requests();
    }
    std::vector<std::string> Requests() {
        std::vector<std::string> pre;
        for (std::string& entry : TakeEvents())
            if (entry.find(".Pre") != std::string::npos) pre.push_back(std::move(entry));
        return pre;
    }
    game::Page* menu = nullptr;
    game::Page* inGame = nullptr;
    game::Page* victory = nullptr;
    game::Page* over = nullptr;
    game::UIEventManager* router = nullptr;
};

TEST_F(UIEventManagerTest, OneLevelsPagesFollowTheEventsAndTheMenuStaysAtTheBottom) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Post(EventID::ShowInGameUIEvent), (V{"Menu.PrePop", "InGame.PrePush"}));
    EXPECT_TRUE(container->IsPageOnTopOfStack(*inGame));
    EXPECT_TRUE(container->IsPageInStack(*menu));

    EXPECT_EQ(Post(EventID::ShowGameVictoryUIEvent), (V{"Menu.PrePop", "InGame.PrePop", "Victory.PrePush"}));
    EXPECT_TRUE(container->IsPageOnTopOfStack(*victory));
    EXPECT_FALSE(container->IsPageInStack(*inGame));

    // The menu is entered, not pushed: the stack is back to the menu alone.
    EXPECT_EQ(Post(EventID::ShowMainMenuEvent), (V{"Victory.PrePop", "Menu.PrePush"}));
    EXPECT_TRUE(container->IsPageOnTopOfStack(*menu));
    EXPECT_FALSE(container->IsPageInStack(*victory));
    EXPECT_EQ(container->PageCount(), 1u);

    // A game over does not touch the main menu page.
    Post(EventID::ShowInGameUIEvent);
    EXPECT_EQ(Post(EventID::ShowGameOverUIEvent), (V{"InGame.PrePop", "Over.PrePush"}));
    EXPECT_TRUE(container->IsPageOnTopOfStack(*over));
}

TEST_F(UIEventManagerTest, DisablingStopsTheRoutingAndReenablingLeavesOneHandlerPerEvent) {
    router->SetEnabled(false);
    EXPECT_TRUE(Post(EventID::ShowInGameUIEvent).empty());
    router->SetEnabled(true);
    router->SetEnabled(false);
    router->SetEnabled(true);
    const game::EventDispatcher& hub = game::EventDispatcher::Instance();
    for (EventID id : {EventID::ShowMainMenuEvent, EventID::ShowInGameUIEvent, EventID::ShowGameVictoryUIEvent,
                       EventID::ShowGameOverUIEvent})
        EXPECT_EQ(hub.ListenerCount(id), 1u) << static_cast<int>(id);
    EXPECT_EQ(Post(EventID::ShowGameOverUIEvent), (std::vector<std::string>{"Over.PrePush"}));
}

TEST_F(UIEventManagerTest, AnUnsetPageIsReportedAndTheOthersStillSwitch) {
    router->UIVictory = engine::Ref<engine::SceneObject>();
    Post(EventID::ShowInGameUIEvent);
    EXPECT_EQ(Post(EventID::ShowGameVictoryUIEvent), (std::vector<std::string>{"Menu.PrePop", "InGame.PrePop"}));
    bool reported = false;
    for (const std::string& line : Log().CapturedTexts()) reported |= line.find("UIVictory is not set") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_EQ(Post(EventID::ShowMainMenuEvent), (std::vector<std::string>{"Menu.PrePush"}));
}

}  // namespace
}  // namespace uitest
