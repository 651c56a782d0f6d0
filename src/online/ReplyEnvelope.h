// The envelope every game-server reply shares, read as a pure function.
//
// A reply is a JSON object {"error": int, "message": text, "data": ...,
// "server_time": int}. Every member may be missing and takes its default
// then; a member of the wrong kind is read as missing, except "error": an
// error that is there but is not a number counts as a failed call, so a
// garbled reply is never taken for a success that changes the profile.
//
// Depends on: jsoncpp and the tolerant readers of data/JsonFields.
#pragma once

#include <string>

#include <json/json.h>

namespace kt_game_skyrift {

struct ReplyEnvelope {
    // The error given to a reply whose "error" member cannot be read.
    static constexpr int UNREADABLE_ERROR = 1;

    bool isJson = false;
    int error = 0;
    std::string message;
    // The "data" member; null when absent.
    Json::Value data;
    int serverTime = 0;

    // False for an empty body, invalid JSON or a top level that is not an object.
    static ReplyEnvelope parse(const std::string& body);

    // The call succeeded and data's boolean "result" is true.
    bool succeededWithResult() const;
};

namespace ReplyFields {

// A boolean member: true and false as they are, numbers true when not 0,
// anything else (or a missing member) the default.
bool boolField(const Json::Value& object, const char* key, bool defaultValue);

} // namespace ReplyFields

} // namespace kt_game_skyrift
