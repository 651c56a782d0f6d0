// ClickSound: one place that honours the sound setting for button clicks.
#include "ui/ClickSound.h"

#include "data/AppConst.h"
#include "engine/audio/AudioEngine.h"

namespace kt_game_skyrift {

void ClickSound::play() {
    playEffect(AppConst::SOUND_BUTTON_CLICK);
}

void ClickSound::playEffect(const char* file) {
    if (AppConst::hasSound) {
        e2d::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}

} // namespace kt_game_skyrift
