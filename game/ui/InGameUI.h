#pragma once
// InGameUI: the in-game page's screen. Each showing resets the joystick, fills the level and
// coin labels from the saved data, shows the progress layer and listens for the boss battle's
// start, which swaps in the battle layer and starts its display; hiding stops the listening,
// so however often the page shows, one battle start switches the layers once.
//
// Today the page is shown and hidden by activating its object (showOnEnable); a page that
// enters and exits through its own events calls Show and Hide instead.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "game/core/EventID.h"

namespace game {

class InGameUI : public engine::Behaviour {
public:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::SceneObject> progressLayer;
    engine::Ref<engine::SceneObject> battleLayer;  // carries the BattleUI
    engine::Ref<engine::TextLabel> levelGameText;
    engine::Ref<engine::TextLabel> coinText;
    bool showOnEnable = false;  // Show when the object activates, Hide when it deactivates

    static void Reflect(engine::TypeBuilder<InGameUI>& t) {
        t.Field("joystick", &InGameUI::joystick)
            .Field("progressLayer", &InGameUI::progressLayer)
            .Field("battleLayer", &InGameUI::battleLayer)
            .Field("levelGameText", &InGameUI::levelGameText)
            .Field("coinText", &InGameUI::coinText)
            .Field("showOnEnable", &InGameUI::showOnEnable)
            .Operation("Show", &InGameUI::Show)
            .Operation("Hide", &InGameUI::Hide)
            .Operation("EnableProgressLayer", &InGameUI::EnableProgressLayer)
            .Operation("EnableBattleLayer", &InGameUI::EnableBattleLayer);
    }

    void Show();
    void Hide();
    void ReloadView();
    void EnableProgressLayer();
    void EnableBattleLayer();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnStartBossBattle(EventParam param);
    void StopListening();

    bool _listening = false;  // the battle-start handler is registered with the hub
};

}  // namespace game
