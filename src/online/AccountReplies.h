// What the account replies (login, user data, guest upload) write into the
// player profile. Pure over their inputs apart from the profile and the
// store it saves to; the connection calls them only for a reply whose error is 0.
//
// Depends on: jsoncpp, data/ (UserInfo, JsonFields), app/AppConst.
#pragma once

#include <json/json.h>

namespace kt_game_skyrift {

class UserInfo;

namespace AccountReplies {

// Identity and session from the login reply; the profile becomes logged in.
void applyLogin(const Json::Value& data, UserInfo& user);
// Replaces the profile's progress with the account's and saves it.
void applyUserInfo(const Json::Value& data, UserInfo& user);
// The guest's progress becomes the account's, and the guest block is reset.
void applySync(UserInfo& user);

} // namespace AccountReplies

} // namespace kt_game_skyrift
