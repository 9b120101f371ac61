#include "app/SdlAudioMixer.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "engine/audio/AudioClip.h"

namespace app {

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines to the terminal (no card, no configuration) while SDL probes it;
// the game's one line about sound says what matters. SDL loads libasound at run time, so its
// error handler is found the same way, and a machine without ALSA has nothing to quiet.
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
    // Kept open: the handler must stay in place for as long as SDL may call into ALSA.
}

}  // namespace

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open(std::string& reason) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    auto mixer = std::make_unique<SdlAudioMixer>(kSampleRate);
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: a shot sounds with its muzzle flash
    want.callback = &SdlAudioMixer::Callback;
    want.userdata = mixer.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->_device = device;
    mixer->_sampleRate = have.freq;
    SDL_PauseAudioDevice(device, 0);
    return mixer;
}

SdlAudioMixer::SdlAudioMixer(int sampleRate) : _sampleRate(sampleRate) {}

SdlAudioMixer::~SdlAudioMixer() {
    if (_device) {
        SDL_CloseAudioDevice(_device);  // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioMixer::Callback(void* self, uint8_t* stream, int bytes) {
    // SDL counts bytes: 1024 bytes are 512 mono samples.
    static_cast<SdlAudioMixer*>(self)->Mix(reinterpret_cast<int16_t*>(stream), bytes / int(sizeof(int16_t)));
}

SdlAudioMixer::Pcm SdlAudioMixer::Rendered(const engine::AudioClip& clip) {
    // The generation is part of the key, so a clip that reuses another's index gets its own
    // samples.
    const ClipKey key{clip.Id().index, clip.Id().generation};
    auto found = _clips.find(key);
    if (found != _clips.end()) return found->second;
    Pcm samples = std::make_shared<const std::vector<int16_t>>(clip.Render(_sampleRate));
    _clips.emplace(key, samples);
    return samples;
}

engine::VoiceId SdlAudioMixer::Play(const engine::AudioClip& clip, float volume, bool loop, engine::ObjectId) {
    // Rendered before the lock is taken, so a slow first render does not hold up the audio thread.
    Pcm samples = Rendered(clip);
    if (samples->empty()) return 0;
    std::lock_guard lock(_mutex);
    const engine::VoiceId id = _nextId++;
    // 0 is what Play returns when there is nothing to play, so the counter skips it on wrapping.
    if (_nextId == 0) _nextId = 1;
    _voices.push_back({id, std::move(samples), 0, std::max(volume, 0.0f), loop, false});
    return id;
}

// The caller must hold _mutex for as long as it uses the pointer, because Play and Update can move
// the voices.
SdlAudioMixer::Voice* SdlAudioMixer::Find(engine::VoiceId id) {
    for (Voice& voice : _voices)
        if (voice.id == id) return &voice;
    return nullptr;
}

const SdlAudioMixer::Voice* SdlAudioMixer::Find(engine::VoiceId id) const {
    for (const Voice& voice : _voices)
        if (voice.id == id) return &voice;
    return nullptr;
}

void SdlAudioMixer::Stop(engine::VoiceId id) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) voice->finished = true;
}

void SdlAudioMixer::SetVolume(engine::VoiceId id, float volume) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) voice->volume = std::max(volume, 0.0f);
}

bool SdlAudioMixer::IsPlaying(engine::VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* voice = Find(id);
    return voice && !voice->finished;
}

void SdlAudioMixer::Update() {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [](const Voice& voice) { return voice.finished; });
}

void SdlAudioMixer::Mix(int16_t* out, int count) {
    if (count <= 0) return;
    std::lock_guard lock(_mutex);
    // Sums are kept in 32 bits so that loud voices can add up past the 16-bit range before the
    // clamp at the end.
    _scratch.assign(size_t(count), 0);
    for (Voice& voice : _voices) {
        if (voice.finished) continue;
        const std::vector<int16_t>& samples = *voice.samples;
        // Volume in 1/256 steps keeps the sum in integers; 1.0 plays the clip as rendered.
        const int32_t gain = int32_t(voice.volume * 256.0f + 0.5f);
        // Volume 0.5 gives a gain of 128, so a sample of 10000 adds 5000. Play turns empty clips
        // away, so a loop that wraps to 0 always has a sample to read.
        for (int i = 0; i < count; ++i) {
            if (voice.cursor >= samples.size()) {
                if (!voice.loop) {
                    voice.finished = true;
                    break;
                }
                voice.cursor = 0;
            }
            _scratch[size_t(i)] += int32_t(samples[voice.cursor++]) * gain / 256;
        }
        // A one-shot ending exactly with the buffer is finished now, not one callback later.
        if (!voice.loop && voice.cursor >= samples.size()) voice.finished = true;
    }
    for (int i = 0; i < count; ++i) out[i] = int16_t(std::clamp(_scratch[size_t(i)], -32768, 32767));
}

}  // namespace app
