/*
 * Opens and closes a popup with two tweens, and can hold the game clock at zero while it is open.
 * canShow is the state that Initialize toggles on; Show and Hide flip it before anything else, so
 * a press in mid-animation already goes the other way. Each then stops the tweens of the other
 * before starting its own. The pause is tracked apart in _paused, so Resume can be called from
 * several places and acts once.
 */
#include "game/ui/PopupSettingAnimationHelper.h"

#include "engine/core/Log.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/AnimationFieldChecks.h"

namespace game {

std::string PopupSettingAnimationHelper::Validate() const {
    return AnimationFieldChecks::Seconds("duration", duration);
}

std::string PopupSettingAnimationHelper::ValidateLinks() const {
    if (!popupGroup) return "popupGroup: must name the popup's OpacityGroup";
    if (!popupRect) return "popupRect: must name the popup's RectLayout";
    return {};
}

bool PopupSettingAnimationHelper::Wired() const {
    if (popupGroup && popupRect) return true;
    // When both are unset the error names popupGroup only, as ValidateLinks does.
    engine::Log::Error("PopupSettingAnimationHelper on \"" + Owner().Name() + "\": " +
                       (popupGroup ? "popupRect" : "popupGroup") + " is not set; the settings popup cannot open");
    return false;
}

void PopupSettingAnimationHelper::Initialize() {
    if (canShow)
        Show();
    else
        Hide();
}

// The end callbacks hang on _scale, so killing it also drops a pending deactivation by Hide or a
// pending return of input by Show.
void PopupSettingAnimationHelper::StopRunning() {
    _scale.Kill();
    _fade.Kill();
}

void PopupSettingAnimationHelper::SetIcon(const std::string& picture) {
    if (engine::Image* icon = settingIC.Get()) icon->icon = picture;
}

void PopupSettingAnimationHelper::Pause() {
    // A second Show while paused must stop here: with the clock at speed 2, the first call stores
    // 2 and sets 0, and another would store that 0 and leave Resume nothing to restore.
    if (!pausesTheRun || _paused) return;
    _paused = true;
    _resumeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
}

void PopupSettingAnimationHelper::Resume() {
    if (!_paused) return;
    _paused = false;
    // OnDisable and OnDestroy also lead here, so the clock is set only while there is a current
    // engine.
    if (engine::HasCurrentEngine()) engine::Time::SetTimeScale(_resumeScale);
}

void PopupSettingAnimationHelper::Show() {
    canShow = false;
    SetIcon(settingSpriteShow);
    if (!Wired()) return;
    // Comes after the wiring check, so a popup that cannot open does not stop the clock.
    Pause();
    StopRunning();
    engine::OpacityGroup& group = *popupGroup;
    // Hide fades the group towards 0 and nothing fades it back in, so it is made opaque here,
    // after StopRunning has ended that fade.
    group.SetAlpha(1);
    group.Owner().SetActive(true);
    _scale = engine::UiTweens::ScaleY(*popupRect, 1, duration);
    // The callback keeps its own reference to the group, since the local one is gone by the time
    // it runs and the group may be too.
    _scale.SetEase(engine::Ease::OutBack).SetUnscaled().OnComplete([group = popupGroup] {
        if (engine::OpacityGroup* g = group.Get()) {
            g->interactable = true;
            g->blocksInput = true;
        }
    });
}

void PopupSettingAnimationHelper::Hide() {
    canShow = true;
    SetIcon(settingSpriteHide);
    // Comes before the wiring check, so a stopped clock is released even if the group or rectangle
    // has gone since Show.
    Resume();
    if (!Wired()) return;
    StopRunning();
    engine::OpacityGroup& group = *popupGroup;
    group.interactable = false;
    group.blocksInput = false;
    _fade = engine::UiTweens::Fade(group, 0, duration);
    _fade.SetUnscaled();
    _scale = engine::UiTweens::ScaleY(*popupRect, kFoldedScaleY, duration);
    // The fade lasts just as long as the fold, so deactivating at the end of the fold alone is
    // enough.
    _scale.SetEase(engine::Ease::OutBack).SetUnscaled().OnComplete([group = popupGroup] {
        if (engine::OpacityGroup* g = group.Get()) g->Owner().SetActive(false);
    });
}

void PopupSettingAnimationHelper::Refresh() {
    // Does nothing on an open popup. On a closed one Hide leaves canShow true and Resume normally
    // finds nothing paused.
    if (canShow) Hide();
}

void PopupSettingAnimationHelper::Reflect(engine::TypeBuilder<PopupSettingAnimationHelper>& t) {
    t.Field("settingIC", &PopupSettingAnimationHelper::settingIC)
        .Field("settingSpriteShow", &PopupSettingAnimationHelper::settingSpriteShow)
        .Field("settingSpriteHide", &PopupSettingAnimationHelper::settingSpriteHide)
        .Field("popupGroup", &PopupSettingAnimationHelper::popupGroup)
        .Field("popupRect", &PopupSettingAnimationHelper::popupRect)
        .Field("duration", &PopupSettingAnimationHelper::duration).Range(0, 600)
        .Field("canShow", &PopupSettingAnimationHelper::canShow)
        .Field("pausesTheRun", &PopupSettingAnimationHelper::pausesTheRun)
        .Operation("Initialize", &PopupSettingAnimationHelper::Initialize)
        .Operation("Show", &PopupSettingAnimationHelper::Show)
        .Operation("Hide", &PopupSettingAnimationHelper::Hide)
        .Operation("Refresh", &PopupSettingAnimationHelper::Refresh);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::PopupSettingAnimationHelper>;
