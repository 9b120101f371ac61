#pragma once
// The smallest interface pages live on: a 1080 x 1920 canvas carrying the page container, and
// full-screen pages whose four events (and a popup's two) write "<name>.<event>" to one list,
// so a test compares what happened, and in which order, with the expected list.

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "game/ui/PageContainer.h"
#include "game/ui/Popup.h"
#include "tests/support/EngineFixture.h"

namespace gametest {

class PageFixture : public enginetest::EngineFixture {
protected:
    PageFixture() {
        canvasObject = Make("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        container = canvasObject->AddComponent<game::PageContainer>();
    }

    // A page that covers the canvas, entering and leaving by `mode` in 1 s with a linear ease.
    game::Page* MakePage(const std::string& name, game::EntryMode mode = game::EntryMode::Fade,
                         bool exitOnNewPagePush = false) {
        engine::SceneObject* object = Make(name, canvasObject);
        auto* rect = object->AddComponent<engine::RectLayout>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        object->AddComponent<engine::OpacityGroup>();
        auto* page = object->AddComponent<game::Page>();
        page->entryMode = page->exitMode = mode;
        page->easeEnter = page->easeExit = engine::Ease::Linear;
        page->exitOnNewPagePush = exitOnNewPagePush;
        Record(page->PrePushAction, name + ".PrePush");
        Record(page->PostPushAction, name + ".PostPush");
        Record(page->PrePopAction, name + ".PrePop");
        Record(page->PostPopAction, name + ".PostPop");
        return page;
    }

    // A 600 x 400 popup inside `page`, fading its own group unless wired to another.
    game::Popup* MakePopup(const std::string& name, game::Page& page, game::EntryMode mode = game::EntryMode::Fade) {
        engine::SceneObject* object = Make(name, &page.Owner());
        object->AddComponent<engine::RectLayout>()->sizeDelta = {600, 400};
        auto* popup = object->AddComponent<game::Popup>();
        popup->group = object->AddComponent<engine::OpacityGroup>();
        popup->entryMode = popup->exitMode = mode;
        popup->easeEnter = popup->easeExit = engine::Ease::Linear;
        Record(popup->OnEnterEvent, name + ".OnEnter");
        Record(popup->OnExitEvent, name + ".OnExit");
        return popup;
    }

    void Record(engine::UiEvent& event, std::string entry) {
        event.AddListener(&event, [this, entry = std::move(entry)] { events.push_back(entry); });
    }
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    static engine::RectLayout& Rect(game::Page& page) { return *page.Rectangle(); }
    static engine::OpacityGroup& Group(game::Page& page) { return *page.Group(); }

    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    game::PageContainer* container = nullptr;
    std::vector<std::string> events;
};

}  // namespace gametest
