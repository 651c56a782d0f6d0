// ClickSound: the button click every dialog plays, when sound effects are on.
#pragma once

namespace kt_game_skyrift {

class ClickSound {
public:
    ClickSound() = delete;

    // SOUND_BUTTON_CLICK once at pitch 1, pan 0, gain 1, unless sounds are off.
    static void play();
    // Any sound effect once, under the same setting.
    static void playEffect(const char* file);
};

} // namespace kt_game_skyrift
