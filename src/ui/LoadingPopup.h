// LoadingPopup: the one "Loading..." panel shown while a server request runs.
//
// A plain allocation that the engine's autorelease pool never sees, so it
// survives being removed from one screen and added to the next; removing it
// from a screen never destroys it.
#pragma once

#include "ui/BasePopup.h"

namespace kt_game_skyrift {

class LoadingPopup : public BasePopup {
public:
    static LoadingPopup* getInstance();
    static void destroyInstance();

protected:
    LoadingPopup() = default;

private:
    bool initPanel();

    static LoadingPopup* instance;
};

} // namespace kt_game_skyrift
