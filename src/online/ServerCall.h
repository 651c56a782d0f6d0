// The rules that set the server calls apart, one row per call: the method
// name (which is also the event name listeners receive), the request tag,
// how a body that is not JSON is reported, whether the reply moves the
// server clock, how the result code is formed, and the effect of a
// successful reply. The connection's one reply path reads its row.
//
// Depends on: engine/base/Value, online/ReplyEnvelope, online/ReplyShape.
#pragma once

#include "engine/base/Value.h"
#include "online/ReplyEnvelope.h"
#include "online/ReplyShape.h"

namespace kt_game_skyrift {

struct ServerCall {
    using Effect = e2d::ValueMap (*)(const ReplyEnvelope& reply);

    const char* method;
    // The operation's name in the connection's log lines.
    const char* operation;
    // Empty for untagged requests.
    const char* tag;
    // True: a body that is not JSON reaches onFailed(-1, "no reason"), as every
    // call a screen waits on must (else its loading panel stays up for ever);
    // false: such a body is dropped with a log line and nobody hears of it (the
    // news and the wheel's prize list, fetched in the background).
    bool failsOnBadJson;
    bool setsServerTime;
    // True: the result code is 0 only when data's "result" is true as well,
    // and 1 otherwise; false: the result code is the reply's error.
    bool needsResult;
    // printf format (one %s) to log the reply body with; null logs no body.
    const char* replyLog;
    // Applied only when the call succeeded and `usable` accepts the reply;
    // returns the values for listeners.
    Effect effect;
    // A successful reply it refuses is a failed call: nothing is applied.
    ReplyShape::Check usable;
};

namespace ServerCalls {

extern const ServerCall LOGIN;
extern const ServerCall GET_USER_INFO;
extern const ServerCall SYNC_DATA;
extern const ServerCall GET_SHOP;
extern const ServerCall BUY_ITEM;
extern const ServerCall EQUIP_ITEM;
extern const ServerCall UPGRADE_ITEM;
extern const ServerCall GET_DAILY_GIFT;
extern const ServerCall RECEIVE_DAILY_GIFT;
extern const ServerCall GET_WHEEL_FORTUNE_GIFTS;
extern const ServerCall RECEIVE_WHEEL_FORTUNE_GIFT;
extern const ServerCall GET_NEWS;
extern const ServerCall SEND_SCORE;

// Every row, in the order above.
extern const ServerCall* const ALL[13];

} // namespace ServerCalls

} // namespace kt_game_skyrift
