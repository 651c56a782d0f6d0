// Background music and sound effects. Names are resolved through FileUtils.
// Plays through SDL2_mixer (OGG, MP3, WAV); when no audio device opens, or
// SDL_AUDIODRIVER is "dummy", or useSilentBackend() was called, a silent
// backend takes over and every call stays harmless while the play, pause and
// stop state is still tracked. The backend is chosen on first use.
//
// A name is looked up through the search paths once and the answer (a miss
// too) kept until the search paths change or end() is called, so a sound
// played every frame costs no file-system calls. An effect given a voice
// limit plays at most that many voices at once; further calls are dropped.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/VoiceLimit.h"
#include "engine/io/SearchPathMemo.h"

namespace e2d {

class AudioBackend;

class AudioEngine {
public:
    static AudioEngine& getInstance();
    // Makes the next backend choice (and the current one, if already made) silent;
    // false lets the next choice try the device again.
    static void useSilentBackend(bool silent = true);

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Playing means started, not paused, not stopped and not run to its end.
    bool isBackgroundMusicPlaying();

    // Returns the id of the playing effect, 0 when the file cannot be played.
    // Pitch is applied by resampling (0.5 to 2), pan runs from -1 (left) to 1
    // (right), gain from 0 to 1.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // At most `voices` of this effect at once (0: no limit, the default).
    void setVoiceLimit(const std::string& file, int voices);
    // The most voices of a limited effect that played together since the start.
    [[nodiscard]] int peakVoices(const std::string& file) const;

    // Frees every loaded sound nothing is playing (paused ones stay), and the
    // music other than the current piece; returns how many were freed.
    size_t releaseUnusedSounds();
    size_t getLoadedSoundCount();

    // Stops everything and closes the device; the next call starts afresh.
    void end();
    bool isSilent();

private:
    AudioEngine() = default;
    AudioBackend& backend();
    std::string resolve(const std::string& file);

    enum class MusicState { STOPPED, PLAYING, PAUSED };

    std::unique_ptr<AudioBackend> backend_;
    bool silent_ = false;
    MusicState musicState_ = MusicState::STOPPED;
    unsigned nextEffectId_ = 1;
    VoiceLimit voices_;
    // Name to full path ("" for a miss), until the search paths change.
    SearchPathMemo<std::string> paths_;
};

} // namespace e2d
