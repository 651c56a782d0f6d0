// What the reward replies (daily gift, wheel of fortune, news) put into
// their holders, and the values a score reply hands to its listeners. The
// connection calls them only for a reply whose error is 0.
//
// Depends on: jsoncpp, engine/base/Value and engine/io/UserDefault,
// data/ (Gift, ItemInfo, JsonFields), online/News.
#pragma once

#include <json/json.h>

#include "engine/base/Value.h"

namespace kt_game_skyrift::RewardReplies {

// Streak, flag and time; gifts of ids not yet known are added.
void applyDailyGiftList(const Json::Value& data);
// The gift just received replaces the previous one.
void applyReceiveDailyGift(const Json::Value& data);
// Spin times and the prizes of ids not yet known (id 0 is no prize).
void applyWheelGiftList(const Json::Value& data, int serverTime);
// The prize the wheel must land on, and the new spin times.
void applyWheelSpin(const Json::Value& data, int serverTime);
// Replaces the list; news newer than the stored time sets the "new" mark.
void applyNews(const Json::Value& data);
// "galaxyId", "levelId", "time", "gold", "bonus" and "stars" of a won
// level's score, as integers.
e2d::ValueMap scoreValues(const Json::Value& data);

} // namespace kt_game_skyrift::RewardReplies
