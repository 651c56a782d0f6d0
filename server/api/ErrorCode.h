// The "error" values of the reply envelope. 0 is success; the client shows its
// own message for any other value, and the reply's "message" says what happened.
#pragma once

namespace skyrift::server {

enum ErrorCode : int {
    OK = 0,
    MALFORMED_REQUEST = 1,
    BAD_SIGNATURE = 2,
    STALE_REQUEST = 3,
    REPLAYED_REQUEST = 4,
    BAD_SESSION = 5,
    UNKNOWN_METHOD = 6,
    MISSING_PARAMETER = 7,
    NOT_A_NUMBER = 8,
    BODY_TOO_LARGE = 9,
    LOGIN_REFUSED = 10,
    STORE_FAILURE = 11,
    NOT_ENOUGH_GOLD = 20,
    ALREADY_OWNED = 21,
    NOT_OWNED = 22,
    TOP_LEVEL = 23,
    UNKNOWN_ITEM = 24,
    GIFT_ALREADY_TAKEN = 30,
    WHEEL_NOT_READY = 31,
    UNKNOWN_LEVEL = 40,
    LEVEL_LOCKED = 41,
    SCORE_TOO_FAST = 42,
    NOTHING_EQUIPPED = 43,
    PLAY_DOES_NOT_FIT = 44,
    SYNC_REFUSED = 50,
};

} // namespace skyrift::server
