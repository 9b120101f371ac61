#pragma once
// PopupSettingAnimationHelper: the settings popup that unfolds from its button. Show unfolds
// it (vertical scale to 1, out-back) and lets it take input once it is open; Hide takes input
// away at once, fades it out while it folds to a vertical scale of 0.3, then deactivates it.
// The button's icon shows which way the next press goes. A press during a running unfold or
// fold replaces it, so a late end of the old one can neither reopen nor switch off the popup.
// The popup is the object of popupGroup; the renderer draws pictures as named icons, so the
// two pictures are icon names.
//
// With pausesTheRun (the in-game page's popup) the game clock stops while the popup is open and
// goes on at its old speed when it closes, so the squad neither marches nor fights under it.
// Its own unfolding and folding run on real time, so they play while the clock is stopped.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"

namespace game {

class PopupSettingAnimationHelper : public engine::Behaviour, public engine::ValidatedFields {
public:
    static constexpr float kFoldedScaleY = 0.3f;

    engine::Ref<engine::Image> settingIC;
    std::string settingSpriteShow;
    std::string settingSpriteHide;
    engine::Ref<engine::OpacityGroup> popupGroup;
    engine::Ref<engine::RectLayout> popupRect;
    float duration = 0.3f;
    bool canShow = true;  // true while the popup is closed
    bool pausesTheRun = false;

    static void Reflect(engine::TypeBuilder<PopupSettingAnimationHelper>& t);

    // Opens a closed popup, closes an open one.
    void Initialize();
    void Show();
    void Hide();
    // Runs the closing animation again on a closed popup.
    void Refresh();

    std::string Validate() const override;
    std::string ValidateLinks() const override;

protected:
    // A popup that goes away open never leaves the game stopped.
    void OnDisable() override { Resume(); }
    void OnDestroy() override { Resume(); }

private:
    void Pause();
    void Resume();
    // False, with an error naming the field, when the popup is not wired.
    bool Wired() const;
    void StopRunning();
    void SetIcon(const std::string& picture);

    engine::TweenHandle _scale;
    engine::TweenHandle _fade;
    bool _paused = false;
    float _resumeScale = 1;  // the clock's speed before the pause
};

}  // namespace game
