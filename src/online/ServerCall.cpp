// The table of server calls.
#include "online/ServerCall.h"

#include "data/UserInfo.h"
#include "online/AccountReplies.h"
#include "online/RewardReplies.h"
#include "online/StoreReplies.h"

namespace kt_game_skyrift::ServerCalls {

namespace {

// The lookup happens when an effect runs, not when the table below is built, so the rows hold only
// constants and function addresses and do not need the profile to exist yet.
UserInfo& user() {
    return *UserInfo::getInstance();
}

// The function to apply is a template argument, not a captured value, because ServerCall::Effect
// is a plain function pointer and cannot hold a capturing lambda. Each instantiation is a separate
// function with the right signature. The empty map means listeners get no values from this call.
template <void (*apply)(const Json::Value&, UserInfo&)> e2d::ValueMap onProfile(const ReplyEnvelope& reply) {
    apply(reply.data, user());
    return {};
}

template <void (*apply)(const Json::Value&)> e2d::ValueMap onData(const ReplyEnvelope& reply) {
    apply(reply.data);
    return {};
}

// Hands the effect the reply's own server time. This does not depend on the row's clock column:
// GET_WHEEL_FORTUNE_GIFTS has false there and its effect still receives reply.serverTime.
template <void (*apply)(const Json::Value&, int)> e2d::ValueMap onWheel(const ReplyEnvelope& reply) {
    apply(reply.data, reply.serverTime);
    return {};
}

// Nothing is read from the reply here, so its row can pair this effect with ReplyShape::anything.
e2d::ValueMap onSync(const ReplyEnvelope&) {
    AccountReplies::applySync(user());
    return {};
}

// The one effect in the table that returns values for listeners. It does not touch the profile.
e2d::ValueMap onScore(const ReplyEnvelope& reply) {
    return RewardReplies::scoreValues(reply.data);
}

} // namespace

// clang-format off
//                                    method                          operation                  tag            badJson  clock  result  reply log
const ServerCall LOGIN =             {"login_social",                 "login",                   "",            true,    true,  false,  nullptr,
                                      onProfile<AccountReplies::applyLogin>, ReplyShape::login};
// Rows are filled by position, in the field order of ServerCall. The three flags stand side by
// side and share a type, so swapping two of them still compiles and silently changes how the reply
// is handled.
const ServerCall GET_USER_INFO =     {"rift_getuserinfo",             "getUserInfo",             "",            true,    true,  false,  nullptr,
                                      onProfile<AccountReplies::applyUserInfo>, ReplyShape::userInfo};
const ServerCall SYNC_DATA =         {"rift_syncData",                "syncData",                "",            true,    true,  false,  nullptr,
                                      onSync, ReplyShape::anything};
// The result column is false, so error 0 and an accepted shape are enough to apply the list. The
// effect takes no UserInfo, hence onData and not onProfile.
const ServerCall GET_SHOP =          {"rift_getshopitem",             "getShop",                 "",            true,    true,  false,  nullptr,
                                      onData<StoreReplies::applyShop>, ReplyShape::shop};
// With the result column true, error 0 alone is not success: a reply with error 0 and "result"
// false gets result code 1, applyBuy is not run and the profile keeps its gold.
const ServerCall BUY_ITEM =          {"rift_buyitem",                 "buyItem",                 "",            true,    true,  true,   nullptr,
                                      onProfile<StoreReplies::applyBuy>, ReplyShape::buy};
const ServerCall EQUIP_ITEM =        {"rift_equipitem",               "equipItem",               "",            true,    true,  true,   nullptr,
                                      onProfile<StoreReplies::applyEquip>, ReplyShape::equip};
const ServerCall UPGRADE_ITEM =      {"rift_upgradeitem",             "upgradeItem",             "",            true,    true,  true,   nullptr,
                                      onProfile<StoreReplies::applyUpgrade>, ReplyShape::upgrade};
const ServerCall GET_DAILY_GIFT =    {"rift_getdailygift",            "getDailygift",            "",            true,    false, false,  "======= AppConnection::getDailygift: %s",
                                      onData<RewardReplies::applyDailyGiftList>, ReplyShape::anything};
const ServerCall RECEIVE_DAILY_GIFT = {"rift_recievedailygift",       "receiveDailyGift",        "",            true,    false, false,  "======= AppConnection::receivetDailygift: %s",
                                      onData<RewardReplies::applyReceiveDailyGift>, ReplyShape::anything};
// The bad JSON column is false, so a body that cannot be parsed reaches no listener; a screen must
// not wait on this call to close a loading panel.
const ServerCall GET_WHEEL_FORTUNE_GIFTS = {"rift_getwheelfortunegift", "getWheelFortuneGifts",  "GetListGift", false,   false, false,  "======= AppConnection::_getWheelFortuneGifts_Response: %s",
                                      onWheel<RewardReplies::applyWheelGiftList>, ReplyShape::anything};
// Unlike the prize list above, this spin reports a body that is not JSON as a failure and also
// moves the server clock. Its tag differs from the list's as well.
const ServerCall RECEIVE_WHEEL_FORTUNE_GIFT = {"rift_receivewheelfortunegift", "receiveWheelFortuneGift", "Receive", true,  true, false, "======= AppConnection::_receiveWheelFortuneGift_Response: %s",
                                      onWheel<RewardReplies::applyWheelSpin>, ReplyShape::anything};
const ServerCall GET_NEWS =          {"rift_getnews",                 "getNews",                 "",            false,   false, false,  "---------- _getNews_Response: %s",
                                      onData<RewardReplies::applyNews>, ReplyShape::anything};
// A score with error 0 but "result" false ends with result code 1, so scoreValues is not run and
// listeners get no score values.
const ServerCall SEND_SCORE =        {"rift_sendscore",               "sendScore",               "",            true,    true,  true,   "---------- sendScore 2: %s",
                                      onScore, ReplyShape::anything};
// clang-format on

const ServerCall* const ALL[13] = {
    &LOGIN,
    &GET_USER_INFO,
    &SYNC_DATA,
    &GET_SHOP,
    &BUY_ITEM,
    &EQUIP_ITEM,
    &UPGRADE_ITEM,
    &GET_DAILY_GIFT,
    &RECEIVE_DAILY_GIFT,
    &GET_WHEEL_FORTUNE_GIFTS,
    &RECEIVE_WHEEL_FORTUNE_GIFT,
    &GET_NEWS,
    &SEND_SCORE,
};

} // namespace kt_game_skyrift::ServerCalls
