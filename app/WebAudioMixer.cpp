/*
 * Forwards the engine's mixer calls to JavaScript functions on the page, with buffers and voices
 * passed as plain integers. Play gets a page buffer from Buffer, which renders and uploads a clip
 * on first use, then hands out the voice number that the later calls pass back. Open tests for the
 * page's audio object first, because the other calls use it unchecked.
 */
#include "app/WebAudioMixer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <emscripten.h>

#include "engine/audio/AudioClip.h"

namespace app {

namespace {

// The page's side: Module.squadrunAudio, made by index.html (context, buffers, voices).
EM_JS(int, AudioAvailable, (), { return Module.squadrunAudio && Module.squadrunAudio.available() ? 1 : 0; });
// HEAP16 is indexed in 16-bit units, so the byte address is halved: 4096 becomes index 2048. The
// subarray is a view of the caller's memory, valid only while that vector lives.
EM_JS(void, AudioBuffer, (int id, const int16_t* samples, int count, int rate),
      { Module.squadrunAudio.buffer(id, HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate); });
EM_JS(int, AudioPlay, (int voice, int buffer, double volume, int loop),
      { return Module.squadrunAudio.play(voice, buffer, volume, loop !== 0) ? 1 : 0; });
EM_JS(void, AudioStop, (int voice), { Module.squadrunAudio.stop(voice); });
EM_JS(void, AudioVolume, (int voice, double volume), { Module.squadrunAudio.volume(voice, volume); });
EM_JS(int, AudioPlaying, (int voice), { return Module.squadrunAudio.playing(voice) ? 1 : 0; });

}  // namespace

std::unique_ptr<WebAudioMixer> WebAudioMixer::Open() {
    if (!AudioAvailable()) return nullptr;
    return std::unique_ptr<WebAudioMixer>(new WebAudioMixer());
}

int WebAudioMixer::Buffer(const engine::AudioClip& clip) {
    // Index 3 with generation 2 gives 0x300000002, so a reused index with a new generation gets
    // its own entry.
    const uint64_t key = (uint64_t(clip.Id().index) << 32) | clip.Id().generation;
    if (auto found = _buffers.find(key); found != _buffers.end()) return found->second;
    const std::vector<int16_t> samples = clip.Render(kSampleRate);
    int id = 0;
    if (!samples.empty()) {
        id = _nextBuffer++;
        AudioBuffer(id, samples.data(), int(samples.size()), kSampleRate);
    }
    // An id of 0 is stored too, so an empty clip is not rendered again.
    _buffers.emplace(key, id);
    return id;
}

engine::VoiceId WebAudioMixer::Play(const engine::AudioClip& clip, float volume, bool loop, engine::ObjectId) {
    const int buffer = Buffer(clip);
    if (buffer == 0) return 0;
    const engine::VoiceId voice = _nextVoice++;
    // Play returns 0 for no voice, so the counter skips it.
    if (_nextVoice == 0) _nextVoice = 1;
    AudioPlay(int(voice), buffer, std::max(volume, 0.0f), loop ? 1 : 0);
    return voice;
}

void WebAudioMixer::Stop(engine::VoiceId voice) { AudioStop(int(voice)); }

void WebAudioMixer::SetVolume(engine::VoiceId voice, float volume) { AudioVolume(int(voice), std::max(volume, 0.0f)); }

bool WebAudioMixer::IsPlaying(engine::VoiceId voice) const { return AudioPlaying(int(voice)) != 0; }

}  // namespace app
