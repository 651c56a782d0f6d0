// Star: swaps between the two star frames.
#include "game/Star.h"

#include "data/AppConst.h"

namespace kt_game_skyrift {

Star* Star::create() {
    return e2d::createWithInit<Star>();
}

bool Star::init() {
    if (!e2d::Sprite::init()) {
        return false;
    }
    setState(0);
    return true;
}

void Star::setState(int earned) {
    setSpriteFrame(earned != 0 ? AppConst::POPUP_RESULT_STAR_YELLOW : AppConst::POPUP_RESULT_STAR_GRAY);
}

} // namespace kt_game_skyrift
