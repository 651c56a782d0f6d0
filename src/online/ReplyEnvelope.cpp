// Reading the common members of a server reply.
#include "online/ReplyEnvelope.h"

#include "data/JsonFields.h"
#include "engine/base/Log.h"

namespace kt_game_skyrift {

namespace {

// A missing or null "error" counts as 0, success. 2 comes back as 2, while the text "5" or
// 3000000000, too large for an int, is logged and gives UNREADABLE_ERROR.
int readError(const Json::Value& root) {
    const Json::Value& error = JsonFields::member(root, "error");
    if (error.isNull()) return 0;
    if (error.isInt()) return error.asInt();
    e2d::logTagged("online", "reply: \"error\" is not a 32-bit integer; the call is taken as failed");
    return ReplyEnvelope::UNREADABLE_ERROR;
}

} // namespace

ReplyEnvelope ReplyEnvelope::parse(const std::string& body) {
    ReplyEnvelope reply;
    Json::Value root;
    std::string problem;
    // This early return leaves error at its default 0, so error alone can't tell success from an
    // unreadable body: isJson has to be checked first.
    if (!JsonFields::parseText(body, root, problem) || !root.isObject()) return reply;
    reply.isJson = true;
    reply.error = readError(root);
    reply.message = JsonFields::stringField(root, "message");
    reply.data = JsonFields::member(root, "data");
    reply.serverTime = JsonFields::intField(root, "server_time");
    return reply;
}

bool ReplyEnvelope::succeededWithResult() const {
    return error == 0 && ReplyFields::boolField(data, "result", false);
}

// 1 and 0.5 read as true and 0 as false, but the text "true" is neither boolean nor numeric and
// gives the default.
bool ReplyFields::boolField(const Json::Value& object, const char* key, bool defaultValue) {
    const Json::Value& value = JsonFields::member(object, key);
    if (value.isBool()) return value.asBool();
    if (value.isNumeric()) return value.asDouble() != 0.0;
    return defaultValue;
}

} // namespace kt_game_skyrift
