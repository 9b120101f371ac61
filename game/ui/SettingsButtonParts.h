#pragma once
// What the main menu and the in-game page find on their settings button: the popup's unfolding
// animation and the audio toggles. Either may be missing; the screens then skip that step.

#include "engine/ui/Button.h"
#include "game/ui/AudioSettingsUI.h"
#include "game/ui/PopupSettingAnimationHelper.h"

namespace game::SettingsButtonParts {

inline PopupSettingAnimationHelper* PopupOf(engine::Button* settingsBtn) {
    return settingsBtn ? settingsBtn->Owner().GetComponent<PopupSettingAnimationHelper>() : nullptr;
}
inline AudioSettingsUI* AudioOf(engine::Button* settingsBtn) {
    return settingsBtn ? settingsBtn->Owner().GetComponent<AudioSettingsUI>() : nullptr;
}
// A closed popup plays its closing animation again (its closed look comes back); an open one
// is left open.
inline void RefreshClosedPopup(engine::Button* settingsBtn) {
    if (PopupSettingAnimationHelper* popup = PopupOf(settingsBtn)) popup->Refresh();
}

}  // namespace game::SettingsButtonParts
