// One daily gift as the server describes it.
#pragma once

namespace kt_game_skyrift {

struct GiftInfo {
    int id = 0;
    // The meaning of type and itemId is shared between the server and the gift popup.
    int type = -1;
    int num = 0;
    int itemId = 0;
};

} // namespace kt_game_skyrift
