// Particle effects: play and stop, the end of a one-shot effect, looping bursts, activation,
// and designer values it cannot use.
#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class ParticleEffectTest : public enginetest::EngineFixture {
protected:
    // The component is added to the object before its fields are set, and playback waits for an
    // explicit Play.
    ParticleEffect& MakeEffect(float duration, bool looping, float lifetime = 0.5f) {
        auto* effect = Make("AddAgentParticle")->AddComponent<ParticleEffect>();
        effect->duration = duration;
        effect->looping = looping;
        effect->lifetime = lifetime;
        return *effect;
    }
    // Equal frames, kept at 0.1 s or less by the callers.
    void Run(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) World().RunFrame(seconds / float(frames));
    }
};

TEST_F(ParticleEffectTest, OneShotPlaysOneBurstAndStopsAtItsDuration) {
    ParticleEffect& effect = MakeEffect(1.0f, false, 0.5f);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_FALSE(effect.HasLiveParticles());

    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.BurstCount(), 1);
    EXPECT_TRUE(effect.HasLiveParticles());

    // Particle lifetime and effect duration are separate: at 0.6 s the 0.5 s particles are gone
    // while the 1 s effect still plays.
    Run(0.6f, 6);
    EXPECT_NEAR(effect.PlaybackTime(), 0.6f, 1e-5f);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_FALSE(effect.HasLiveParticles()) << "the burst's particles lived 0.5 s";
    Run(0.3f, 3);
    EXPECT_TRUE(effect.IsPlaying());
    // The checks fall at 0.9 s and 1.1 s, on either side of the 1 s end, so frame rounding cannot
    // decide them. Ending also sets the burst count back to 0.
    Run(0.2f, 2);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(effect.BurstCount(), 0);
}

TEST_F(ParticleEffectTest, LoopingBurstsAtEveryCycleUntilStopped) {
    ParticleEffect& effect = MakeEffect(0.5f, true, 0.3f);
    effect.Play();
    Run(1.2f, 12);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.BurstCount(), 3);  // at 0, 0.5 and 1.0
    // The last burst came at 1.0 s, so at 1.2 s it is 0.2 s old and within its 0.3 s lifetime.
    EXPECT_NEAR(effect.BurstAge(), 0.2f, 1e-4f);
    EXPECT_TRUE(effect.HasLiveParticles());

    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_FALSE(effect.HasLiveParticles());
    // Further frames after Stop must not start another cycle.
    Run(0.5f, 5);
    EXPECT_EQ(effect.BurstCount(), 0);
}

TEST_F(ParticleEffectTest, FrameLongerThanACycleCountsEveryCycleStart) {
    ParticleEffect& effect = MakeEffect(0.04f, true, 0.01f);
    effect.Play();
    // One frame covers two and a half cycles of 0.04 s. Age is measured from the burst at 0.08 s,
    // not from the end of the frame, so it is 0.02 s and already past the 0.01 s lifetime.
    World().RunFrame(0.1f);
    EXPECT_EQ(effect.BurstCount(), 3);  // at 0, 0.04 and 0.08: the latest one shows
    EXPECT_NEAR(effect.BurstAge(), 0.02f, 1e-4f);
    EXPECT_FALSE(effect.HasLiveParticles());
}

TEST_F(ParticleEffectTest, PlayAgainRestartsFromTheBeginning) {
    ParticleEffect& effect = MakeEffect(1.0f, false);
    effect.Play();
    Run(0.8f, 8);
    effect.Play();  // soldiers added again before the last burst ended
    EXPECT_FLOAT_EQ(effect.PlaybackTime(), 0.0f);
    // Without the restart the effect would be at 1.6 s, beyond its 1 s duration, and would have
    // stopped.
    Run(0.8f, 8);
    EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, DeactivationStopsItAndPlayOnEnableStartsItOnActivation) {
    ParticleEffect& effect = MakeEffect(1.0f, true);
    effect.Play();
    Run(0.2f, 2);
    effect.Owner().SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Owner().SetActive(true);
    EXPECT_FALSE(effect.IsPlaying()) << "playback does not resume by itself";

    // The flag acts on activation, so the object is switched off and on again after setting it.
    effect.playOnEnable = true;
    effect.Owner().SetActive(false);
    effect.Owner().SetActive(true);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_FLOAT_EQ(effect.PlaybackTime(), 0.0f);
}

// With a duration of 0 there is no cycle to repeat, so looping has no effect and the 0.4 s
// lifetime sets the end: still playing at 0.3 s, stopped by 0.5 s. A negative count shows no
// particles, yet the burst is counted and playback runs on.
TEST_F(ParticleEffectTest, UnusableDesignerValuesAreReportedAndItStillPlaysOneBurst) {
    ParticleEffect& effect = MakeEffect(0.0f, true, 0.4f);
    effect.count = -3;
    effect.Play();
    // Both problems are reported by a single Play, duration first, and nothing else may be logged.
    EXPECT_EQ(Log().CapturedTexts(),
              (std::vector<std::string>{
                  "ParticleEffect on 'AddAgentParticle': \"duration\" must be a number of seconds above 0, got 0; it "
                  "plays one burst for its lifetime",
                  "ParticleEffect on 'AddAgentParticle': \"count\" must be 0 or more, got -3"}));
    EXPECT_FALSE(effect.HasLiveParticles()) << "no particles to show";
    Run(0.3f, 3);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.BurstCount(), 1);
    Run(0.2f, 2);
    EXPECT_FALSE(effect.IsPlaying());
}

}  // namespace
