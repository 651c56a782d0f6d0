// Sound through SDL2_mixer.
//
// SDL_mixer has no pitch control, so a pitched effect plays a copy of its
// samples resampled by linear interpolation (pitch 2 = half as many frames,
// an octave up). Copies are made once per file and pitch (to 1/100) and
// cached beside the original.
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"

namespace e2d {
namespace {

// Loads sounds on demand, keeps them in two maps and plays them through the mixer's functions. An
// effect goes from playEffect() to chunk(), which loads the file and, for a changed pitch, asks
// resampled() for a copy; the result starts on a free channel. channelOwners_ notes the effect id
// each channel was last given, and stop and status calls search it. An entry can outlive its
// sound, so it counts only together with Mix_Playing.
constexpr int CHANNEL_COUNT = 32;
constexpr float MIN_PITCH = 0.5f;
constexpr float MAX_PITCH = 2.0f;

// Gives the pitch in hundredths for the map key: 1.234 becomes 123 and 5 is clamped to 200. Zero,
// negative and NaN count as 1; the negated comparison is what catches NaN.
int pitchKey(float pitch) {
    if (!(pitch > 0)) pitch = 1;
    return static_cast<int>(std::lround(std::clamp(pitch, MIN_PITCH, MAX_PITCH) * 100));
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::create() {
    const MixerLibrary* library = MixerLibrary::get();
    if (!library) return nullptr;
    const MixerLibrary& mix_ = *library;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logTagged("audio", "no audio subsystem (%s)", SDL_GetError());
        return nullptr;
    }
    mix_.Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (mix_.Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logTagged("audio", "no audio device (%s)", Mix_GetError());
        mix_.Mix_Quit();
        // The audio subsystem stays up: closing it joins the driver's device-watch
        // thread, which only looks at its stop flag every tenth of a second, so a
        // machine without sound would wait that long at every start for nothing.
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(mix_));
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The opened format is read back because resampled() steps through memory by it: 2 channels of
    // 16 bits make a frame of 4 bytes.
    mix_.Mix_QuerySpec(&frequency, &format, &channels);
    backend->channels_ = std::max(channels, 1);
    backend->frameBytes_ = backend->channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    mix_.Mix_AllocateChannels(CHANNEL_COUNT);
    backend->channelOwners_.assign(CHANNEL_COUNT, 0);
    logTagged("audio", "device open: %d Hz, %d channels, driver %s", frequency, channels,
              SDL_GetCurrentAudioDriver());
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops first, then chunks are freed while the sample buffers they may point into
    // still exist, and only then is the device closed.
    mix_.Mix_HaltChannel(-1);
    mix_.Mix_HaltMusic();
    for (auto& [key, sound] : sounds_)
        mix_.Mix_FreeChunk(sound->chunk);
    sounds_.clear();
    for (auto& [path, piece] : musics_)
        mix_.Mix_FreeMusic(piece);
    musics_.clear();
    mix_.Mix_CloseAudio();
    mix_.Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* MixerAudioBackend::music(const std::string& path) {
    auto found = musics_.find(path);
    if (found != musics_.end()) return found->second;
    // A failed load is not cached, so the next request tries the file again.
    Mix_Music* piece = mix_.Mix_LoadMUS(path.c_str());
    if (!piece) {
        logTagged("audio", "cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    musics_[path] = piece;
    return piece;
}

bool MixerAudioBackend::preloadMusic(const std::string& path) {
    return music(path) != nullptr;
}

bool MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* piece = music(path);
    if (!piece) return false;
    // For music 1 means play once, whereas Mix_PlayChannel counts extra repeats and takes 0 for
    // that; -1 repeats without end in both.
    if (mix_.Mix_PlayMusic(piece, loop ? -1 : 1) != 0) {
        logTagged("audio", "cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
        return false;
    }
    currentMusic_ = piece;
    return true;
}

void MixerAudioBackend::stopMusic() {
    mix_.Mix_HaltMusic();
    // With no current piece, releaseIdleSounds() can free the music just stopped. A piece that
    // merely ran out stays current and loaded.
    currentMusic_ = nullptr;
}
void MixerAudioBackend::pauseMusic() {
    mix_.Mix_PauseMusic();
}
void MixerAudioBackend::resumeMusic() {
    mix_.Mix_ResumeMusic();
}
bool MixerAudioBackend::isMusicRunning() const {
    return mix_.Mix_PlayingMusic() != 0;
}

// The map owns the returned chunk, so callers must not free it. The unpitched original is loaded
// first even for a pitched request, because copies are made from it.
Mix_Chunk* MixerAudioBackend::chunk(const std::string& path, float pitch) {
    const auto originalKey = std::make_pair(path, 100);
    auto found = sounds_.find(originalKey);
    if (found == sounds_.end()) {
        Mix_Chunk* loaded = mix_.Mix_LoadWAV(path.c_str());
        if (!loaded) {
            logTagged("audio", "cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        auto sound = std::make_unique<Sound>();
        sound->chunk = loaded;
        found = sounds_.emplace(originalKey, std::move(sound)).first;
    }
    const int key = pitchKey(pitch);
    // Pitches that round to 100, such as 1.004, need no copy.
    if (key == 100) return found->second->chunk;
    return resampled(path, found->second->chunk, key);
}

Mix_Chunk* MixerAudioBackend::resampled(const std::string& path, Mix_Chunk* original, int key) {
    auto found = sounds_.find(std::make_pair(path, key));
    if (found != sounds_.end()) return found->second->chunk;
    // Samples are 16-bit, as the device was opened with AUDIO_S16SYS.
    const size_t inFrames = original->alen / static_cast<size_t>(frameBytes_);
    const double step = key / 100.0;
    // The step is the distance moved in the source per output frame: 1000 frames become 500 at key
    // 200 and 2000 at key 50. An empty source still gives one frame of silence.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(inFrames / step));
    auto sound = std::make_unique<Sound>();
    sound->samples.resize(outFrames * static_cast<size_t>(frameBytes_));
    const auto* in = reinterpret_cast<const int16_t*>(original->abuf);
    auto* out = reinterpret_cast<int16_t*>(sound->samples.data());
    // The inFrames test keeps inFrames - 1 below from wrapping around when the source is empty.
    for (size_t frame = 0; frame < outFrames && inFrames > 0; ++frame) {
        const double position = frame * step;
        const size_t left = std::min(static_cast<size_t>(position), inFrames - 1);
        // At the end both neighbours are the last frame, so its value is held: with 4 frames at
        // key 50, output frame 7 sits at 3.5 and reads frame 3 twice.
        const size_t right = std::min(left + 1, inFrames - 1);
        const double weight = position - static_cast<double>(left);
        for (int c = 0; c < channels_; ++c) {
            const double a = in[left * channels_ + c], b = in[right * channels_ + c];
            // At key 150 output frame 1 sits at 1.5, so samples of 100 and 300 in frames 1 and 2
            // give 200.
            out[frame * channels_ + c] = static_cast<int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    // The chunk points into sound->samples without copying, so the buffer must outlive it. Moving
    // the unique_ptr into the map leaves the buffer where it is.
    sound->chunk = mix_.Mix_QuickLoad_RAW(sound->samples.data(), static_cast<Uint32>(sound->samples.size()));
    // On failure the effect plays at its normal pitch, and the copy is tried again next time.
    if (!sound->chunk) return original;
    Mix_Chunk* result = sound->chunk;
    sounds_.emplace(std::make_pair(path, key), std::move(sound));
    return result;
}

bool MixerAudioBackend::preloadEffect(const std::string& path) {
    return chunk(path, 1) != nullptr;
}

void MixerAudioBackend::unloadEffect(const std::string& path) {
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        if (it->first.first == path) {
            // Mix_FreeChunk halts the channels still playing it.
            mix_.Mix_FreeChunk(it->second->chunk);
            it = sounds_.erase(it);
        } else {
            ++it;
        }
    }
}

bool MixerAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                                   float gain) {
    Mix_Chunk* sound = chunk(path, pitch);
    if (!sound) return false;
    const int channel = mix_.Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0) {
        logTagged("audio", "no free channel for \"%s\"", path.c_str());
        return false;
    }
    if (static_cast<size_t>(channel) >= channelOwners_.size()) channelOwners_.resize(channel + 1, 0);
    channelOwners_[channel] = id;
    // A channel keeps its volume from one sound to the next, so it is set on every play; gain 0.5
    // gives 64 of 128.
    mix_.Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Turns pan into the right side's share, from 0 to 1: pan -1 gives 254 left and 0 right, pan 0
    // gives 127 on both.
    const float right = (std::clamp(pan, -1.0f, 1.0f) + 1) / 2;
    mix_.Mix_SetPanning(channel, static_cast<Uint8>(std::lround((1 - right) * 254)),
                   static_cast<Uint8>(std::lround(right * 254)));
    return true;
}

void MixerAudioBackend::stopEffect(unsigned id) {
    for (size_t channel = 0; channel < channelOwners_.size(); ++channel) {
        // A channel that finished may since have been given to another effect.
        if (channelOwners_[channel] == id && mix_.Mix_Playing(static_cast<int>(channel))) {
            mix_.Mix_HaltChannel(static_cast<int>(channel));
            channelOwners_[channel] = 0;
        }
    }
}

bool MixerAudioBackend::isEffectPlaying(unsigned id) const {
    for (size_t channel = 0; channel < channelOwners_.size(); ++channel) {
        if (channelOwners_[channel] == id && mix_.Mix_Playing(static_cast<int>(channel))) return true;
    }
    return false;
}

void MixerAudioBackend::pauseAllEffects() {
    mix_.Mix_Pause(-1);
}
void MixerAudioBackend::resumeAllEffects() {
    mix_.Mix_Resume(-1);
}
void MixerAudioBackend::stopAllEffects() {
    mix_.Mix_HaltChannel(-1);
    // 0 marks a channel without an owner, as the engine never hands out that id.
    std::fill(channelOwners_.begin(), channelOwners_.end(), 0u);
}

// Mix_Playing counts a paused channel as playing, so effects paused in the
// background keep their chunks.
size_t MixerAudioBackend::releaseIdleSounds() {
    const int channels = mix_.Mix_AllocateChannels(-1);
    // Mix_GetChunk can return a chunk that has finished and been freed, so Mix_Playing is tested
    // first.
    auto inUse = [this, channels](const Mix_Chunk* chunk) {
        for (int channel = 0; channel < channels; ++channel)
            if (mix_.Mix_Playing(channel) && mix_.Mix_GetChunk(channel) == chunk) return true;
        return false;
    };
    size_t freed = 0;
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        // Each pitch is judged on its own: while only a copy sounds, the original is freed, and
        // chunk() loads the file again at the next play.
        if (inUse(it->second->chunk)) {
            ++it;
            continue;
        }
        mix_.Mix_FreeChunk(it->second->chunk);
        it = sounds_.erase(it);
        ++freed;
    }
    for (auto it = musics_.begin(); it != musics_.end();) {
        if (it->second == currentMusic_) {
            ++it;
            continue;
        }
        mix_.Mix_FreeMusic(it->second);
        it = musics_.erase(it);
        ++freed;
    }
    return freed;
}

} // namespace e2d
