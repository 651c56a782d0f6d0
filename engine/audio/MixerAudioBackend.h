// Sound through SDL2_mixer: one chunk per effect file (plus resampled copies
// for pitched playback), music streamed by the mixer, effects on mixer
// channels mapped to the engine's effect ids.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace e2d {

struct MixerLibrary;

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; nullptr (and a log line) when there is none.
    [[nodiscard]] static std::unique_ptr<MixerAudioBackend> create();
    ~MixerAudioBackend() override;

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicRunning() const override;

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    bool isEffectPlaying(unsigned id) const override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    size_t releaseIdleSounds() override;
    size_t loadedSoundCount() const override { return sounds_.size() + musics_.size(); }

private:
    // A chunk that may point into samples we own (resampled copies).
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> samples;
    };

    explicit MixerAudioBackend(const MixerLibrary& mixer) : mix_(mixer) {}
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path, float pitch);
    Mix_Chunk* resampled(const std::string& path, Mix_Chunk* original, int pitchKey);

    const MixerLibrary& mix_;
    std::map<std::string, Mix_Music*> musics_;
    // The piece last started: kept through a release while it plays or waits paused.
    Mix_Music* currentMusic_ = nullptr;
    // Keyed by path and pitch in hundredths; pitch 100 is the file as loaded.
    std::map<std::pair<std::string, int>, std::unique_ptr<Sound>> sounds_;
    std::vector<unsigned> channelOwners_;
    int frameBytes_ = 4;
    int channels_ = 2;
};

} // namespace e2d
