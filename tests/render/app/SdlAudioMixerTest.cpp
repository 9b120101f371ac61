// The sound device mixer, mixed by hand at a small sample rate so samples can be counted.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/SdlAudioMixer.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/EngineFixture.h"

namespace {

using app::SdlAudioMixer;
using engine::AudioClip;

// Drives the mixer without opening a sound device, by asking it for a number of samples and
// comparing them with the clip's own rendering. The constructor renders the clip at the mixer's
// rate, so expected values are sums of those samples scaled by each voice's volume. Each Mix call
// moves the playing voices forward, so every expectation depends on how many samples were taken
// before it.
class SdlAudioMixerTest : public enginetest::EngineFixture {
protected:
    static constexpr int kRate = 1000;

    SdlAudioMixerTest() {
        clip.wave = engine::Waveform::Square;
        clip.volume = 0.2f;  // quiet enough that three voices sum without clipping
        clip.length = 0.01f;  // ten samples at kRate
        clip.frequency = 200;
        clip.envelope = {0, 0, 1, 0};
        samples = clip.Render(kRate);
    }

    std::vector<int16_t> Mix(int count) {
        // The buffer starts with a value other than silence, so a mixer that left samples
        // unwritten, or added to what was there, would fail the checks.
        std::vector<int16_t> out(size_t(count), 12345);
        mixer.Mix(out.data(), count);
        return out;
    }

    AudioClip clip;
    std::vector<int16_t> samples;
    SdlAudioMixer mixer{kRate};
};

TEST_F(SdlAudioMixerTest, OneShotsOverlapAtTheirVolumesAndEnd) {
    ASSERT_EQ(samples.size(), 10u);
    ASSERT_NE(samples[0], 0);
    const engine::VoiceId full = mixer.Play(clip, 1.0f, false, {});
    const engine::VoiceId half = mixer.Play(clip, 0.5f, false, {});
    ASSERT_NE(full, 0u);
    ASSERT_NE(half, full);

    const std::vector<int16_t> first = Mix(6);
    // Half volume is compared with integer division, which drops the fraction towards zero.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(first[size_t(i)], samples[size_t(i)] + samples[size_t(i)] / 2) << i;
    // a voice started later overlaps from its own first sample
    mixer.Play(clip, 1.0f, false, {});
    // Six of the ten samples are gone, so the first two voices add four more, from index 6, while
    // the new one starts at 0 and plays alone for the last six.
    const std::vector<int16_t> rest = Mix(10);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rest[size_t(i)], samples[size_t(i + 6)] + samples[size_t(i + 6)] / 2 + samples[size_t(i)]) << i;
    for (int i = 4; i < 10; ++i) EXPECT_EQ(rest[size_t(i)], samples[size_t(i)]) << i;
    EXPECT_FALSE(mixer.IsPlaying(full));
    EXPECT_FALSE(mixer.IsPlaying(half));
    EXPECT_EQ(Mix(4), std::vector<int16_t>(4, 0)) << "silence once every clip ran out";
}

TEST_F(SdlAudioMixerTest, LoopsWrapUntilStoppedAndVolumeChangesApplyAtOnce) {
    const engine::VoiceId loop = mixer.Play(clip, 1.0f, true, {});
    // 25 samples are two and a half passes of the ten-sample clip, which leaves the loop at index
    // 5, where the quiet part continues.
    const std::vector<int16_t> out = Mix(25);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(out[size_t(i)], samples[size_t(i % 10)]) << i;
    EXPECT_TRUE(mixer.IsPlaying(loop));

    mixer.SetVolume(loop, 0.25f);
    const std::vector<int16_t> quiet = Mix(5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(quiet[size_t(i)], samples[size_t(i + 5)] / 4) << i;

    mixer.Stop(loop);
    EXPECT_FALSE(mixer.IsPlaying(loop));
    // Stopping takes effect at the next sample, in the middle of the clip.
    EXPECT_EQ(Mix(5), std::vector<int16_t>(5, 0));
    mixer.Update();
    mixer.Stop(loop);  // stopping a voice that is gone, or 0, does nothing
    mixer.Stop(0);
    mixer.SetVolume(loop, 1);
    EXPECT_EQ(Mix(5), std::vector<int16_t>(5, 0));
}

TEST_F(SdlAudioMixerTest, LoudVoicesClipInsteadOfWrappingAround) {
    clip.volume = 1.0f;
    // Rendered again because the fixture's samples were made at the quiet volume.
    const std::vector<int16_t> loud = clip.Render(kRate);
    for (int i = 0; i < 3; ++i) mixer.Play(clip, 1.0f, false, {});
    const std::vector<int16_t> out = Mix(10);
    for (int i = 0; i < 10; ++i) {
        // The sum is formed in int, since three voices can exceed 16 bits: 3 * 20000 = 60000 must
        // come out as 32767 and not wrap to a negative value.
        const int expected = std::clamp(3 * int(loud[size_t(i)]), -32768, 32767);
        EXPECT_EQ(out[size_t(i)], expected) << i;
    }
}

TEST_F(SdlAudioMixerTest, ClipsThatRenderNothingDoNotStartAVoice) {
    AudioClip empty;  // a tone of length 0 has a problem and no samples
    // Id 0 means that no voice was started, so it must not count as playing either.
    EXPECT_EQ(mixer.Play(empty, 1.0f, false, {}), 0u);
    EXPECT_FALSE(mixer.IsPlaying(0));
}

TEST_F(SdlAudioMixerTest, NoDeviceIsAReasonNotAFailure) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv; the pointer is
    // kept only to tell an unset variable from an empty one.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string reason;
    EXPECT_EQ(SdlAudioMixer::Open(reason), nullptr);
    EXPECT_FALSE(reason.empty());
    // The variable belongs to the whole process, so it is put back for the tests that follow.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
