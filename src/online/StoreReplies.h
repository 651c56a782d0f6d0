// What the store replies (shop list, buy, equip, upgrade) change. The
// connection calls the buy, equip and upgrade effects only for a reply whose
// error is 0 and whose "result" is true; the server's gold total is copied,
// never computed here.
//
// Depends on: jsoncpp, data/ (UserInfo, CraftData, BulletData, JsonFields).
#pragma once

#include <json/json.h>

namespace kt_game_skyrift {

class UserInfo;

namespace StoreReplies {

// The server's list replaces both catalogues; a missing list leaves one empty.
void applyShop(const Json::Value& data);
void applyBuy(const Json::Value& data, UserInfo& user);
void applyEquip(const Json::Value& data, UserInfo& user);
void applyUpgrade(const Json::Value& data, UserInfo& user);

} // namespace StoreReplies

} // namespace kt_game_skyrift
