// Request parameter strings and their signatures.
#include "online/ServerRequest.h"

#include "online/Md5.h"

namespace kt_game_skyrift::ServerRequest {

namespace {

const char* const HIDDEN = "<hidden>";

// The match is exact and case-sensitive. A new parameter that carries a secret must be added here,
// or loggableParams will write its value out.
bool isCredential(const std::string& key) {
    return key == "session" || key == "access_token";
}

std::string join(const Params& params, bool hideCredentials) {
    std::string text;
    for (const auto& [key, value] : params) {
        // Each pair adds at least '=', so the text is empty only before the first pair. {b: 2, a:
        // 1} gives "a=1&b=2", since the map iterates in key order.
        if (!text.empty()) text += '&';
        text += key;
        text += '=';
        text += hideCredentials && isCredential(key) ? HIDDEN : value;
    }
    return text;
}

} // namespace

namespace {

bool sendable(const std::string& text) {
    // Reading bytes as unsigned keeps UTF-8 bytes of 0x80 and above from turning negative and
    // failing the control character test.
    for (unsigned char c : text) {
        if (c == '&' || c == '=' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

} // namespace

std::string unsendableKey(const Params& params) {
    for (const auto& [key, value] : params) {
        if (!sendable(key) || !sendable(value)) return key;
    }
    return "";
}

std::string paramsString(const Params& params) {
    return join(params, false);
}

std::string loggableParams(const Params& params) {
    return join(params, true);
}

std::string md5Hex(const std::string& text) {
    return Md5::hex(text);
}

std::string signature(const std::string& prefix, const std::string& paramsText, const std::string& suffix) {
    return md5Hex(prefix + paramsText + suffix);
}

std::string body(const Params& params, const std::string& prefix, const std::string& suffix) {
    // The same string is signed and sent, so the digest matches the bytes on the wire. The
    // signature is appended afterwards and is not part of what it signs.
    const std::string text = paramsString(params);
    return text + "&signature=" + signature(prefix, text, suffix);
}

} // namespace kt_game_skyrift::ServerRequest
