// MessageButtonType: which buttons a message box shows.
#pragma once

namespace kt_game_skyrift {

enum MessageButtonType {
    OK = 1,       // one OK button, centred
    OK_NO = 2,    // OK on the left, NO on the right
    RETRY_NO = 3, // Retry on the left, NO on the right
};

} // namespace kt_game_skyrift
