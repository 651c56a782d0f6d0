// SoundProbe: see the header.
#include "tests/content/SoundProbe.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kt_game_skyrift::testing {

// Opens the mixer in steps that each depend on the one before. A failure returns early with error_
// set and ready_ still false, and decode() then answers with an empty list.
SoundProbe::SoundProbe() {
    // The last argument 0 keeps a driver already set in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("SDL audio: ") + SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(RATE, AUDIO_S16SYS, 1, 1024) != 0) {
        error_ = std::string("mixer: ") + Mix_GetError();
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    // The device may open with other values than those asked for, so the actual ones are read
    // back. Rate and format must match exactly because decode() reads the buffer as 16-bit
    // samples; extra channels are accepted, since decode() averages them.
    Mix_QuerySpec(&frequency, &format, &channels_);
    if (frequency != RATE || format != AUDIO_S16SYS || channels_ < 1) {
        error_ = "mixer opened at " + std::to_string(frequency) + " Hz, format " + std::to_string(format);
        return;
    }
    ready_ = true;
}

// Closes in the reverse order of opening: device, decoders, then SDL's audio subsystem.
SoundProbe::~SoundProbe() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<int16_t> SoundProbe::decode(const std::string& path) const {
    std::vector<int16_t> mono;
    if (!ready_) return mono;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) return mono;
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    // alen counts bytes, so 400 bytes of stereo make 400 / 2 / 2 = 100 frames.
    const size_t frames = chunk->alen / sizeof(int16_t) / size_t(channels_);
    mono.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        // Summed as int, because two loud channels together can exceed the int16_t range.
        int sum = 0;
        for (int c = 0; c < channels_; ++c) sum += samples[i * size_t(channels_) + size_t(c)];
        mono[i] = int16_t(sum / channels_);
    }
    // samples points into the chunk's buffer, so the chunk is freed after the last read.
    Mix_FreeChunk(chunk);
    return mono;
}

int SoundProbe::peak(const std::vector<int16_t>& samples) {
    return edgeLevel(samples, samples.size(), false);
}

int SoundProbe::edgeLevel(const std::vector<int16_t>& samples, size_t count, bool atEnd) {
    count = std::min(count, samples.size());
    int loudest = 0;
    // With 100 samples, a count of 88 at the end begins at index 12. The clamp above keeps this
    // subtraction from wrapping below zero.
    const size_t begin = atEnd ? samples.size() - count : 0;
    // Widened to int first, so -32768 measures as 32768. An empty list gives 0.
    for (size_t i = begin; i < begin + count; ++i) loudest = std::max(loudest, std::abs(int(samples[i])));
    return loudest;
}

double SoundProbe::seamRatio(const std::vector<int16_t>& samples) {
    if (samples.size() < 2) return 0;
    std::vector<int> steps(samples.size() - 1);
    for (size_t i = 0; i + 1 < samples.size(); ++i) steps[i] = std::abs(int(samples[i + 1]) - int(samples[i]));
    // One second at 44100 Hz has 44099 steps, which puts the index at 43658. Rounding down keeps
    // it inside the list.
    const size_t at = steps.size() * 99 / 100;
    // Puts the value of that rank in its place without sorting the rest.
    std::nth_element(steps.begin(), steps.begin() + long(at), steps.end());
    // At least 1, so a silent or constant track does not divide by zero.
    const double typical = std::max(1, steps[at]);
    return std::abs(int(samples.front()) - int(samples.back())) / typical;
}

} // namespace kt_game_skyrift::testing
