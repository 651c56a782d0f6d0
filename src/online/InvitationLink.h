// The address a friend invitation carries: the server's invitation endpoint
// with the inviting player's user id as the "invite_id" query value.
//
// The user id comes from the server's reply, so it is percent-encoded: an id
// holding '&', '#' or '=' must not add parameters to the address or cut it.
#pragma once

#include <string>

namespace kt_game_skyrift::InvitationLink {

// appLink + "?invite_id=" + the encoded user id.
std::string address(const std::string& appLink, const std::string& userId);
// RFC 3986 unreserved characters as they are, every other byte as %XX.
std::string encodeQueryValue(const std::string& text);

} // namespace kt_game_skyrift::InvitationLink
