// IdentityTokenRequest: the token request and the reading of its reply.
#include "platform/desktop/IdentityTokenRequest.h"

#include <json/json.h>

#include <cctype>
#include <memory>

#include "data/JsonText.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"

namespace kt_game_skyrift {

namespace {
// Asks for a login token with a form POST and turns whatever comes back into one callback of the
// form (ok, token, message). A successful response goes through readReply, while a transport
// failure skips it and supplies its own reason. Nothing is kept between requests; the response
// handler carries its own copies of what it needs.
constexpr const char* TAG = "identity";
}

std::string IdentityTokenRequest::formEncode(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would be invalid for isalnum and would give a wrong index
    // into HEX.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // Works byte by byte, high half first: a space (0x20) becomes "%20", and a two-byte
            // UTF-8 letter C3 A9 becomes "%C3%A9".
            out += {'%', HEX[c >> 4], HEX[c & 0xF]};
        }
    }
    return out;
}

bool IdentityTokenRequest::readReply(const std::string& body, std::string& token, std::string& message) {
    Json::Value reply;
    std::string errors;
    // The object check must come before the lookups by name, which jsoncpp does not allow on an
    // array or a plain value.
    if (!JsonText::parse(body, reply, errors) || !reply.isObject()) {
        message = "the identity service's reply is not a JSON object";
        return false;
    }
    const Json::Value& error = reply["error"];
    const Json::Value& accessToken = reply["access_token"];
    // A missing "error" reads as null and counts as failure, as does an empty token. The type is
    // tested before each conversion. On failure `token` is left untouched, so the caller must pass
    // it in empty.
    if (!error.isIntegral() || error.asInt64() != 0 || !accessToken.isString() ||
        accessToken.asString().empty()) {
        const Json::Value& reason = reply["message"];
        message = reason.isString() ? reason.asString() : "the identity service gave no token";
        return false;
    }
    token = accessToken.asString();
    return true;
}

void IdentityTokenRequest::send(const std::string& identityUrl, const std::string& platform,
                                const std::string& player, Callback callback) {
    auto request = std::make_shared<e2d::HttpRequest>();
    // The address must already end in a slash, since none is added.
    request->setUrl(identityUrl + "token");
    request->setRequestType(e2d::HttpRequest::Type::POST);
    request->setHeaders({"Content-Type: application/x-www-form-urlencoded"});
    request->setRequestData("platform=" + formEncode(platform) + "&player=" + formEncode(player));
    // Captured by value, as the caller's strings may be gone when the response arrives.
    request->setResponseCallback([platform, callback](e2d::HttpClient*, e2d::HttpResponse* response) {
        std::string token;
        std::string message;
        bool ok = false;
        if (!response || !response->isSucceed()) {
            message = response ? response->getErrorBuffer() : "no response";
        } else {
            const auto& data = response->getResponseData();
            ok = readReply(std::string(data.begin(), data.end()), token, message);
        }
        if (ok) {
            e2d::logTagged(TAG, "a %s token arrived", platform.c_str());
        } else {
            e2d::logTagged(TAG, "no %s token: %s", platform.c_str(), message.c_str());
        }
        // Reached on success and failure alike, so the callback must not be empty.
        callback(ok, token, message);
    });
    e2d::logTagged(TAG, "asking %stoken for a %s token", identityUrl.c_str(), platform.c_str());
    e2d::HttpClient::getInstance()->send(request);
}

} // namespace kt_game_skyrift
