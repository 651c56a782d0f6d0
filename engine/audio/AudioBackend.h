// What the audio engine needs from a sound output: music and effects by full
// path. AudioEngine keeps the bookkeeping (ids, play/pause state) so every
// backend behaves the same from the game's side.
#pragma once

#include <cstddef>
#include <string>

namespace e2d {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool preloadMusic(const std::string& path) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // False once a non-looping piece has played to its end.
    virtual bool isMusicRunning() const = 0;

    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    // Whether the effect started under `id` is still sounding.
    virtual bool isEffectPlaying(unsigned id) const = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;

    // Frees the loaded effects no channel is playing or holds paused, and
    // the music other than the current piece; returns how many were freed.
    virtual size_t releaseIdleSounds() = 0;
    // Effects and pieces of music held loaded.
    virtual size_t loadedSoundCount() const = 0;
};

} // namespace e2d
