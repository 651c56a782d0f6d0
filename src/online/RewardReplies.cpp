// Filling the reward holders from the server's replies.
#include "online/RewardReplies.h"

#include "data/Gift.h"
#include "data/ItemInfo.h"
#include "data/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
#include "online/News.h"
#include "online/ReplyEnvelope.h"

namespace kt_game_skyrift::RewardReplies {

namespace {

using JsonFields::intField;
using JsonFields::member;

GiftInfo giftFrom(const Json::Value& entry) {
    GiftInfo gift;
    gift.id = intField(entry, "id", 0);
    // A missing type becomes -1 here, while prizeFrom falls back to 0.
    gift.type = intField(entry, "type", -1);
    gift.num = intField(entry, "num", 0);
    gift.itemId = intField(entry, "itemId", 0);
    return gift;
}

ItemInfo prizeFrom(const Json::Value& entry) {
    ItemInfo prize;
    prize.id = intField(entry, "id", 0);
    prize.itemId = intField(entry, "itemId", 0);
    prize.type = intField(entry, "type", 0);
    prize.num = intField(entry, "num", 0);
    return prize;
}

NewsInfo newsFrom(const Json::Value& entry) {
    NewsInfo news;
    news.id = intField(entry, "id", 0);
    news.message = JsonFields::stringField(entry, "message");
    news.time = intField(entry, "time", 0);
    return news;
}

// Compares strictly: with 100 stored, a newest time of 100 changes nothing, while 150 sets the
// mark and stores 150, so the same reply read again does not set it a second time. The mark is
// only ever raised here, never lowered.
void markNewerNews() {
    e2d::UserDefault& store = e2d::UserDefault::getInstance();
    if (store.getIntegerForKey(News::LAST_NEWS_TIME_KEY, 0) >= News::lastTime) return;
    News::isNew = true;
    store.setIntegerForKey(News::LAST_NEWS_TIME_KEY, News::lastTime);
    // A failed write is only logged; the mark stays set for this run.
    if (!store.flush()) e2d::logTagged("online", "RewardReplies: the newest news time was not written");
}

} // namespace

void applyDailyGiftList(const Json::Value& data) {
    Gift& gift = *Gift::getInstance();
    gift.numDays = intField(data, "numDays", 0);
    // A reply without "received" counts as already received.
    gift.received = ReplyFields::boolField(data, "received", true);
    gift.lastTime = intField(data, "last_time", 0);
    const Json::Value& gifts = member(data, "gifts");
    // The streak, flag and time above are already updated by now; without a "gifts" array only the
    // gifts stay as they were.
    if (!gifts.isArray()) return;
    for (const Json::Value& entry : gifts)
        gift.addGift(giftFrom(entry));
}

// Here data itself is the gift entry, not an object with a "gifts" array.
void applyReceiveDailyGift(const Json::Value& data) {
    Gift::getInstance()->setReceivedGift(giftFrom(data));
}

// The spin times go into the shared ItemInfo instance, while the prizes are separate objects
// handed to the static addItem.
void applyWheelGiftList(const Json::Value& data, int serverTime) {
    ItemInfo& wheel = *ItemInfo::getInstance();
    wheel.nextTime = intField(data, "next_time", 0);
    wheel.lastTime = intField(data, "last_time", 0);
    wheel.serverTime = serverTime;
    const Json::Value& gifts = member(data, "gifts");
    if (!gifts.isArray()) return;
    for (const Json::Value& entry : gifts)
        ItemInfo::addItem(prizeFrom(entry));
}

void applyWheelSpin(const Json::Value& data, int serverTime) {
    ItemInfo& wheel = *ItemInfo::getInstance();
    // The shared instance's own id carries the winning prize; a reply without "gift" leaves 0
    // there.
    wheel.id = intField(data, "gift", 0);
    wheel.lastTime = intField(data, "last_time", 0);
    wheel.nextTime = intField(data, "next_time", 0);
    wheel.serverTime = serverTime;
}

void applyNews(const Json::Value& data) {
    // Cleared before the array check, so a reply without a "news" array empties the list and
    // leaves the newest time and the mark alone.
    News::list.clear();
    const Json::Value& news = member(data, "news");
    if (!news.isArray()) return;
    for (const Json::Value& entry : news) {
        News::list.push_back(newsFrom(entry));
        // A running maximum, so entries may come in any order: from 0, the times 5, 9, 7 end at 9.
        if (News::list.back().time > News::lastTime) News::lastTime = News::list.back().time;
    }
    // Must follow the loop, because it compares the stored time with the maximum found there.
    markNewerNews();
}

// The server's "star" is handed on as "stars". A missing "gold" gives 1, where the other members
// give 0.
e2d::ValueMap scoreValues(const Json::Value& data) {
    const Json::Value& score = member(data, "score");
    return e2d::ValueMap{
        {"galaxyId", intField(score, "galaxyId", 0)}, {"levelId", intField(score, "levelId", 0)},
        {"time", intField(score, "time", 0)},         {"gold", intField(score, "gold", 1)},
        {"bonus", intField(score, "bonus", 0)},       {"stars", intField(score, "star", 0)},
    };
}

} // namespace kt_game_skyrift::RewardReplies
