// The backend for machines without a sound device (headless runs, CI): it
// accepts every call and plays nothing. It keeps the books a device would: a
// started piece of music counts as running until it is stopped, an effect
// file counts as loaded from its first preload or play until it is unloaded
// or released, and a looping effect plays (and keeps its file loaded) until
// it is stopped; a one-shot effect is over at once.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace e2d {

class SilentAudioBackend : public AudioBackend {
public:
    bool preloadMusic(const std::string& path) override {
        musics_.insert(path);
        return true;
    }
    bool playMusic(const std::string& path, bool) override {
        musics_.insert(path);
        currentMusic_ = path;
        musicRunning_ = true;
        return true;
    }
    void stopMusic() override {
        musicRunning_ = false;
        currentMusic_.clear();
    }
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicRunning() const override { return musicRunning_; }

    bool preloadEffect(const std::string& path) override {
        effects_.insert(path);
        return true;
    }
    void unloadEffect(const std::string& path) override {
        effects_.erase(path);
        std::erase_if(looping_, [&](const auto& entry) { return entry.second == path; });
    }
    bool playEffect(unsigned id, const std::string& path, bool loop, float, float, float) override {
        effects_.insert(path);
        if (loop) looping_[id] = path;
        return true;
    }
    void stopEffect(unsigned id) override { looping_.erase(id); }
    // A one-shot effect is over as soon as it starts; a looping one plays until stopped.
    bool isEffectPlaying(unsigned id) const override { return looping_.count(id) > 0; }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override { looping_.clear(); }

    size_t releaseIdleSounds() override {
        const size_t before = loadedSoundCount();
        std::erase_if(effects_, [&](const std::string& path) {
            for (const auto& entry : looping_)
                if (entry.second == path) return false;
            return true;
        });
        std::erase_if(musics_, [&](const std::string& path) { return path != currentMusic_; });
        return before - loadedSoundCount();
    }
    size_t loadedSoundCount() const override { return effects_.size() + musics_.size(); }

private:
    bool musicRunning_ = false;
    std::string currentMusic_;
    std::set<std::string> musics_;
    std::set<std::string> effects_;
    std::map<unsigned, std::string> looping_;
};

} // namespace e2d
