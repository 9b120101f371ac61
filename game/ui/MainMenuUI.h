#pragma once
// MainMenuUI: the main menu's screen. Each showing slides the bottom buttons in and fills the
// level label ("关卡 N"), the coin counter, the audio settings and the upgrade panel from the
// saved data; hiding slides the buttons out. Either way a closed settings popup plays its
// closing look again, an open one stays open. The play button starts the game (one start per
// showing: a second press before the menu has gone is ignored); the settings button clicks and
// then opens or closes the popup.
//
// Show and Hide are wired to the menu page's entry and exit events in the scene data.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/MainMenuUIAnimationHelper.h"
#include "game/ui/StatUpgradeSystemUI.h"

namespace game {

class MainMenuUI : public engine::Behaviour, public engine::ValidatedFields {
public:
    engine::Ref<engine::TextLabel> levelGameText;
    engine::Ref<engine::TextLabel> moneyText;
    engine::Ref<engine::Button> playingBtn;
    engine::Ref<engine::Button> settingsBtn;  // carries PopupSettingAnimationHelper and AudioSettingsUI

    static void Reflect(engine::TypeBuilder<MainMenuUI>& t);

    void Show();
    void Hide();
    void ReloadView();
    void HandlePlayingButtonPress();
    void HandleSettingButtonPress();

    std::string Validate() const override { return {}; }
    std::string ValidateLinks() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetButtonListeners(bool add);

    engine::Ref<MainMenuUIAnimationHelper> animationHelper;  // on the same object
    engine::Ref<StatUpgradeSystemUI> statUpgradeSystemUI;    // on the same object
    bool _wired = false;
    bool _started = false;  // the play button started the game since the last showing
};

}  // namespace game
