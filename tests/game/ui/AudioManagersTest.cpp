#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "game/ui/MusicManager.h"
#include "game/ui/SoundManager.h"
#include "tests/support/EngineFixture.h"

namespace uitest {
namespace {

using engine::MixerEventKind;
using game::MusicManager;
using game::SoundManager;
using Lines = std::vector<std::string>;

// The two managers as the game scene has them: each object lists its AudioSource first.
class AudioManagersTest : public enginetest::EngineFixture {
protected:
    AudioManagersTest() {
        for (auto* clip : {&won, &over, &button, &upgrade0, &upgrade1, &explosion, &getItem, &shot, &music}) {
            clip->length = 0.5f;
        }
        won.SetPath("won");
        over.SetPath("over");
        button.SetPath("button");
        upgrade0.SetPath("upgrade0");
        upgrade1.SetPath("upgrade1");
        explosion.SetPath("explosion");
        getItem.SetPath("getItem");
        shot.SetPath("shot");
        music.SetPath("music");
        music.length = 30;

        engine::SceneObject* effects = Make("SoundManager");
        effectsSource = effects->AddComponent<engine::AudioSource>();
        sounds = effects->AddComponent<SoundManager>();
        sounds->wonAudioClip = &won;
        sounds->overAudioClip = &over;
        sounds->btnAudioClip = &button;
        sounds->upgradeAudioClips = {&upgrade0, &upgrade1};
        sounds->explosionClip = &explosion;
        sounds->getItemClip = &getItem;

        engine::SceneObject* background = Make("MusicManager");
        musicSource = background->AddComponent<engine::AudioSource>();
        musicSource->SetClip(&music);
        musicSource->SetLoop(true);
        musicSource->Play();
        musicVoice = Mixer().Events().back().voice;
        musics = background->AddComponent<MusicManager>();
        Frames(1);
        Mixer().ClearEvents();
    }

    engine::SilentMixer& Mixer() { return *engine::AudioSystem::Current().Recorder(); }
    // "Play won", "Stop music", ... as the mixer saw them.
    Lines Heard() {
        static const char* kKinds[] = {"Play", "Stop", "End", "Volume"};
        Lines lines;
        for (const engine::MixerEvent& e : Mixer().Events())
            lines.push_back(std::string(kKinds[int(e.kind)]) + " " + (e.clip ? e.clip->Path() : "?"));
        return lines;
    }
    engine::VoiceId MusicVoice() {
        engine::VoiceId voice = 0;
        for (const engine::MixerEvent& e : Mixer().Events())
            if (e.kind == MixerEventKind::Play && e.clip.Get() == &music) voice = e.voice;
        return voice;
    }

    engine::AudioClip won, over, button, upgrade0, upgrade1, explosion, getItem, shot, music;
    engine::VoiceId musicVoice = 0;
    engine::AudioSource* effectsSource = nullptr;
    engine::AudioSource* musicSource = nullptr;
    SoundManager* sounds = nullptr;
    MusicManager* musics = nullptr;
};

TEST_F(AudioManagersTest, EachPlayIsAOneShotOfItsClipOnTheManagersSource) {
    EXPECT_EQ(sounds->audioSource.Get(), effectsSource);
    EXPECT_EQ(musics->audioSource.Get(), musicSource);
    EXPECT_EQ(SoundManager::Instance(), sounds);
    EXPECT_EQ(MusicManager::Instance(), musics);

    const struct {
        const char* name;
        std::function<void()> play;
        const char* clip;
    } cases[] = {
        {"PlayWon", [] { SoundManager::Instance()->PlayWon(); }, "won"},
        {"PlayOver", [] { SoundManager::Instance()->PlayOver(); }, "over"},
        {"PlayButtonClick", [] { SoundManager::Instance()->PlayButtonClick(); }, "button"},
        {"PlayUpgradeClick(0)", [] { SoundManager::Instance()->PlayUpgradeClick(0); }, "upgrade0"},
        {"PlayUpgradeClick(1)", [] { SoundManager::Instance()->PlayUpgradeClick(1); }, "upgrade1"},
        {"PlayExplosion", [] { SoundManager::Instance()->PlayExplosion(); }, "explosion"},
        {"PlayGetItem", [] { SoundManager::Instance()->PlayGetItem(); }, "getItem"},
        {"PlayOneShot", [this] { SoundManager::Instance()->PlayOneShot(&shot); }, "shot"},
    };
    Lines expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.play();
        expected.push_back(std::string("Play ") + c.clip);
        ASSERT_EQ(Heard(), expected);
        EXPECT_EQ(Mixer().Events().back().source, effectsSource->Id());
    }
    // One-shots overlap: all of them still sound, and the source's own clip is untouched.
    EXPECT_EQ(Mixer().PlayingCount(), expected.size() + 1);
    EXPECT_FALSE(effectsSource->IsPlaying());
}

TEST_F(AudioManagersTest, UpgradeClickOutsideTheListPlaysNothingAndSaysSo) {
    sounds->PlayUpgradeClick(2);
    sounds->PlayUpgradeClick(-1);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Log().CapturedTexts(), (Lines{"SoundManager.PlayUpgradeClick(2): upgradeAudioClips has 2 clips",
                                            "SoundManager.PlayUpgradeClick(-1): upgradeAudioClips has 2 clips"}));
}

TEST_F(AudioManagersTest, MutedEffectsSilencePlayWonAndShotsWhileTheMusicGoesOn) {
    ASSERT_TRUE(Mixer().IsPlaying(musicVoice));
    const float musicVolume = Mixer().VolumeOf(musicVoice);

    sounds->ChangeMuteAudio(1);
    sounds->PlayWon();
    sounds->audioSource->PlayOneShot(&shot);
    Step(0.2f);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(musicSource->IsPlaying());
    EXPECT_FLOAT_EQ(Mixer().VolumeOf(musicVoice), musicVolume);

    sounds->ChangeMuteAudio(0);
    sounds->PlayWon();
    EXPECT_EQ(Heard(), (Lines{"Play won"}));
}

TEST_F(AudioManagersTest, MusicUnmutedPlaysAgainEvenWhenAlreadyPlaying) {
    ASSERT_TRUE(musicSource->IsPlaying());
    musics->ChangeMuteAudio(0);
    EXPECT_EQ(Heard(), (Lines{"Stop music", "Play music"}));
    EXPECT_NE(MusicVoice(), musicVoice);
    EXPECT_FALSE(Mixer().IsPlaying(musicVoice));
    EXPECT_FALSE(musics->mute);
    EXPECT_TRUE(musicSource->IsEnabled());
    EXPECT_FALSE(musicSource->IsMuted());
    EXPECT_TRUE(musicSource->IsPlaying());
}

TEST_F(AudioManagersTest, AnyNonZeroValueMutesAndDisablesTheMusicUntilZeroComes) {
    musics->ChangeMuteAudio(7);
    EXPECT_TRUE(musics->mute);
    EXPECT_FALSE(musicSource->IsEnabled());
    EXPECT_TRUE(musicSource->IsMuted());
    EXPECT_FALSE(musicSource->IsPlaying());
    EXPECT_EQ(Heard(), (Lines{"Stop music"}));
    EXPECT_EQ(Mixer().PlayingCount(), 0u);

    Mixer().ClearEvents();
    musics->ChangeMuteAudio(0);
    EXPECT_FALSE(musics->mute);
    EXPECT_TRUE(musicSource->IsEnabled());
    EXPECT_FALSE(musicSource->IsMuted());
    EXPECT_TRUE(musicSource->IsPlaying());
    EXPECT_EQ(Heard().back(), "Play music");
    // The effects were never touched.
    EXPECT_FALSE(effectsSource->IsMuted());
}

TEST_F(AudioManagersTest, ASecondManagerGoesQuietlyAndOneWithoutASourceSaysWhatToAdd) {
    Make("Copy")->AddComponent<MusicManager>();
    Frames(1);
    EXPECT_EQ(MusicManager::Instance(), musics);
    EXPECT_TRUE(Log().CapturedTexts().empty());

    engine::Destroy(musics->Owner());
    Frames(1);
    auto* lone = Make("Bare")->AddComponent<MusicManager>();
    EXPECT_EQ(MusicManager::Instance(), lone);
    EXPECT_FALSE(lone->audioSource);
    lone->ChangeMuteAudio(1);  // nothing to mute, and no crash
    EXPECT_TRUE(lone->mute);
    EXPECT_EQ(
        Log().CapturedTexts(),
        (Lines{"MusicManager on \"Bare\" has no AudioSource on its object: add one before it; there is no music"}));
}

}  // namespace
}  // namespace uitest
