// Background music and sound effects over a chosen backend.
#include "engine/audio/AudioEngine.h"

#include <cstdlib>
#include <cstring>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace e2d {
namespace {
// Keeps the game's side of music and effects and passes the sounding part to one backend, chosen
// when a call first needs it. Play and preload calls turn the name into a full path, give up if it
// is empty, and only then go through backend(). Calls that stop, free or count test backend_
// directly, so they never open a device just to do nothing. end() drops the backend and resets the
// state, and the next call that needs a backend chooses afresh.
bool forceSilent = false;
} // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::~AudioEngine() = default;

// Passing false closes nothing: a silent backend already in use stays until end().
void AudioEngine::useSilentBackend(bool silent) {
    forceSilent = silent;
    AudioEngine& engine = getInstance();
    if (silent && engine.backend_ && !engine.silent_) engine.end();
}

AudioBackend& AudioEngine::backend() {
    if (backend_) return *backend_;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!forceSilent && !(driver && std::strcmp(driver, "dummy") == 0))
        backend_ = MixerAudioBackend::create();
    // A failed device open ends up here too, so the silent backend is kept until end() and the
    // device is not tried again on each call.
    silent_ = backend_ == nullptr;
    if (silent_) {
        backend_ = std::make_unique<SilentAudioBackend>();
        logTagged("audio", "using the silent backend");
    }
    return *backend_;
}

bool AudioEngine::isSilent() {
    backend();
    return silent_;
}

std::string AudioEngine::resolve(const std::string& file) {
    if (const std::string* known = paths_.find(file)) return *known;
    // A miss is logged by the lookup once, and kept like a hit.
    return paths_.keep(file, FileUtils::getInstance().fullPathForFilename(file));
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    const std::string path = resolve(file);
    if (!path.empty()) backend().preloadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    if (path.empty() || !backend().playMusic(path, loop)) {
        stopBackgroundMusic();
        return;
    }
    musicState_ = MusicState::PLAYING;
}

void AudioEngine::stopBackgroundMusic() {
    if (backend_) backend_->stopMusic();
    musicState_ = MusicState::STOPPED;
}

void AudioEngine::pauseBackgroundMusic() {
    // This check also marks a piece that has run out as STOPPED, so a later resume does nothing.
    if (!isBackgroundMusicPlaying()) return;
    backend().pauseMusic();
    musicState_ = MusicState::PAUSED;
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicState_ != MusicState::PAUSED) return;
    backend().resumeMusic();
    musicState_ = MusicState::PLAYING;
}

bool AudioEngine::isBackgroundMusicPlaying() {
    // The end of a piece is noticed only here, when someone asks; a paused piece is not checked.
    if (musicState_ == MusicState::PLAYING && !backend().isMusicRunning()) musicState_ = MusicState::STOPPED;
    return musicState_ == MusicState::PLAYING;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const std::string path = resolve(file);
    if (path.empty()) return 0;
    AudioBackend& sound = backend();
    if (!voices_.admit(file, [&sound](unsigned id) { return sound.isEffectPlaying(id); })) return 0;
    const unsigned id = nextEffectId_++;
    // 0 means failure to callers, so the counter skips it when it wraps around.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    if (!sound.playEffect(id, path, loop, pitch, pan, gain)) return 0;
    // Recorded only after a successful start: a failed play uses up an id but is not entered as a
    // voice.
    voices_.started(file, id);
    return id;
}

void AudioEngine::setVoiceLimit(const std::string& file, int voices) {
    voices_.set(file, voices);
}

int AudioEngine::peakVoices(const std::string& file) const {
    return voices_.peak(file);
}

void AudioEngine::stopEffect(unsigned id) {
    if (id != 0 && backend_) backend_->stopEffect(id);
}

void AudioEngine::pauseAllEffects() {
    backend().pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    backend().resumeAllEffects();
}
void AudioEngine::stopAllEffects() {
    if (backend_) backend_->stopAllEffects();
    voices_.clearVoices();
}

void AudioEngine::preloadEffect(const std::string& file) {
    const std::string path = resolve(file);
    if (!path.empty()) backend().preloadEffect(path);
}

void AudioEngine::unloadEffect(const std::string& file) {
    // Checked first because resolve() would log a miss for a file that is not there.
    const std::string path = FileUtils::getInstance().isFileExist(file) ? resolve(file) : std::string();
    if (!path.empty() && backend_) backend_->unloadEffect(path);
}

size_t AudioEngine::releaseUnusedSounds() {
    return backend_ ? backend_->releaseIdleSounds() : 0;
}

size_t AudioEngine::getLoadedSoundCount() {
    return backend_ ? backend_->loadedSoundCount() : 0;
}

// nextEffectId_ keeps counting, so an id handed out before end() is not soon given to a new
// effect.
void AudioEngine::end() {
    backend_.reset();
    voices_.clearVoices();
    paths_.clear();
    silent_ = false;
    musicState_ = MusicState::STOPPED;
}

} // namespace e2d
