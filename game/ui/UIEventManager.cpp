/*
 * Maps four game events to page changes. Handlers are registered while the component is enabled
 * and removed on disable or destroy, with _listening keeping the two in step. The main menu is
 * entered and exited directly on its Page, while the other screens go through PushAfterPoppingAll
 * and need the container found in Awake.
 */
#include "game/ui/UIEventManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/core/EventDispatcher.h"
#include "game/flow/CameraManager.h"

namespace game {

void UIEventManager::Awake() {
    _pageContainer = engine::Ref<PageContainer>(Owner().GetComponent<PageContainer>());
    if (!_pageContainer)
        engine::Log::Error("UIEventManager on \"" + Owner().Name() +
                           "\" has no PageContainer on its object: add one; no page switches");
}

void UIEventManager::OnEnable() {
    // Enabling twice without a disable in between must not double the handlers.
    if (_listening) return;
    // Each registration below needs its matching removal in StopListening; a new event must be
    // added in both places.
    _listening = true;
    EventDispatcherExtension::RegisterListener(this, EventID::ShowMainMenuEvent, &UIEventManager::OnEnableUIMainMenu);
    EventDispatcherExtension::RegisterListener(this, EventID::ShowInGameUIEvent, &UIEventManager::OnEnableUIInGame);
    EventDispatcherExtension::RegisterListener(this, EventID::ShowGameVictoryUIEvent, &UIEventManager::OnEnableUIVictory);
    EventDispatcherExtension::RegisterListener(this, EventID::ShowGameOverUIEvent, &UIEventManager::OnEnableUIOver);
}

void UIEventManager::OnDisable() { StopListening(); }

// The hub keeps plain callbacks: they must not outlive this component.
void UIEventManager::OnDestroy() { StopListening(); }

// Reached from both OnDisable and OnDestroy; whichever comes second finds the flag cleared and
// returns.
void UIEventManager::StopListening() {
    if (!_listening) return;
    _listening = false;
    // The hub may be gone before this component at teardown, so its presence is checked before
    // Instance() is used.
    if (!EventDispatcher::HasInstance()) return;
    EventDispatcher& hub = EventDispatcher::Instance();
    hub.RemoveListener(EventID::ShowMainMenuEvent, this, &UIEventManager::OnEnableUIMainMenu);
    hub.RemoveListener(EventID::ShowInGameUIEvent, this, &UIEventManager::OnEnableUIInGame);
    hub.RemoveListener(EventID::ShowGameVictoryUIEvent, this, &UIEventManager::OnEnableUIVictory);
    hub.RemoveListener(EventID::ShowGameOverUIEvent, this, &UIEventManager::OnEnableUIOver);
}

// Tells two failures apart in the log, an unset field and an object without a Page, and returns
// null for both so callers just skip the page.
Page* UIEventManager::PageOf(const engine::Ref<engine::SceneObject>& object, const char* field) const {
    engine::SceneObject* target = object.Get();
    Page* page = target ? target->GetComponent<Page>() : nullptr;
    if (!page)
        engine::Log::Error(std::string("UIEventManager on \"") + Owner().Name() + "\": " + field +
                           (target ? " \"" + target->Name() + "\" carries no Page" : std::string(" is not set")) +
                           "; that page is not shown");
    return page;
}

PageContainer* UIEventManager::Container() const { return _pageContainer.Get(); }

// The stack is emptied before the page is looked up, so a missing page still closes the old ones
// and leaves nothing pushed. Without a container it returns first, and the page field is not
// checked.
void UIEventManager::PushAfterPoppingAll(const engine::Ref<engine::SceneObject>& object, const char* field) {
    PageContainer* container = Container();
    if (!container) return;
    container->PopAllPages();
    if (Page* page = PageOf(object, field)) container->PushPage(*page);
}

void UIEventManager::OnEnableUIMainMenu(EventParam) {
    // The camera switch does not depend on the pages: it happens even if the container or the menu
    // page is missing.
    if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateMainMenuCamera();
    if (PageContainer* container = Container()) container->PopAllPages();
    // Entered directly, not pushed, so a later PopAllPages does not take the menu out; the in-game
    // and victory handlers call Exit on it themselves.
    if (Page* menu = PageOf(UIMainMenu, "UIMainMenu")) menu->Enter();
}

void UIEventManager::OnEnableUIInGame(EventParam) {
    // The menu leaves before the new page is pushed. This step needs no container, so the menu
    // exits even when no page can follow.
    if (Page* menu = PageOf(UIMainMenu, "UIMainMenu")) menu->Exit();
    PushAfterPoppingAll(UIInGame, "UIInGame");
}

void UIEventManager::OnEnableUIVictory(EventParam) {
    if (Page* menu = PageOf(UIMainMenu, "UIMainMenu")) menu->Exit();
    PushAfterPoppingAll(UIVictory, "UIVictory");
}

// No Exit on the menu here, unlike the two handlers above.
void UIEventManager::OnEnableUIOver(EventParam) { PushAfterPoppingAll(UIOver, "UIOver"); }

void UIEventManager::Reflect(engine::TypeBuilder<UIEventManager>& t) {
    // Carrying<Page> states the same requirement that PageOf checks at run time.
    t.Field("UIMainMenu", &UIEventManager::UIMainMenu).Carrying<Page>()
        .Field("UIInGame", &UIEventManager::UIInGame).Carrying<Page>()
        .Field("UIVictory", &UIEventManager::UIVictory).Carrying<Page>()
        .Field("UIOver", &UIEventManager::UIOver).Carrying<Page>();
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::UIEventManager>;
