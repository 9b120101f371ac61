#pragma once
// InGameUI: the in-game page's screen. Each showing resets the joystick, fills the level and
// coin labels from the saved data, shows the progress layer and listens for the boss battle's
// start, which swaps in the battle layer and starts its display; hiding stops the listening,
// so however often the page shows, one battle start switches the layers once. Showing and
// hiding also put back the closed look of a closed settings popup (an open one stays open); the
// settings button opens and closes it without a click sound. The coin label shows what the
// coin counter counts (saved coins less those still flying to it). The steering hints show only
// while the first level is to be played.
//
// Show and Hide are wired to the page's entry and exit events in the scene data, and
// OnPlayingGameEvent to the page's tap to start.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "game/core/EventID.h"
#include "game/ui/CoinCountingUtils.h"

namespace game {

class InGameUI : public engine::Behaviour {
public:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::SceneObject> progressLayer;
    engine::Ref<engine::SceneObject> battleLayer;  // carries the BattleUI
    engine::Ref<engine::TextLabel> levelGameText;
    engine::Ref<engine::TextLabel> coinText;
    engine::Ref<engine::Button> settingsBtn;  // carries PopupSettingAnimationHelper and AudioSettingsUI
    engine::Ref<CoinCountingUtils> coinCountingUtils;  // the counter coinText is rolled by; may be none
    engine::Ref<engine::SceneObject> firstLevelHints;  // the steering hints, shown on the first level only

    static void Reflect(engine::TypeBuilder<InGameUI>& t);

    void Show();
    void Hide();
    void ReloadView();
    void EnableProgressLayer();
    void EnableBattleLayer();
    // The tap to start: the run begins.
    void OnPlayingGameEvent();
    void HandleSettingButtonPress();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartBossBattle(EventParam param);
    void StopListening();

    bool _listening = false;  // the battle-start handler is registered with the hub
    bool _wired = false;      // the settings button calls HandleSettingButtonPress
};

}  // namespace game
