/*
 * Drives AudioSource through a mixer that makes no sound but writes down what it is asked to do,
 * so the tests check sound as text lines and voice numbers. Calls on a source pass through the
 * current AudioSystem to its SilentMixer, which keeps the voices, ends them as time passes and
 * logs events; Heard() and Last() read that log back. The fixture, the clips and the log are
 * shared within one test, so a test with several rounds clears the log between them. Time moves
 * only through Frames() and Step(), which lets a check name the exact second a clip ends.
 */
#include "engine/audio/AudioSource.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class AudioSourceTest : public enginetest::EngineFixture {
protected:
    // The clip lengths differ so that one Step() can end some voices and leave others running: a
    // step of 0.2 s ends the click (0.1 s) but neither the beep (0.5 s) nor the music (2 s).
    AudioSourceTest() {
        Describe(beep, "beep", 0.5f);
        Describe(click, "click", 0.1f);
        Describe(music, "music", 2.0f);
        speaker = Make("Speaker");
        source = speaker->AddComponent<AudioSource>();
        Frames(1);  // so that times below are not all zero
    }

    // Gives a clip just a name and a length, with no sound data. The name is what Heard() prints,
    // and the length is what decides when the mixer ends the voice.
    static void Describe(AudioClip& clip, const char* name, float length) {
        clip.SetPath(name);
        clip.length = length;
    }
    // Asks the AudioSystem anew on each call, so after SetMixer() it refers to the replacement. A
    // reference kept from before the swap would not.
    SilentMixer& Mixer() { return *AudioSystem::Current().Recorder(); }
    double Now() { return engine::Time::Clock().RealTime(); }

    // "Play beep", "End click", ... in the order the mixer saw them.
    std::vector<std::string> Heard() {
        // Indexed by the numeric value of the event kind, so the words must stay in the same order
        // as that enum.
        static const char* kKinds[] = {"Play", "Stop", "End", "Volume"};
        std::vector<std::string> lines;
        for (const MixerEvent& e : Mixer().Events())
            lines.push_back(std::string(kKinds[int(e.kind)]) + " " + (e.clip ? e.clip->Path() : "?"));
        return lines;
    }
    // Needs at least one event, since back() on an empty vector is undefined. The reference points
    // into the mixer's log, so tests copy a voice id out of it before causing more events.
    const MixerEvent& Last() { return Mixer().Events().back(); }

    // Sources and mixer events refer to clips by pointer, and Heard() reads the path through it,
    // so a clip must outlive the log entries that name it.
    AudioClip beep, click, music;
    SceneObject* speaker = nullptr;
    AudioSource* source = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(AudioSourceTest, PlayLastsTheClipLengthInRealTimeEvenWhenTheGameIsPaused) {
    source->SetClip(&beep);
    source->SetVolume(0.7f);
    // Taken right before Play() with no frame in between, so the start time can be compared
    // exactly.
    const double start = Now();
    source->Play();
    ASSERT_EQ(Heard(), (Lines{"Play beep"}));
    EXPECT_EQ(Last().source, source->Id());
    EXPECT_FLOAT_EQ(Last().volume, 0.7f);
    EXPECT_FALSE(Last().loop);
    EXPECT_DOUBLE_EQ(Last().realTime, start);
    EXPECT_TRUE(source->IsPlaying());

    // Game time now stands still, so only real time can bring the clip to its end.
    World().Clock().SetTimeScale(0);
    // 0.45 s is just short of the beep's 0.5 s; the next step takes the total to 0.55 s and past
    // it.
    Step(0.45f);
    EXPECT_TRUE(source->IsPlaying());
    Step(0.1f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Heard(), (Lines{"Play beep", "End beep"}));
    // The End event carries the moment the clip ran out, start + 0.5, and not the 0.55 s at which
    // the step finished.
    EXPECT_DOUBLE_EQ(Last().realTime, start + 0.5);
    EXPECT_EQ(Mixer().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStoppedAndPlayRestartsIt) {
    source->SetClip(&music);
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(Last().loop);
    // Two and a half lengths of the 2 s music, so without looping it would have ended.
    Step(5);
    EXPECT_TRUE(source->IsPlaying());
    source->Play();  // again while playing: from the beginning
    EXPECT_EQ(Heard(), (Lines{"Play music", "Stop music", "Play music"}));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Heard(), (Lines{"Play music", "Stop music", "Play music", "Stop music"}));
    source->Stop();  // nothing left to stop
    EXPECT_EQ(Mixer().Events().size(), 4u);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
    source->SetClip(&music);
    source->SetVolume(0.8f);
    source->PlayOneShot(&click, 0.5f);
    EXPECT_FALSE(source->IsPlaying()) << "a one-shot is not the source's clip";
    // The one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Last().volume, 0.4f);
    source->Play();
    source->PlayOneShot(&beep);
    EXPECT_FLOAT_EQ(Last().volume, 0.8f);
    EXPECT_EQ(Mixer().PlayingCount(), 3u);

    Step(0.2f);  // the click has ended, the rest go on
    EXPECT_EQ(Heard(), (Lines{"Play click", "Play music", "Play beep", "End click"}));
    // Stop() takes the one-shots with it, not just the clip. The click already ended by itself, so
    // it gets no Stop line.
    source->Stop();
    EXPECT_EQ(Mixer().PlayingCount(), 0u);
    EXPECT_EQ(Heard(), (Lines{"Play click", "Play music", "Play beep", "End click", "Stop music", "Stop beep"}));
}

TEST_F(AudioSourceTest, AnInactiveOrDisabledSourceIsSilentAndSilencesWhatItPlays) {
    struct Case {
        const char* how;
        // The lambdas below capture nothing, so they convert to plain function pointers. Each gets
        // both the object and the component and uses the one it needs.
        void (*silence)(SceneObject&, AudioSource&);
    };
    const Case cases[] = {
        {"disabled", [](SceneObject&, AudioSource& s) { s.SetEnabled(false); }},
        {"deactivated", [](SceneObject& o, AudioSource&) { o.SetActive(false); }},
        {"parent deactivated", [](SceneObject& o, AudioSource&) { o.Node().Parent()->Owner().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A new parent and radio for each case, because the previous pair was left switched off.
        SceneObject* parent = Make("Parent");
        SceneObject* object = Make("Radio", parent);
        auto* radio = object->AddComponent<AudioSource>();
        radio->SetClip(&music);
        radio->SetLoop(true);
        radio->Play();
        radio->PlayOneShot(&beep);
        // Drops the Play events, so the next check sees only what the silencing itself caused.
        Mixer().ClearEvents();

        c.silence(*object, *radio);
        EXPECT_EQ(Heard(), (Lines{"Stop music", "Stop beep"}));
        EXPECT_FALSE(radio->IsPlaying());
        radio->Play();
        radio->PlayOneShot(&click);
        EXPECT_EQ(Heard(), (Lines{"Stop music", "Stop beep"})) << "nothing new may start";
        Mixer().ClearEvents();
    }

    source->SetClip(&music);
    source->Play();
    // The music has most of its 2 s left, so the expected line is Stop and not End: destroying the
    // object cuts the voice short.
    Destroy(*speaker);
    Frames(1);
    EXPECT_EQ(Heard(), (Lines{"Play music", "Stop music"}));
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEveryActivation) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        Mixer().ClearEvents();
        SceneObject* object = Make("Jukebox");
        // Switched off before the component is added, so the clip and the flag are in place by the
        // first activation.
        object->SetActive(false);
        auto* jukebox = object->AddComponent<AudioSource>();
        jukebox->SetClip(&music);
        jukebox->SetPlayOnAwake(playOnAwake);
        object->SetActive(true);
        object->SetActive(false);
        object->SetActive(true);
        if (playOnAwake)
            EXPECT_EQ(Heard(), (Lines{"Play music", "Stop music", "Play music"}));
        else
            EXPECT_EQ(Heard(), Lines{});
    }
}

TEST_F(AudioSourceTest, MuteSilencesTheClipLiveAndDropsLaterOneShots) {
    // The click fired just before muting is still heard to its end.
    source->PlayOneShot(&click);
    const VoiceId clickBeforeMute = Last().voice;
    source->SetMute(true);
    // Dropped outright, not started at volume 0: no event appears and no voice is made.
    source->PlayOneShot(&click);
    EXPECT_EQ(Heard(), (Lines{"Play click"}));
    EXPECT_TRUE(Mixer().IsPlaying(clickBeforeMute));

    // The source's own clip plays on at volume 0 while muted and comes back when unmuted.
    source->SetClip(&music);
    source->SetVolume(0.6f);
    source->Play();
    EXPECT_FLOAT_EQ(Last().volume, 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    // Unmuting changes the running voice, which shows as a Volume event. A second Play line here
    // would mean the music had started over.
    source->SetMute(false);
    EXPECT_EQ(Heard(), (Lines{"Play click", "Play music", "Volume music"}));
    EXPECT_FLOAT_EQ(Last().volume, 0.6f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(Mixer().VolumeOf(Last().voice), 0.0f);
    EXPECT_TRUE(source->IsPlaying());

    source->SetMute(false);
    source->PlayOneShot(&click);
    EXPECT_EQ(Heard().back(), "Play click");
}

TEST_F(AudioSourceTest, VolumeChangesReachTheClipButNotOneShotsAlreadyPlaying) {
    source->SetClip(&music);
    source->Play();
    const VoiceId clip = Last().voice;
    source->PlayOneShot(&beep);
    const VoiceId shot = Last().voice;
    // A one-shot's volume is fixed when it starts, while the clip's voice follows the source.
    source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(Mixer().VolumeOf(clip), 0.25f);
    EXPECT_FLOAT_EQ(Mixer().VolumeOf(shot), 1.0f);
    // The scale may exceed 1: 0.25 * 2 = 0.5. Limiting the scale to 1 first would give 0.25.
    source->PlayOneShot(&beep, 2.0f);
    EXPECT_FLOAT_EQ(Last().volume, 0.5f);
}

TEST_F(AudioSourceTest, MissingOrBrokenClipsAreReportedAndNotPlayed) {
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(Log().Contains("AudioSource on \"Speaker\": PlayOneShot was given no clip"));

    AudioClip broken;
    broken.SetPath("sfx/Broken.json");  // no length, no notes
    source->PlayOneShot(&broken);
    source->SetClip(&broken);
    source->Play();
    // Counted twice, for the two attempts to play, one through PlayOneShot() and one through
    // Play().
    EXPECT_EQ(Log().Count("AudioSource on \"Speaker\": audio clip \"sfx/Broken.json\" cannot play: length must be "
                          "more than 0 seconds, or give notes (got 0)"),
              2u);
    EXPECT_TRUE(Mixer().Events().empty());
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip(nullptr);
    source->Play();  // a source without a clip is simply quiet
    // One message for the null one-shot and two for the broken clip; Play() without a clip adds
    // none.
    EXPECT_EQ(Log().Captured().size(), 3u);
}

TEST_F(AudioSourceTest, ANewMixerStartsCleanAndOldVoicesAreForgotten) {
    source->SetClip(&music);
    source->SetLoop(true);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());

    // The looping music could not have ended by itself, so if the source is quiet afterwards it is
    // because of the swap.
    AudioSystem::Current().SetMixer(std::make_unique<SilentMixer>(World().Clock()));
    SilentMixer& fresh = *AudioSystem::Current().Recorder();
    EXPECT_FALSE(source->IsPlaying());

    auto* other = Make("Other")->AddComponent<AudioSource>();
    other->SetClip(&beep);
    other->Play();  // gets the first id of the new mixer, the one `source` held before
    source->Stop();
    EXPECT_TRUE(other->IsPlaying()) << "a stale voice id must not stop another source's voice";
    // Only the other source's Play is in the log, so the late Stop() on the first source never
    // reached the new mixer as an event.
    ASSERT_EQ(fresh.Events().size(), 1u);
    EXPECT_EQ(fresh.Events()[0].source, other->Id());
}

TEST_F(AudioSourceTest, AMixerWithoutItsLogFollowsVoicesTheSameAndRecordsNothing) {
    AudioSystem::Current().SetMixer(std::make_unique<SilentMixer>(World().Clock(), SilentMixer::EventLog::Off));
    SilentMixer& quiet = *AudioSystem::Current().Recorder();
    source->SetClip(&beep);
    source->SetVolume(0.4f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // With no events to read a voice id from, this relies on a new mixer numbering its voices from
    // 1.
    EXPECT_FLOAT_EQ(quiet.VolumeOf(1), 0.4f);
    Step(0.6f);
    EXPECT_FALSE(source->IsPlaying()) << "the beep ran out after 0.5 s";
    EXPECT_EQ(quiet.PlayingCount(), 0u);
    EXPECT_TRUE(quiet.Events().empty());
    EXPECT_EQ(quiet.Events().capacity(), 0u) << "nothing is set aside for a log that is off";
}

}  // namespace
}  // namespace engine
