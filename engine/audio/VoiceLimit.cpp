// Voice counting for limited sounds.
#include "engine/audio/VoiceLimit.h"

#include <algorithm>

namespace e2d {

// Keeps a list of voice ids for each limited sound and compares its length with the limit. admit()
// only answers; the caller reports the voice it then starts through started(), and a voice that is
// not reported does not count.
void VoiceLimit::set(const std::string& sound, int voices) {
    if (voices <= 0) {
        sounds_.erase(sound);
        return;
    }
    // A sound that already has an entry keeps its voices and peak.
    sounds_[sound].limit = voices;
}

int VoiceLimit::limitOf(const std::string& sound) const {
    const auto found = sounds_.find(sound);
    return found == sounds_.end() ? 0 : found->second.limit;
}

bool VoiceLimit::admit(const std::string& sound, const IsPlaying& playing) {
    const auto found = sounds_.find(sound);
    if (found == sounds_.end()) return true;
    std::vector<unsigned>& voices = found->second.voices;
    // Ended voices go first, or they would use up the limit: with limit 3 and ids 4, 5, 6 of which
    // 5 has ended, two remain and another may start.
    voices.erase(std::remove_if(voices.begin(), voices.end(), [&](unsigned id) { return !playing(id); }),
                 voices.end());
    return static_cast<int>(voices.size()) < found->second.limit;
}

void VoiceLimit::started(const std::string& sound, unsigned id) {
    const auto found = sounds_.find(sound);
    if (found == sounds_.end()) return;
    found->second.voices.push_back(id);
    found->second.peak = std::max(found->second.peak, static_cast<int>(found->second.voices.size()));
}

int VoiceLimit::peak(const std::string& sound) const {
    const auto found = sounds_.find(sound);
    return found == sounds_.end() ? 0 : found->second.peak;
}

void VoiceLimit::clearVoices() {
    // Limits and peaks stay.
    for (auto& [name, sound] : sounds_)
        sound.voices.clear();
}

} // namespace e2d
