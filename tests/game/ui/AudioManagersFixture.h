/*
 * Sets up sound effects and music once for the audio tests and turns the mixer's recording into
 * short text lines they can compare. The constructor fills in the clips, builds both manager
 * objects, starts the music, runs a frame and then clears the recording, so a test begins with
 * music sounding and nothing heard. Heard() and MusicVoice() read the same event list, and both
 * forget what came before the latest ClearEvents().
 */
#pragma once
// The two sound managers as the game scene has them (each object lists its AudioSource first),
// over the engine's recording mixer, with the music already playing: Heard() lists what the
// mixer was asked to do since, as "Play won", "Stop music", ...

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

using Lines = std::vector<std::string>;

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
        // Replaces the half second set in the loop, so the music outlasts the short steps the
        // tests take.
        music.length = 30;

        engine::SceneObject* effects = Make("SoundManager");
        effectsSource = effects->AddComponent<engine::AudioSource>();
        sounds = effects->AddComponent<game::SoundManager>();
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
        // The latest event is the Play just made, so its voice is the music's. It has to be read
        // before the events are cleared below.
        musicVoice = Mixer().Events().back().voice;
        musics = background->AddComponent<game::MusicManager>();
        Frames(1);
        Mixer().ClearEvents();
    }

    engine::SilentMixer& Mixer() { return *engine::AudioSystem::Current().Recorder(); }
    // "Play won", "Stop music", ... as the mixer saw them.
    Lines Heard() {
        // Indexed by the number of the event kind, so the order must match MixerEventKind.
        static const char* kKinds[] = {"Play", "Stop", "End", "Volume"};
        Lines lines;
        for (const engine::MixerEvent& e : Mixer().Events())
            lines.push_back(std::string(kKinds[int(e.kind)]) + " " + (e.clip ? e.clip->Path() : "?"));
        return lines;
    }
    // Gives the voice of the latest music start since the last clear, or 0 if there was none;
    // musicVoice keeps the first one for comparison.
    engine::VoiceId MusicVoice() {
        engine::VoiceId voice = 0;
        for (const engine::MixerEvent& e : Mixer().Events())
            if (e.kind == engine::MixerEventKind::Play && e.clip.Get() == &music) voice = e.voice;
        return voice;
    }

    engine::AudioClip won, over, button, upgrade0, upgrade1, explosion, getItem, shot, music;
    engine::VoiceId musicVoice = 0;
    engine::AudioSource* effectsSource = nullptr;
    engine::AudioSource* musicSource = nullptr;
    game::SoundManager* sounds = nullptr;
    game::MusicManager* musics = nullptr;
};

}  // namespace uitest
