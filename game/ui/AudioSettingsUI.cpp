/*
 * Keeps two mute values in step with their marks, the audio managers and the saved settings.
 * LoadSettings reads both values and applies them; a button press flips one value, applies it and
 * then saves it. Both paths go through ApplyMusic and ApplySound, so what is shown and heard
 * follows the same rules after a load and after a press. A missing mark or manager is skipped, and
 * the rest of the step still runs.
 */
#include "game/ui/AudioSettingsUI.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/ui/MusicManager.h"
#include "game/ui/SoundManager.h"

namespace game {

namespace {

// Switches the whole object that carries the image, so anything else on that object goes with the
// mark.
void ShowMark(engine::Image* mark, bool shown) {
    if (mark) mark->Owner().SetActive(shown);
}

// Any non-zero value counts as muted: a saved 5 turns to 0 on the first press and to 1 on the
// next.
int32_t Toggled(int32_t value) { return value == 0 ? 1 : 0; }

}  // namespace

std::string AudioSettingsUI::ValidateLinks() const {
    // The marks may be left out; a toggle without its button could never be pressed.
    if (!musicBtn) return "musicBtn: must name the music toggle's Button";
    if (!soundBtn) return "soundBtn: must name the sound toggle's Button";
    return {};
}

// Both buttons are cleared before either handler is added, so one button linked to both settings
// would keep both handlers. Other code that wants its own listener here must add it after this has
// run.
void AudioSettingsUI::Start() {
    // Only the listeners added in code go; what the designer wired on the buttons stays.
    for (engine::Button* button : {musicBtn.Get(), soundBtn.Get()})
        if (button) button->onClick.RemoveAllListeners();
    if (engine::Button* button = musicBtn.Get())
        button->onClick.AddListener(this, &AudioSettingsUI::HandleMusicButtonPress);
    if (engine::Button* button = soundBtn.Get())
        button->onClick.AddListener(this, &AudioSettingsUI::HandleSoundButtonPress);
}

void AudioSettingsUI::OnDestroy() {
    // The buttons may outlive the panel's component.
    if (engine::Button* button = musicBtn.Get())
        button->onClick.RemoveListener(this, &AudioSettingsUI::HandleMusicButtonPress);
    if (engine::Button* button = soundBtn.Get())
        button->onClick.RemoveListener(this, &AudioSettingsUI::HandleSoundButtonPress);
}

// Applies what was saved without writing it back.
void AudioSettingsUI::LoadSettings() {
    musicValue = DataPersistenceManager::LoadSettingMusic();
    soundValue = DataPersistenceManager::LoadSettingSound();
    ApplyMusic();
    ApplySound();
}

void AudioSettingsUI::ApplyMusic() {
    ShowMark(musicMute.Get(), musicValue != 0);
    if (MusicManager* music = MusicManager::Instance()) music->ChangeMuteAudio(musicValue);
}

void AudioSettingsUI::ApplySound() {
    ShowMark(SoundMute.Get(), soundValue != 0);
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeMuteAudio(soundValue);
}

// With the music on (0), a press makes the value 1, shows the mark, passes 1 to the manager and
// saves 1.
void AudioSettingsUI::HandleMusicButtonPress() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    musicValue = Toggled(musicValue);
    ApplyMusic();
    DataPersistenceManager::SaveSettingMusic(musicValue);
}

void AudioSettingsUI::HandleSoundButtonPress() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    soundValue = Toggled(soundValue);
    ApplySound();
    DataPersistenceManager::SaveSettingSound(soundValue);
}

// musicValue and soundValue are left out because LoadSettings fills them from the save.
void AudioSettingsUI::Reflect(engine::TypeBuilder<AudioSettingsUI>& t) {
    t.Field("musicBtn", &AudioSettingsUI::musicBtn)
        .Field("soundBtn", &AudioSettingsUI::soundBtn)
        .Field("musicMute", &AudioSettingsUI::musicMute)
        .Field("SoundMute", &AudioSettingsUI::SoundMute)
        .Operation("LoadSettings", &AudioSettingsUI::LoadSettings)
        .Operation("HandleMusicButtonPress", &AudioSettingsUI::HandleMusicButtonPress)
        .Operation("HandleSoundButtonPress", &AudioSettingsUI::HandleSoundButtonPress);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::AudioSettingsUI>;
