/*
 * Checks a settings panel whose two buttons mute music and effects. Each press is followed through
 * to four results: the events the mixer recorded, the value held by the panel, the mark shown on
 * the button and the JSON string saved in the settings. The tests build the panel, let a frame
 * pass so it hooks its buttons, clear the mixer's events and only then press or load. The order of
 * recorded events matters, since the click has to sound before its own mute takes hold.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/ui/AudioSettingsUI.h"
#include "tests/game/ui/AudioManagersFixture.h"

namespace uitest {
namespace {

using game::AudioSettingsUI;
using game::DataPersistenceManager;

// The settings panel over the two managers: two toggle buttons, each with its muted mark.
class AudioSettingsUITest : public AudioManagersTest {
protected:
    // The references are set before the frame runs, because the panel attaches its listeners to
    // the buttons when it starts. Clearing the events last means a test hears only what it causes
    // itself.
    void MakePanel() {
        engine::SceneObject* panel = Make("AudioSettings");
        musicButton = Make("MusicButton", panel)->AddComponent<engine::Button>();
        soundButton = Make("SoundButton", panel)->AddComponent<engine::Button>();
        musicMark = Make("MusicMute", &musicButton->Owner())->AddComponent<engine::Image>();
        soundMark = Make("SoundMute", &soundButton->Owner())->AddComponent<engine::Image>();
        settings = panel->AddComponent<AudioSettingsUI>();
        settings->musicBtn = musicButton;
        settings->soundBtn = soundButton;
        settings->musicMute = musicMark;
        settings->SoundMute = soundMark;
        Frames(1);
        Mixer().ClearEvents();
    }
    // Reads the stored text itself and not a parsed value, so the tests also pin down the key
    // order and that a toggle leaves the other fields alone.
    static std::string SavedUser() {
        return engine::Settings::GetString(std::string(DataPersistenceManager::USER_DATA));
    }
    // A mark's own active flag is the sign of muting, whatever the state of the objects above it.
    bool MusicMarked() const { return musicMark->Owner().ActiveSelf(); }
    bool SoundMarked() const { return soundMark->Owner().ActiveSelf(); }

    engine::Button* musicButton = nullptr;
    engine::Button* soundButton = nullptr;
    engine::Image* musicMark = nullptr;
    engine::Image* soundMark = nullptr;
    AudioSettingsUI* settings = nullptr;
};

TEST_F(AudioSettingsUITest, MutingEffectsClicksFirstAndUnmutingThemIsSilent) {
    MakePanel();
    settings->LoadSettings();
    Mixer().ClearEvents();

    soundButton->Click();
    EXPECT_EQ(Heard(), (Lines{"Play button"}));
    // 1 stands for muted and 0 for audible, in the panel as in the saved data.
    EXPECT_EQ(settings->soundValue, 1);
    EXPECT_TRUE(SoundMarked());
    EXPECT_TRUE(effectsSource->IsMuted());
    EXPECT_EQ(DataPersistenceManager::LoadSettingSound(), 1);
    // Only "sound" has changed: the coins, the music flag and the level come through the save as
    // they were.
    EXPECT_EQ(SavedUser(), R"({"coin":150,"music":0,"sound":1,"level":0})");

    // Muted at the mixer: the won fanfare is silent, the music goes on.
    Mixer().ClearEvents();
    sounds->PlayWon();
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(musicSource->IsPlaying());

    soundButton->Click();
    EXPECT_TRUE(Heard().empty());  // the click came while still muted
    EXPECT_EQ(settings->soundValue, 0);
    EXPECT_FALSE(SoundMarked());
    EXPECT_FALSE(effectsSource->IsMuted());
    EXPECT_EQ(SavedUser(), R"({"coin":150,"music":0,"sound":0,"level":0})");
    EXPECT_TRUE(musicSource->IsPlaying());  // music untouched throughout
}

TEST_F(AudioSettingsUITest, MusicToggleClicksThenStopsAndSavesAndThenPlaysAgain) {
    MakePanel();
    settings->LoadSettings();
    Mixer().ClearEvents();

    musicButton->Click();
    // The list is compared in order: the click is played first, then the music stops.
    EXPECT_EQ(Heard(), (Lines{"Play button", "Stop music"}));
    EXPECT_TRUE(MusicMarked());
    EXPECT_TRUE(musics->mute);
    EXPECT_FALSE(musicSource->IsPlaying());
    EXPECT_EQ(SavedUser(), R"({"coin":150,"music":1,"sound":0,"level":0})");
    EXPECT_FALSE(effectsSource->IsMuted());

    Mixer().ClearEvents();
    musicButton->Click();
    // front() and back() on an empty list are undefined, so the test has to end here if nothing
    // was heard. Only the first and last events are fixed; what comes between is left open.
    ASSERT_FALSE(Heard().empty());
    EXPECT_EQ(Heard().front(), "Play button");
    EXPECT_EQ(Heard().back(), "Play music");
    EXPECT_FALSE(MusicMarked());
    EXPECT_TRUE(musicSource->IsPlaying());
    EXPECT_EQ(DataPersistenceManager::LoadSettingMusic(), 0);
}

TEST_F(AudioSettingsUITest, EveryReloadWithMusicOnPlaysTheMusicAgain) {
    MakePanel();
    for (int reload = 0; reload < 2; ++reload) {
        SCOPED_TRACE(reload);
        Mixer().ClearEvents();
        settings->LoadSettings();
        // The second pass starts with the music already playing and still expects a stop followed
        // by a play, so a reload restarts the music.
        EXPECT_EQ(Heard(), (Lines{"Stop music", "Play music"}));
        EXPECT_FALSE(MusicMarked());
        EXPECT_FALSE(SoundMarked());
    }
}

// Any non-zero value counts as muted and is kept as loaded: 7 stays 7 until a press. That press
// writes 0, not 1 or 8, and the 3 saved for sound stays untouched because its button was not
// pressed.
TEST_F(AudioSettingsUITest, ASavedSevenLoadsAsMutedAndTheNextPressStoresZero) {
    engine::Settings::SetString(std::string(DataPersistenceManager::USER_DATA),
                                R"({"coin":40,"music":7,"sound":3,"level":2})");
    MakePanel();
    settings->LoadSettings();
    EXPECT_EQ(settings->musicValue, 7);
    EXPECT_TRUE(MusicMarked());
    EXPECT_TRUE(SoundMarked());
    EXPECT_TRUE(musics->mute);
    EXPECT_TRUE(effectsSource->IsMuted());
    EXPECT_FALSE(musicSource->IsPlaying());

    musicButton->Click();
    EXPECT_EQ(settings->musicValue, 0);
    EXPECT_TRUE(musicSource->IsPlaying());
    EXPECT_EQ(SavedUser(), R"({"coin":40,"music":0,"sound":3,"level":2})");
}

// The panel is built by hand here because both kinds of listener must be on the button before the
// panel starts. The mute marks stay unset, so this also covers a press on a panel without them.
TEST_F(AudioSettingsUITest, StartReplacesCodeListenersAndKeepsWhatTheDesignerWired) {
    int stale = 0;
    engine::SceneObject* panel = Make("AudioSettings");
    musicButton = Make("MusicButton", panel)->AddComponent<engine::Button>();
    soundButton = Make("SoundButton", panel)->AddComponent<engine::Button>();
    // The address of the counter is the listener's owner key. Starting the panel drops this
    // listener, which is why the count is still 0 after the click.
    musicButton->onClick.AddListener(&stale, [&stale] { ++stale; });
    musicButton->onClick.Designer().AddBinding(engine::Ref<engine::Component>(sounds), "PlayGetItem");
    settings = panel->AddComponent<AudioSettingsUI>();
    settings->musicBtn = musicButton;
    settings->soundBtn = soundButton;
    Frames(1);
    Mixer().ClearEvents();

    musicButton->Click();
    EXPECT_EQ(stale, 0);
    // The designer's binding survives and runs ahead of the panel's own listener, so its sound
    // comes first.
    EXPECT_EQ(Heard(), (Lines{"Play getItem", "Play button", "Stop music"}));
    EXPECT_EQ(settings->musicValue, 1);
    // The one listener counted is the panel's; the designer's binding is not part of this number.
    EXPECT_EQ(musicButton->onClick.ListenerCount(), 1u);

    // Gone with its panel, the toggle no longer answers the button (and nothing dangles).
    engine::Destroy(settings);
    Frames(1);
    EXPECT_EQ(musicButton->onClick.ListenerCount(), 0u);
    EXPECT_EQ(soundButton->onClick.ListenerCount(), 0u);
}

}  // namespace
}  // namespace uitest
