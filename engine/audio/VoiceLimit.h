// VoiceLimit: how many voices of one sound may sound at once. A sound given a
// limit starts only while fewer of its voices are still playing; the rest are
// dropped, so a burst of the same short effect (many guns firing together)
// stays a few voices instead of one per call. Sounds without a limit are not
// counted. Keeps the highest number of a limited sound's voices seen at once.
//
// Depends on nothing but the standard library; whether a voice still plays is
// the caller's answer (the audio backend's).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace e2d {

class VoiceLimit {
public:
    using IsPlaying = std::function<bool(unsigned id)>;

    // voices <= 0 lifts the limit.
    void set(const std::string& sound, int voices);
    [[nodiscard]] int limitOf(const std::string& sound) const;
    // May another voice of `sound` start now? Voices that have ended are forgotten here.
    [[nodiscard]] bool admit(const std::string& sound, const IsPlaying& playing);
    void started(const std::string& sound, unsigned id);
    // The most voices of `sound` that were playing together.
    [[nodiscard]] int peak(const std::string& sound) const;
    void clearVoices();

private:
    struct Sound {
        int limit = 0;
        int peak = 0;
        std::vector<unsigned> voices;
    };
    std::map<std::string, Sound> sounds_;
};

} // namespace e2d
