// ClickSound: one place that honours the sound setting for button clicks.
#include "ui/ClickSound.h"

#include "app/AppConst.h"
#include "engine/audio/AudioEngine.h"

namespace kt_game_skyrift {

void ClickSound::play() {
    if (AppConst::hasSound) {
        e2d::AudioEngine::getInstance().playEffect(AppConst::SOUND_BUTTON_CLICK, false, 1.0f, 0.0f, 1.0f);
    }
}

} // namespace kt_game_skyrift
