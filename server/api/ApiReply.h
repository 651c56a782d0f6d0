// What a call answers: the envelope's "error" and "message" and its "data".
// The envelope itself (with "server_time") is written by the endpoint.
#pragma once

#include <string>

#include <json/json.h>

#include "server/api/ErrorCode.h"

namespace skyrift::server {

struct ApiReply {
    int error = OK;
    std::string message;
    Json::Value data{Json::objectValue};
    // When set, the "data" member as finished JSON text (a reply that is the
    // same for everyone, written once), used instead of `data`.
    const std::string* dataText = nullptr;

    static ApiReply success(Json::Value data) { return {OK, "", std::move(data)}; }
    static ApiReply refusal(int error, std::string message) {
        return {error, std::move(message), {Json::objectValue}};
    }
    // A refusal of the four calls whose replies carry "result": it is false.
    static ApiReply failedResult(int error, std::string message) {
        ApiReply reply = refusal(error, std::move(message));
        reply.data["result"] = false;
        return reply;
    }
    static ApiReply storeFailure() {
        return refusal(STORE_FAILURE, "the server could not save this; try again");
    }

    // {"error", "message", "server_time", "data"} as one line of JSON.
    std::string envelope(long long serverTime) const;
};

} // namespace skyrift::server
