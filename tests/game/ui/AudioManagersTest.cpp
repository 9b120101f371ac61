/*
 * Checks what the two sound managers ask of the mixer: which clip each call plays, what muting
 * stops and how music comes back. Each test calls a manager, then compares the recorded events and
 * the state of the two audio sources. Effects and music have separate sources, so several tests
 * also check that changing one leaves the other alone. The last test covers who becomes the shared
 * instance and what is logged without a source.
 */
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
#include "tests/game/ui/AudioManagersFixture.h"

namespace uitest {
namespace {

using engine::MixerEventKind;
using game::MusicManager;
using game::SoundManager;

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
    // Grows by one line per call and is compared whole, so an extra or repeated sound shows up at
    // the call that caused it. No time is stepped, so none of the half-second clips ends, and the
    // final count is 8 shots + 1 music = 9.
    Lines expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.play();
        expected.push_back(std::string("Play ") + c.clip);
        ASSERT_EQ(Heard(), expected);
        // The clip alone would not show where it was played, so the source is checked as well.
        EXPECT_EQ(Mixer().Events().back().source, effectsSource->Id());
    }
    // One-shots overlap: all of them still sound, and the source's own clip is untouched.
    EXPECT_EQ(Mixer().PlayingCount(), expected.size() + 1);
    // Playing state belongs to the source's own clip; eight one-shots sounding on it do not count.
    EXPECT_FALSE(effectsSource->IsPlaying());
}

TEST_F(AudioManagersTest, UpgradeClickOutsideTheListPlaysNothingAndSaysSo) {
    // The fixture lists two clips, at 0 and 1, so 2 is the first index past the end and -1 the
    // first before it.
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
    // Plays straight on the source, past the manager, to show that the source itself is muted and
    // not just the manager's calls.
    sounds->audioSource->PlayOneShot(&shot);
    Step(0.2f);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(musicSource->IsPlaying());
    EXPECT_FLOAT_EQ(Mixer().VolumeOf(musicVoice), musicVolume);

    sounds->ChangeMuteAudio(0);
    sounds->PlayWon();
    // The two sounds asked for while muted are dropped, not held back: only the new one is heard.
    EXPECT_EQ(Heard(), (Lines{"Play won"}));
}

TEST_F(AudioManagersTest, MusicUnmutedPlaysAgainEvenWhenAlreadyPlaying) {
    ASSERT_TRUE(musicSource->IsPlaying());
    // Unmuting does not check whether the music already plays. It stops it and starts again, so
    // the old voice ends and a new one takes over.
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
    // 7 stands for any value other than 0; the flag is not limited to 1.
    musics->ChangeMuteAudio(7);
    EXPECT_TRUE(musics->mute);
    EXPECT_FALSE(musicSource->IsEnabled());
    EXPECT_TRUE(musicSource->IsMuted());
    EXPECT_FALSE(musicSource->IsPlaying());
    EXPECT_EQ(Heard(), (Lines{"Stop music"}));
    // The music was the only thing sounding, so a count of 0 shows its voice is really gone and
    // not merely turned down.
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
    // This copy has no AudioSource either, yet nothing is logged: a second manager gives way
    // before it would complain about a missing source.
    Make("Copy")->AddComponent<MusicManager>();
    Frames(1);
    EXPECT_EQ(MusicManager::Instance(), musics);
    EXPECT_TRUE(Log().CapturedTexts().empty());

    // The first manager must be gone before the next is added, or that one would be treated as
    // another copy.
    engine::Destroy(musics->Owner());
    Frames(1);
    auto* lone = Make("Bare")->AddComponent<MusicManager>();
    // Asked without running a frame, so a manager has to become the instance as soon as it is
    // added.
    EXPECT_EQ(MusicManager::Instance(), lone);
    EXPECT_FALSE(lone->audioSource);
    lone->ChangeMuteAudio(1);  // nothing to mute, and no crash
    // The wish to mute is remembered even with no source to apply it to.
    EXPECT_TRUE(lone->mute);
    EXPECT_EQ(
        Log().CapturedTexts(),
        (Lines{"MusicManager on \"Bare\" has no AudioSource on its object: add one before it; there is no music"}));
}

}  // namespace
}  // namespace uitest
