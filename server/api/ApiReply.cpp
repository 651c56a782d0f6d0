// What a call answers: the envelope's "error" and "message" and its "data".
#include "server/api/ApiReply.h"

#include "server/rules/JsonRead.h"

namespace skyrift::server {

std::string ApiReply::envelope(long long serverTime) const {
    if (dataText) {
        // The message still goes through the JSON writer, so quotes in it come out escaped.
        Json::Value text(message);
        return "{\"data\":" + *dataText + ",\"error\":" + std::to_string(error) +
               ",\"message\":" + JsonRead::write(text) + ",\"server_time\":" + std::to_string(serverTime) +
               "}";
    }
    Json::Value root(Json::objectValue);
    root["error"] = error;
    root["message"] = message;
    root["server_time"] = static_cast<Json::Int64>(serverTime);
    root["data"] = data;
    return JsonRead::write(root);
}

} // namespace skyrift::server
