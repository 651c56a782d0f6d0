// The backend for machines without a sound device (headless runs, CI): it
// accepts every call, plays nothing, and a started piece of music counts as
// running until it is stopped.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace e2d {

class SilentAudioBackend : public AudioBackend {
public:
    bool preloadMusic(const std::string&) override { return true; }
    bool playMusic(const std::string&, bool) override {
        musicRunning_ = true;
        return true;
    }
    void stopMusic() override { musicRunning_ = false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicRunning() const override { return musicRunning_; }

    bool preloadEffect(const std::string&) override { return true; }
    void unloadEffect(const std::string&) override {}
    bool playEffect(unsigned, const std::string&, bool, float, float, float) override { return true; }
    void stopEffect(unsigned) override {}
    // Silence takes no time: an effect has ended as soon as it started.
    bool isEffectPlaying(unsigned) const override { return false; }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}

private:
    bool musicRunning_ = false;
};

} // namespace e2d
