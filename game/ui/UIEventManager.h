#pragma once
// UIEventManager: the screen router. While active it listens for the four page events and
// switches pages through the PageContainer on its own object: the main menu stays at the bottom
// of the stack and is entered or exited directly, the other pages are pushed over it after the
// stack is emptied down to it. A game-over leaves the main menu as it is.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/EventID.h"
#include "game/ui/Page.h"
#include "game/ui/PageContainer.h"

namespace game {

class UIEventManager : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> UIMainMenu;  // each carries a Page
    engine::Ref<engine::SceneObject> UIInGame;
    engine::Ref<engine::SceneObject> UIVictory;
    engine::Ref<engine::SceneObject> UIOver;

    static void Reflect(engine::TypeBuilder<UIEventManager>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnEnableUIMainMenu(EventParam param);
    void OnEnableUIInGame(EventParam param);
    void OnEnableUIVictory(EventParam param);
    void OnEnableUIOver(EventParam param);
    void StopListening();
    // The Page on `object`; an unset object or one without a Page is logged, naming `field`.
    Page* PageOf(const engine::Ref<engine::SceneObject>& object, const char* field) const;
    PageContainer* Container() const;
    void PushAfterPoppingAll(const engine::Ref<engine::SceneObject>& object, const char* field);

    engine::Ref<PageContainer> _pageContainer;
    bool _listening = false;  // the four handlers are registered with the hub
};

}  // namespace game
