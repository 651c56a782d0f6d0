// IdentityTokenRequest: asks the identity service for a social login token
// for one player, as a phone's social SDK would hand one out.
//
// POST <identity address>token with the form body platform=...&player=...;
// the reply is {"error":0,"access_token":"...","expires_in":120}, or an error
// with a "message". The token is a secret: it goes to the callback and never
// into a log line.
//
// Depends on: the engine's HTTP client, jsoncpp.
#pragma once

#include <functional>
#include <string>

namespace kt_game_skyrift {

class IdentityTokenRequest {
public:
    // (ok, token, message); on failure the token is empty and the message says why.
    using Callback = std::function<void(bool ok, const std::string& token, const std::string& message)>;

    static void send(const std::string& identityUrl, const std::string& platform, const std::string& player,
                     Callback callback);

    // Form-encodes one value (letters, digits and "-._~" stay, the rest is %XX).
    static std::string formEncode(const std::string& text);
    // Reads a reply body; false with the reason in `message` when it carries no token.
    static bool readReply(const std::string& body, std::string& token, std::string& message);
};

} // namespace kt_game_skyrift
