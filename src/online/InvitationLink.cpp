// Building the friend-invitation address.
#include "online/InvitationLink.h"

#include <cctype>

namespace kt_game_skyrift::InvitationLink {

// Builds the address by plain joining: only the user id is encoded, and appLink must not already
// hold a query, since a '?' is added here.
std::string address(const std::string& appLink, const std::string& userId) {
    return appLink + "?invite_id=" + encodeQueryValue(userId);
}

std::string encodeQueryValue(const std::string& text) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // High four bits first: '&' is 0x26, so it becomes %26.
            encoded += HEX[c >> 4];
            encoded += HEX[c & 0x0f];
        }
    }
    return encoded;
}

} // namespace kt_game_skyrift::InvitationLink
