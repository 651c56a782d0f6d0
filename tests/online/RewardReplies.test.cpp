// Daily gift, wheel of fortune, news and score replies through the connection.
#include "online/RewardReplies.h"

#include <gtest/gtest.h>

#include "engine/io/UserDefault.h"
#include "online/OnlineFixture.h"

namespace kt_game_skyrift::testing {
namespace {

// Sends the reward calls of AppConnection through the fixture's exchange and checks what the
// canned answers leave in Gift, ItemInfo, News and the user store. The reply helper wraps a data
// fragment in a success envelope, while cases that need an error code or another envelope call
// exchange directly. The holders are singletons or static lists, so a second answer within a case
// meets the state left by the first. That is how the cases tell merging from replacing: gifts
// accumulate by id, whereas the news list is rebuilt.
class RewardRepliesTest : public OnlineFixture {
protected:
    // The data text is pasted in unquoted, so it must be valid JSON by itself. Passing {} gives
    // {"error":0,"server_time":0,"data":{}}, and passing null gives a JSON null rather than a
    // string.
    const HeardEvent* reply(const char* method, void (*send)(AppConnection&), const std::string& data,
                            int serverTime = 0) {
        return exchange(
            method, R"({"error":0,"server_time":)" + std::to_string(serverTime) + R"(,"data":)" + data + "}",
            send);
    }
    // These senders are static because reply takes a plain function pointer, which a non-static
    // member function could not convert to.
    static void giftList(AppConnection& c) { c.getDailygift(); }
    static void receiveGift(AppConnection& c) { c.receiveDailyGift(); }
    static void wheelList(AppConnection& c) { c.getWheelFortuneGifts(); }
    static void spin(AppConnection& c) { c.receiveWheelFortuneGift(); }
    static void news(AppConnection& c) { c.getNews(); }
    // The first answer in the won-score case repeats these numbers as galaxyId 1, levelId 3 and
    // time 40.
    static void score(AppConnection& c) { c.sendScore(1, 3, 40); }
};

// Id 1 comes twice in the first answer, with num 50 and then num 9. Two gifts remain and
// findGift(1) gives 50, so the later duplicate is dropped rather than merged.
TEST_F(RewardRepliesTest, TheDailyGiftListKeepsTheFirstGiftOfEachId) {
    Gift& gift = *Gift::getInstance();
    ASSERT_NE(reply("rift_getdailygift", giftList,
                    R"({"numDays":3,"received":false,"last_time":500,"gifts":[{"id":1,"type":0,"num":50},)"
                    R"({"id":2,"type":1,"num":1,"itemId":4},{"id":1,"type":9,"num":9}]})"),
              nullptr);
    EXPECT_EQ(gift.numDays, 3);
    EXPECT_FALSE(gift.received);
    EXPECT_EQ(gift.lastTime, 500);
    ASSERT_EQ(gift.gifts.size(), 2u);
    EXPECT_EQ(gift.findGift(1)->num, 50);
    EXPECT_EQ(gift.findGift(2)->itemId, 4);

    // The gifts of the first answer are still held here. Id 2 is known, so its num stays 1 and 77
    // is ignored; id 5 is new and is added with type -1, as the answer names none. The plain
    // fields behave differently: a missing numDays falls back to 0 instead of keeping 3.
    ASSERT_NE(reply("rift_getdailygift", giftList, R"({"gifts":[{"id":2,"num":77},{"id":5}]})"), nullptr);
    EXPECT_TRUE(gift.received) << "no \"received\": nothing to take";
    EXPECT_EQ(gift.numDays, 0);
    EXPECT_EQ(gift.findGift(2)->num, 1) << "a known id keeps its first gift";
    ASSERT_NE(gift.findGift(5), nullptr);
    EXPECT_EQ(gift.findGift(5)->type, -1);
}

// Unlike the gift list, the received gift is not merged with what was there: whatever an answer
// leaves out falls back to its default.
TEST_F(RewardRepliesTest, TheReceivedGiftReplacesThePreviousOne) {
    Gift& gift = *Gift::getInstance();
    ASSERT_NE(reply("rift_recievedailygift", receiveGift, R"({"id":3,"type":1,"num":2,"itemId":6})"),
              nullptr);
    ASSERT_NE(gift.receivedGift, nullptr);
    EXPECT_EQ(gift.receivedGift->itemId, 6);
    // An empty object still counts as a successful answer. It yields a blank gift with id 0 and
    // type -1, not the gift 3 received before.
    ASSERT_NE(reply("rift_recievedailygift", receiveGift, R"({})"), nullptr);
    EXPECT_EQ(gift.receivedGift->id, 0);
    EXPECT_EQ(gift.receivedGift->type, -1);
    EXPECT_EQ(UserInfo::getInstance()->gold, 0) << "the popup applies the gift, not the reply";
}

// Of three prizes sent, one is stored: id 0 is skipped, and the second entry of id 4 loses to the
// first, so num is 30 and not 99. The server time comes from the envelope, the other two times
// from the data.
TEST_F(RewardRepliesTest, TheWheelListStoresPrizesAndSpinTimes) {
    ASSERT_NE(reply("rift_getwheelfortunegift", wheelList,
                    R"({"next_time":900,"last_time":800,"gifts":[{"id":0,"num":5},{"id":4,"type":1,"num":30,)"
                    R"("itemId":2},{"id":4,"num":99}]})",
                    850),
              nullptr);
    const ItemInfo& wheel = *ItemInfo::getInstance();
    EXPECT_EQ(wheel.nextTime, 900);
    EXPECT_EQ(wheel.lastTime, 800);
    EXPECT_EQ(wheel.serverTime, 850);
    ASSERT_EQ(ItemInfo::list.size(), 1u) << "a prize of id 0 is no prize";
    EXPECT_EQ(ItemInfo::list.at(4).num, 30);
    EXPECT_EQ(ItemInfo::list.at(4).itemId, 2);
}

// The envelope's server_time has two readers, the wheel and the connection, and both must show
// 1001 afterwards.
TEST_F(RewardRepliesTest, ASpinNamesThePrizeAndTheNextFreeSpin) {
    ASSERT_NE(
        reply("rift_receivewheelfortunegift", spin, R"({"gift":4,"last_time":1000,"next_time":87400})", 1001),
        nullptr);
    const ItemInfo& wheel = *ItemInfo::getInstance();
    EXPECT_EQ(wheel.id, 4);
    EXPECT_EQ(wheel.lastTime, 1000);
    EXPECT_EQ(wheel.nextTime, 87400);
    EXPECT_EQ(wheel.serverTime, 1001);
    EXPECT_EQ(connection().getServerTime(), 1001);

    // Sent through exchange because reply fixes the error at 0. The refusal carries a gift 9 on
    // purpose: a handler that read the data despite the error would change the id from 4 to 9.
    exchange("rift_receivewheelfortunegift", R"({"error":2,"server_time":5,"data":{"gift":9}})", spin);
    EXPECT_EQ(wheel.id, 4) << "a refused spin leaves the wheel alone";
}

// The newest time in the list counts, not the last one: 100, 200 and 120 against a stored 150 give
// a mark of 200.
TEST_F(RewardRepliesTest, NewsNewerThanTheStoredTimeRaisesTheMarkOnce) {
    e2d::UserDefault& store = e2d::UserDefault::getInstance();
    // The old mark is seeded in the store, so the comparison has to involve the stored value and
    // not just what is in memory.
    store.setIntegerForKey(News::LAST_NEWS_TIME_KEY, 150);
    ASSERT_NE(
        reply("rift_getnews", news,
              R"({"news":[{"id":1,"message":"Hello","time":100},{"id":2,"message":"Update","time":200},)"
              R"({"id":3,"time":120}]})"),
        nullptr);
    ASSERT_EQ(News::list.size(), 3u);
    EXPECT_EQ(News::list[1].message, "Update");
    EXPECT_EQ(News::list[2].message, "");
    EXPECT_EQ(News::lastTime, 200);
    EXPECT_TRUE(News::isNew);
    EXPECT_EQ(store.getIntegerForKey(News::LAST_NEWS_TIME_KEY), 200);
    // Reading the file itself shows that the mark reached the disk and is not just held by the
    // UserDefault object.
    EXPECT_NE(readFile(storePath()).find("skyrift_last_news_time"), std::string::npos) << "flushed";

    // The flag is lowered by hand so that the next answer has to raise it again to be noticed. Its
    // time of 180 lies above the original 150 but below the raised 200, so it would count as new
    // if the mark had not moved.
    News::isNew = false;
    ASSERT_NE(reply("rift_getnews", news, R"({"news":[{"id":4,"time":180}]})"), nullptr);
    EXPECT_EQ(News::list.size(), 1u);
    EXPECT_EQ(News::lastTime, 200) << "never lowered";
    EXPECT_FALSE(News::isNew) << "nothing newer than what the player was told about";
    EXPECT_EQ(store.getIntegerForKey(News::LAST_NEWS_TIME_KEY), 200);
}

// The answers are an object instead of a list, no news key, and null data. They are delivered as
// successes, yet they supply no time, so the mark of 10 stays and nothing is written to the store.
TEST_F(RewardRepliesTest, NewsThatIsNotAListEmptiesTheListAndNothingElse) {
    News::list.push_back(NewsInfo{1, "old", 10});
    News::lastTime = 10;
    for (const char* data : {R"({"news":{"id":1}})", R"({})", R"(null)"}) {
        ASSERT_NE(reply("rift_getnews", news, data), nullptr) << data;
        EXPECT_TRUE(News::list.empty()) << data;
        EXPECT_EQ(News::lastTime, 10) << data;
        EXPECT_FALSE(News::isNew) << data;
    }
    EXPECT_FALSE(e2d::UserDefault::getInstance().hasKey(News::LAST_NEWS_TIME_KEY));
}

// The answer's "star" becomes "stars" in the event. The whole map is compared, so an extra or
// missing key fails the case as well as a wrong value.
TEST_F(RewardRepliesTest, AWonScoreHandsItsSixValuesToTheListeners) {
    const HeardEvent* got = exchange(
        "rift_sendscore",
        R"({"error":0,"data":{"result":true,"score":{"galaxyId":1,"levelId":3,"time":40,"gold":30,"bonus":4,"star":2}}})",
        score);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->code, 0);
    const e2d::ValueMap expected{{"galaxyId", 1}, {"levelId", 3}, {"time", 40},
                                 {"gold", 30},    {"bonus", 4},   {"stars", 2}};
    EXPECT_EQ(got->values, expected);

    // With just the star given, the other values come from defaults, and these differ: gold
    // becomes 1 while bonus becomes 0.
    got = exchange("rift_sendscore", R"({"error":0,"data":{"result":true,"score":{"star":3}}})", score);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->values.at("gold").asInt(), 1) << "gold defaults to 1";
    EXPECT_EQ(got->values.at("stars").asInt(), 3);
    EXPECT_EQ(got->values.at("bonus").asInt(), 0);
}

// The refused answers carry usable data, so a handler that ignored the error would fill the
// holders. The listeners must still hear of each refusal, with the server's code 1.
TEST_F(RewardRepliesTest, ErrorRepliesLeaveTheRewardHoldersAlone) {
    exchange("rift_getdailygift", R"({"error":1,"data":{"numDays":4,"gifts":[{"id":1}]}})", giftList);
    exchange("rift_getwheelfortunegift", R"({"error":1,"data":{"gifts":[{"id":1}]}})", wheelList);
    exchange("rift_getnews", R"({"error":1,"data":{"news":[{"id":1,"time":5}]}})", news);
    EXPECT_EQ(Gift::getInstance()->numDays, 0);
    EXPECT_TRUE(Gift::getInstance()->gifts.empty());
    EXPECT_TRUE(ItemInfo::list.empty());
    EXPECT_TRUE(News::list.empty());
    ASSERT_EQ(heard().size(), 3u);
    for (const HeardEvent& event : heard())
        EXPECT_EQ(event.code, 1) << event.event;
}

} // namespace
} // namespace kt_game_skyrift::testing
