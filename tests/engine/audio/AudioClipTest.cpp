/*
 * Checks how a clip becomes samples and how it is read from content. The sound tests set fields on
 * a clip, call Render and judge the 16-bit samples by count, peak and zero crossings, which stand
 * in for pitch. Envelope levels and note names are also tested on their own, through LevelAt and
 * Parse. A clip with fields it cannot play must give a text from Problem, a length of 0 and no
 * samples. The last tests write JSON files to a temporary folder, load them through an
 * AssetDatabase with the audio types registered, and look at the assets or the errors.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Divides evenly by 2 but not by 4, so quarter-second ranges below start or end on a rounded
// sample.
constexpr int kRate = 22050;

// Sign changes between consecutive non-zero samples in [begin, end).
int ZeroCrossings(const std::vector<int16_t>& samples, size_t begin, size_t end) {
    int crossings = 0;
    // Sign of the latest non-zero sample; 0 until there is one, so silence at the start adds no
    // crossing.
    int last = 0;
    for (size_t i = begin; i < end && i < samples.size(); ++i) {
        const int sign = samples[i] > 0 ? 1 : samples[i] < 0 ? -1 : 0;
        // Skipping zeros keeps + 0 - at one crossing and + 0 + at none.
        if (sign == 0) continue;
        if (last != 0 && sign != last) ++crossings;
        last = sign;
    }
    return crossings;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

class AudioClipTest : public enginetest::EngineFixture {
protected:
    // Returns the fixture's clip so that a test can set one more field in the same statement.
    AudioClip& Tone(Waveform wave, float length, float hz) {
        clip.wave = wave;
        clip.length = length;
        clip.frequency = hz;
        return clip;
    }
    AudioClip clip;
};

TEST_F(AudioClipTest, EveryWaveHasTheLengthPeakAndPitchItDescribes) {
    struct Case {
        Waveform wave;
        float peakFraction;      // of volume * full scale, at least
        double pitchTolerance;   // relative, on the zero-crossing count
    };
    // Noise has no exact pitch, so it may miss the 440 crossings by 66, while the others get 8.8.
    const Case cases[] = {
        {Waveform::Sine, 0.99f, 0.02},   {Waveform::Square, 0.99f, 0.02}, {Waveform::Triangle, 0.98f, 0.02},
        {Waveform::Saw, 0.97f, 0.02},    {Waveform::Noise, 0.5f, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.wave));
        Tone(c.wave, 0.5f, 440).volume = 0.6f;
        const std::vector<int16_t> samples = clip.Render(kRate);
        ASSERT_EQ(samples.size(), size_t(kRate / 2));
        EXPECT_FLOAT_EQ(clip.Length(), 0.5f);

        // int(0.6 * 32767) = 19660. The one extra step allows for rounding, and a sine must reach
        // at least 19463.
        const int fullScale = int(0.6f * 32767);
        EXPECT_LE(Peak(samples), fullScale + 1);
        EXPECT_GE(Peak(samples), int(c.peakFraction * fullScale));
        // Two crossings per cycle, 440 cycles a second, for half a second.
        EXPECT_NEAR(ZeroCrossings(samples, 0, samples.size()), 440.0, 440.0 * c.pitchTolerance);
        EXPECT_EQ(samples, clip.Render(kRate)) << "rendering must be repeatable";
    }
}

TEST_F(AudioClipTest, SampleCountFollowsTheRate) {
    Tone(Waveform::Sine, 0.25f, 300);
    EXPECT_EQ(clip.Render(8000).size(), 2000u);
    EXPECT_EQ(clip.Render(44100).size(), 11025u);
    EXPECT_TRUE(clip.Render(0).empty());
}

TEST_F(AudioClipTest, EnvelopeLevelsOverTime) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. In a 1 s tone, 0.05 is halfway
    // up the attack (0.5), 0.15 halfway down the decay (0.75), and 0.9 halfway through the
    // release, which ends with the tone (0.25). In the 0.2 s tone the attack takes 0.05 s, so the
    // peak already falls there.
    const ClipEnvelope envelope{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float time, duration, level;
    };
    const Case cases[] = {
        {0.0f, 1, 0},      {0.05f, 1, 0.5f},  {0.1f, 1, 1},      {0.15f, 1, 0.75f}, {0.5f, 1, 0.5f},
        {0.9f, 1, 0.25f},  {1.0f, 1, 0},      {-0.1f, 1, 0},
        // 0.2 s is too short for 0.4 s of envelope: every part is halved.
        {0.05f, 0.2f, 1},  {0.1f, 0.2f, 0.5f}, {0.15f, 0.2f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(envelope.LevelAt(c.time, c.duration), c.level, 1e-5f) << "t=" << c.time << " of " << c.duration;
}

TEST_F(AudioClipTest, SamplesStayInsideTheEnvelope) {
    // A square wave at volume 1 stays at full height, so the magnitude of its samples shows the
    // envelope itself.
    Tone(Waveform::Square, 1.0f, 200).envelope = {0.1f, 0.2f, 0.4f, 0.3f};
    clip.volume = 1;
    const std::vector<int16_t> samples = clip.Render(kRate);
    ASSERT_EQ(samples.size(), size_t(kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        const float limit = clip.envelope.LevelAt(float(i) / kRate, 1.0f) * 32767.0f + 1.0f;
        ASSERT_LE(std::abs(int(samples[i])), limit) << "sample " << i;
    }
    EXPECT_EQ(samples.front(), 0);
    // The last sample comes one step before the end, where the release has about 2 of its 13106
    // left.
    EXPECT_LE(std::abs(int(samples.back())), 5);
    // The square wave sits at full level wherever the envelope does.
    EXPECT_NEAR(std::abs(int(samples[size_t(0.1 * kRate)])), 32767, 40);
    // 0.5 s is between the end of the decay at 0.3 s and the start of the release at 0.7 s, so the
    // level is the sustain's 0.4.
    EXPECT_NEAR(std::abs(int(samples[size_t(0.5 * kRate)])), int(0.4f * 32767), 40);
}

TEST_F(AudioClipTest, GlideRaisesThePitchAcrossTheTone) {
    // The pitch rises in a straight line: the last quarter runs from 650 to 800 Hz, and its mean
    // of 725 Hz makes 2 * 725 * 0.25 = 362.5 crossings.
    Tone(Waveform::Sine, 1.0f, 200).endFrequency = 800;
    const std::vector<int16_t> samples = clip.Render(kRate);
    // Mean frequencies of the first and last quarters are 275 and 725 Hz.
    EXPECT_NEAR(ZeroCrossings(samples, 0, kRate / 4), 2 * 275 * 0.25, 6);
    EXPECT_NEAR(ZeroCrossings(samples, 3 * kRate / 4, kRate), 2 * 725 * 0.25, 6);
}

TEST_F(AudioClipTest, TunePlaysItsNotesAtTheTempoWithSilentRests) {
    clip.wave = Waveform::Triangle;
    clip.tempo = 120;  // half a second a beat
    // Four beats at half a second give 2 s. The "-" is a rest that takes up its beat, so the A5
    // starts at 1 s, sample kRate.
    clip.notes = {{*NotePitch::Parse("A4"), 1}, {*NotePitch::Parse("-"), 1}, {*NotePitch::Parse("A5"), 2}};
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
    const std::vector<int16_t> samples = clip.Render(kRate);
    ASSERT_EQ(samples.size(), size_t(2 * kRate));

    EXPECT_NEAR(ZeroCrossings(samples, 0, kRate / 2), 2 * 440 * 0.5, 8);
    for (size_t i = kRate / 2; i < size_t(kRate); ++i) ASSERT_EQ(samples[i], 0) << "rest sample " << i;
    EXPECT_NEAR(ZeroCrossings(samples, kRate, 2 * kRate), 2 * 880 * 1.0, 12);
    // Each note has its own envelope: the A5 begins in silence.
    EXPECT_EQ(samples[kRate], 0);
}

TEST_F(AudioClipTest, ClipsThatCannotPlayNameTheirProblemAndRenderNothing) {
    // Each change is applied to a new default clip, and problem is a part of the text expected
    // from Problem().
    struct Case {
        const char* what;
        void (*change)(AudioClip&);
        const char* problem;
    };
    // Length and notes exclude each other: a clip is a tone or a tune. The endless tune has 1201
    // beats, which at the default tempo of half a second a beat is 600.5 s, just over the limit.
    const Case cases[] = {
        {"no length", [](AudioClip&) {}, "length must be more than 0 seconds"},
        {"negative frequency", [](AudioClip& c) { c.length = 1; c.frequency = -5; }, "frequency must be more than 0"},
        {"negative glide", [](AudioClip& c) { c.length = 1; c.endFrequency = -1; }, "endFrequency must be 0"},
        {"negative volume", [](AudioClip& c) { c.length = 1; c.volume = -1; }, "volume must be 0 or more"},
        {"sustain above 1", [](AudioClip& c) { c.length = 1; c.envelope.sustain = 2; }, "envelope: sustain"},
        {"notes and length",
         [](AudioClip& c) { c.length = 1; c.notes = {{NotePitch{60}, 1}}; }, "remove length"},
        {"no tempo", [](AudioClip& c) { c.tempo = 0; c.notes = {{NotePitch{60}, 1}}; }, "tempo must be 20 to 400"},
        // Each of these would render more samples than memory holds.
        {"endless tone", [](AudioClip& c) { c.length = 1e30f; }, "length must be at most 600 seconds (got 1E+30)"},
        {"crawling tempo", [](AudioClip& c) { c.tempo = 1e-30f; c.notes = {{NotePitch{60}, 1}}; },
         "tempo must be 20 to 400 beats per minute (got 1E-30)"},
        {"racing tempo", [](AudioClip& c) { c.tempo = 401; c.notes = {{NotePitch{60}, 1}}; }, "tempo must be 20 to 400"},
        {"endless tune", [](AudioClip& c) { c.notes = {{NotePitch{60}, 1000}, {NotePitch{62}, 201}}; },
         "the notes last 600.5 seconds, more than the 600 a clip may last"},
        {"empty note", [](AudioClip& c) { c.notes = {{NotePitch{60}, 1}, {NotePitch{62}, 0}}; }, "notes[1]: beats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioClip broken;
        c.change(broken);
        EXPECT_NE(broken.Problem().find(c.problem), std::string::npos) << broken.Problem();
        EXPECT_EQ(broken.Length(), 0.0f);
        EXPECT_TRUE(broken.Render(kRate).empty());
    }
}

TEST_F(AudioClipTest, NoteNames) {
    struct Case {
        const char* name;
        int midi;
        const char* canonical;
    };
    // Flats come back as sharps, and B# and Cb cross the octave: B#4 is 72, named C5, and Cb4 is
    // 59, named B3. The rest has the number -1.
    const Case good[] = {{"A4", 69, "A4"}, {"C4", 60, "C4"},  {"C#4", 61, "C#4"}, {"Db4", 61, "C#4"},
                         {"B#4", 72, "C5"}, {"Cb4", 59, "B3"}, {"G9", 127, "G9"},  {"-", -1, "-"}};
    for (const Case& c : good) {
        auto pitch = NotePitch::Parse(c.name);
        ASSERT_TRUE(pitch) << c.name;
        EXPECT_EQ(pitch->midi, c.midi) << c.name;
        EXPECT_EQ(pitch->Name(), c.canonical);
    }
    EXPECT_FLOAT_EQ(NotePitch::Parse("A4")->Frequency(), 440.0f);
    EXPECT_NEAR(NotePitch::Parse("C4")->Frequency(), 261.63f, 0.01f);
    EXPECT_EQ(NotePitch::Parse("-")->Frequency(), 0.0f);
    // Note letters must be capitals and an octave is required; C10 would lie above 127.
    for (const char* bad : {"", "H4", "C", "C#", "Cx4", "c4", "C10", "A-1", "rest"})
        EXPECT_FALSE(NotePitch::Parse(bad)) << bad;
}

// Reads content text the way the asset database does, without a folder.
std::string ReadClipError(const char* json) {
    AudioClip target;
    ReadContext context;
    // Only ReadError becomes the result; other exceptions, such as the one for malformed JSON,
    // leave the function and fail the test. An empty string means the clip was read.
    try {
        TypeOf<AudioClip>().ReadObject(&target, nlohmann::json::parse(json), context);
    } catch (const ReadError& error) {
        return error.what();
    }
    return "";
}

TEST_F(AudioClipTest, ContentErrorsNameTheFieldAndTheProblem) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"wave": "Organ"})", "wave: unknown value \"Organ\""},
        {R"({"envelope": {"attack": -1}})", "envelope: attack must be 0 or more"},
        {R"({"envelope": {"sustain": 1.5}})", "envelope: sustain is a level from 0 to 1"},
        {R"({"notes": [{"pitch": "C4"}, {"pitch": "H2"}]})", "notes[1].pitch: \"H2\" is not a note name"},
        {R"({"notes": [{"pitch": 60}]})", "notes[0].pitch: expected a note name"},
        {R"({"notes": [{"pitch": "C4", "beats": 0}]})", "notes[0].beats: beats must be greater than 0"},
        {R"({"notes": [{"pitch": "C4", "length": 1}]})", "notes[0].length: ClipNote has no field"},
    };
    for (const Case& c : cases) {
        const std::string error = ReadClipError(c.json);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
    }
    EXPECT_EQ(ReadClipError(R"({"wave": "Saw", "tempo": 90, "notes": [{"pitch": "Eb5", "beats": 0.5}]})"), "");
}

TEST_F(AudioClipTest, ContentLoadsClipsAndSourcesByTheirRegisteredNames) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("squadrun-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sfx");
    fs::create_directories(dir / "templates");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before LoadAll reads it.
    std::ofstream(dir / "sfx/Coin.json") << R"({ "type": "AudioClip", "wave": "Square", "volume": 0.5,
        "length": 0.1, "frequency": 990, "endFrequency": 1320,
        "envelope": { "attack": 0.002, "decay": 0.02, "sustain": 0.7, "release": 0.03 } })";
    std::ofstream(dir / "templates/Speaker.json") << R"({ "template": { "name": "Speaker", "components": [
        { "type": "AudioSource", "clip": "sfx/Coin.json", "volume": 0.25, "loop": true, "mute": true,
          "playOnAwake": false } ] } })";

    TypeRegistry types;
    RegisterAudioTypes(types);
    AssetDatabase database(World(), types);
    const bool loaded = database.LoadAll(dir);
    // Removed before the first ASSERT, since a failed one leaves the test at once and would leave
    // the folder behind.
    fs::remove_all(dir);
    ASSERT_TRUE(loaded) << (database.Errors().empty() ? "" : database.Errors().front().ToString());

    const auto* coin = database.FindAsset<AudioClip>("sfx/Coin.json");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->wave, Waveform::Square);
    EXPECT_FLOAT_EQ(coin->endFrequency, 1320);
    EXPECT_FLOAT_EQ(coin->envelope.sustain, 0.7f);
    EXPECT_EQ(coin->Problem(), "");

    const SceneObject* speaker = database.FindTemplate("templates/Speaker.json");
    ASSERT_NE(speaker, nullptr);
    const auto* source = speaker->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // The path in the template resolves to the very asset the database holds, not to a copy.
    EXPECT_EQ(source->Clip(), coin);
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
    EXPECT_TRUE(source->IsLooping());
    EXPECT_TRUE(source->IsMuted());
    EXPECT_FALSE(source->PlayOnAwake());
}

TEST_F(AudioClipTest, ValidateReportsClipsWhoseFieldsDisagree) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("squadrun-audio-bad-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sfx");
    // Each field can be read by itself; the clip is refused when judged as a whole, with the same
    // texts as Problem() gives.
    std::ofstream(dir / "sfx/Tune.json") << R"({ "type": "AudioClip", "tempo": 1e-30,
        "notes": [ { "pitch": "C4", "beats": 1 } ] })";
    std::ofstream(dir / "sfx/Tone.json") << R"({ "type": "AudioClip", "length": 1e30 })";
    TypeRegistry types;
    RegisterAudioTypes(types);
    AssetDatabase database(World(), types);
    const bool loaded = database.LoadAll(dir);
    fs::remove_all(dir);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(database.Errors().size(), 2u);
    EXPECT_EQ(database.Errors()[0].ToString(), "sfx/Tone.json: length must be at most 600 seconds (got 1E+30)");
    EXPECT_EQ(database.Errors()[1].ToString(),
              "sfx/Tune.json: tempo must be 20 to 400 beats per minute (got 1E-30)");
    EXPECT_EQ(database.FindAsset("sfx/Tune.json"), nullptr);
}

}  // namespace
}  // namespace engine
