#pragma once
// AudioSettingsUI: the settings panel's music and sound toggles. Each press plays the button
// click first and then changes the setting, so muting the effects still clicks and unmuting
// them does not; then the muted mark follows, the manager is told, and the whole saved user
// record is written. The screens call LoadSettings each time they reload their view; it reads
// the saved settings (any non-zero value means muted) and applies them, which starts the music
// again from the top when it is on.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class AudioSettingsUI : public engine::Behaviour, public engine::ValidatedFields {
public:
    engine::Ref<engine::Button> musicBtn;
    engine::Ref<engine::Button> soundBtn;
    engine::Ref<engine::Image> musicMute;  // shown (its object active) while the music is muted
    engine::Ref<engine::Image> SoundMute;
    int32_t musicValue = 0;  // 0 = on; the panel writes only 0 and 1
    int32_t soundValue = 0;

    static void Reflect(engine::TypeBuilder<AudioSettingsUI>& t);

    void LoadSettings();
    void HandleMusicButtonPress();
    void HandleSoundButtonPress();

    std::string Validate() const override { return {}; }
    std::string ValidateLinks() const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyMusic();
    void ApplySound();
};

}  // namespace game
