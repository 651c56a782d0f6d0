// The connection against the project's own game server, started on a
// loopback port with a fresh database: every call, in the chains the game
// runs them in, and what each leaves in the profile and the holders.
#include "online/AppConnection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/JsonFields.h"
#include "engine/io/UserDefault.h"
#include "engine/net/HttpClient.h"
#include "online/OnlineFixture.h"
#include "support/LocalServer.h"

namespace kt_game_skyrift::testing {
namespace {

// Each test has its own fixture object and with it its own server, so the accounts, gold and news
// made in one test are not there in the next.
class LocalServerChains : public OnlineFixture {
protected:
    // The base fixture goes first, since the settings it leaves are the ones copied and changed
    // here. The server has to be running before its address is read.
    void SetUp() override {
        OnlineFixture::SetUp();
        ASSERT_TRUE(gameServer.start()) << gameServer.logText();
        DeploymentSettings settings = DeploymentSettings::current();
        settings.serverUrl = gameServer.baseUrl();
        settings.signaturePrefix = "test_prefix";
        settings.signatureSuffix = "test_suffix_";
        DeploymentSettings::install(settings);
        UserInfo& user = *UserInfo::getInstance();
        // The base fixture leaves a session in the profile. It is cleared so that any session seen
        // later must have come from a real login.
        user.session.clear();
        user.loggedIn = false;
        secrets.push_back(settings.signaturePrefix);
        secrets.push_back(settings.signatureSuffix);
    }

    void TearDown() override {
        // The session is known only after a login, so it joins the list here. This must come
        // before the base TearDown, or the list would lack it for whatever runs there.
        if (!UserInfo::getInstance()->session.empty()) secrets.push_back(UserInfo::getInstance()->session);
        OnlineFixture::TearDown();
    }

    // A single-use token from the server's identity stand-in.
    std::string identityToken(const std::string& player) {
        auto request = std::make_shared<e2d::HttpRequest>();
        request->setUrl(gameServer.identityUrl() + "token");
        request->setRequestType(e2d::HttpRequest::Type::POST);
        request->setRequestData("platform=facebook&player=" + player);
        std::string body;
        bool done = false;
        // The callback runs from the frames pumped below, so the body may be read only once done
        // is true or the loop has given up.
        request->setResponseCallback([&](e2d::HttpClient*, e2d::HttpResponse* response) {
            body.assign(response->getResponseData().begin(), response->getResponseData().end());
            done = true;
        });
        e2d::HttpClient::getInstance()->send(request);
        // Each pump sleeps for at least a millisecond, so the wait lasts six seconds or more
        // before it gives up.
        for (int frame = 0; frame < 6000 && !done; ++frame)
            pump();
        Json::Value reply;
        std::string error;
        // A wait that ran out ends here as well, because the empty body does not parse. The caller
        // sees an empty token and must check for it.
        if (!JsonFields::parseText(body, reply, error)) return "";
        return JsonFields::stringField(reply, "access_token");
    }

    // Sends one call and waits for the event it delivers.
    const HeardEvent* call(void (*send)(AppConnection&)) {
        // Remembers how many events were heard before, so that an earlier one is not taken for the
        // answer. The result is null if none arrives in time, and it points into the listener's
        // list, so it should be read before the next call adds to that list.
        const size_t before = heard().size();
        send(connection());
        if (!waitForEvents(before + 1)) return nullptr;
        return &heard().back();
    }

    // Login, then the user data and the shop, as the menu runs them.
    void logIn(const std::string& player) {
        // A token is good for one login, so each login asks for its own. The assertions here only
        // leave this helper, which is why the tests wrap it in ASSERT_NO_FATAL_FAILURE.
        const std::string token = identityToken(player);
        ASSERT_FALSE(token.empty());
        secrets.push_back(token);
        UserInfo& user = *UserInfo::getInstance();
        user.accessToken = token;
        user.userType = "facebook";
        // call takes a plain function pointer, so its lambda cannot capture the token but may name
        // a static. The value is assigned on a separate line because a static's initializer runs
        // only once, and a second login would otherwise send the first token.
        static std::string pendingToken;
        pendingToken = token;
        const HeardEvent* login = call([](AppConnection& c) { c.login(pendingToken, "facebook"); });
        ASSERT_NE(login, nullptr);
        ASSERT_EQ(login->code, 0) << login->message;
        // The user data and the shop come after the login because both send the session it has
        // just stored.
        ASSERT_EQ(call([](AppConnection& c) { c.getUserInfo(); })->code, 0);
        ASSERT_EQ(call([](AppConnection& c) { c.getShop(); })->code, 0);
    }

    // A guest with this much gold, uploaded into the new account.
    void syncGuestGold(int gold) {
        // The guest's progress goes into the store and not into the profile, as syncData builds
        // its upload from there.
        e2d::UserDefault& store = e2d::UserDefault::getInstance();
        store.setIntegerForKey("Key_SR_Guest_Gold", gold);
        store.setBoolForKey("Key_SR_Guest_First_Login", true);
        const HeardEvent* sync = call([](AppConnection& c) { c.syncData(); });
        ASSERT_NE(sync, nullptr);
        ASSERT_EQ(sync->code, 0) << sync->message;
    }

    void pump() {
        // Gives the server real time to answer. Frames alone could run through the whole wait
        // before a reply had crossed the loopback.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        app().advance(1);
    }

    // A member of the fixture, so the server is still up while TearDown runs and goes away with
    // the fixture object.
    skyrift::test::LocalServer gameServer;
};

TEST_F(LocalServerChains, LoginThenUserDataThenShopThenSync) {
    ASSERT_NO_FATAL_FAILURE(logIn("ann"));
    UserInfo& user = *UserInfo::getInstance();
    EXPECT_TRUE(user.loggedIn);
    EXPECT_FALSE(user.session.empty());
    EXPECT_EQ(user.displayName, "ann");
    EXPECT_EQ(user.avatar, gameServer.identityUrl() + "avatar/facebook/ann.png");
    EXPECT_TRUE(user.firstLogin) << "a new account offers the guest upload";
    // Asserted before the lookup below, since at() throws when galaxy 1 is missing.
    ASSERT_EQ(user.scoreInfos.count(1), 1u);
    EXPECT_EQ(user.scoreInfos.at(1)->currentLevel, 0);
    EXPECT_FALSE(CraftData::list.empty()) << "the server's shop list";
    EXPECT_FALSE(BulletData::list.empty());
    EXPECT_LE(std::labs(connection().getServerTime() - static_cast<long>(std::time(nullptr))), 60L);

    ASSERT_NO_FATAL_FAILURE(syncGuestGold(1234));
    EXPECT_EQ(user.gold, 1234);
    EXPECT_EQ(user.guestGold, UserInfo::NEW_PLAYER_GOLD) << "the guest block starts over";

    // Set to 0 locally so that the 1234 expected next can only have come from the server's reply.
    user.gold = 0;
    ASSERT_EQ(call([](AppConnection& c) { c.getUserInfo(); })->code, 0);
    EXPECT_EQ(user.gold, 1234) << "the server kept the upload";
    // The upload is accepted once for an account, so the same call that worked above must now end
    // in an error.
    EXPECT_NE(call([](AppConnection& c) { c.syncData(); })->code, 0) << "a second upload is refused";
}

TEST_F(LocalServerChains, BuyEquipAndUpgrade) {
    ASSERT_NO_FATAL_FAILURE(logIn("bob"));
    // Well inside what a guest's upload may bring (about one pass of the campaign).
    ASSERT_NO_FATAL_FAILURE(syncGuestGold(5000));
    UserInfo& user = *UserInfo::getInstance();
    // A copy, so the price used below stays the one listed before the purchase. The id check
    // catches a shop list without craft 2.
    const CraftInfo craft = CraftData::getCraftInfo(2);
    ASSERT_EQ(craft.id, 2);

    const HeardEvent* bought = call([](AppConnection& c) { c.buyItem(ITEM_TYPE_CRAFT, 2); });
    ASSERT_NE(bought, nullptr);
    ASSERT_EQ(bought->code, 0) << bought->message;
    // The server does the charging and the client's list supplies the price, so the two must
    // agree: 5000 less the listed price.
    EXPECT_EQ(user.gold, 5000 - craft.price);
    // Counted rather than merely found, so that a craft entered twice is noticed.
    EXPECT_EQ(std::count(user.ownedCrafts.begin(), user.ownedCrafts.end(), 2), 1);
    EXPECT_EQ(user.craftLevels.at(2), 1);

    ASSERT_EQ(call([](AppConnection& c) { c.equipItem(ITEM_TYPE_CRAFT, 2); })->code, 0);
    EXPECT_EQ(user.craftId, 2);

    // The cost of the upgrade is not worked out here, so the gold is noted first and only has to
    // fall.
    const int goldBeforeUpgrade = user.gold;
    const HeardEvent* upgraded = call([](AppConnection& c) { c.upgradeItem(ITEM_TYPE_CRAFT, 2); });
    ASSERT_EQ(upgraded->code, 0) << upgraded->message;
    EXPECT_EQ(user.craftLevels.at(2), 2);
    EXPECT_LT(user.gold, goldBeforeUpgrade);

    // The server's word on all of it, read back.
    user.ownedCrafts.clear();
    user.craftLevels.clear();
    ASSERT_EQ(call([](AppConnection& c) { c.getUserInfo(); })->code, 0);
    EXPECT_EQ(user.craftId, 2);
    EXPECT_EQ(user.craftLevels.at(2), 2);

    // Nothing in this test buys bullet 4. The refusal arrives as an answer with code 1, and the
    // equipped bullet must stay as it was.
    const HeardEvent* refused = call([](AppConnection& c) { c.equipItem(ITEM_TYPE_BULLET, 4); });
    EXPECT_EQ(refused->code, 1) << "an item not owned cannot be equipped";
    EXPECT_NE(user.bulletId, 4);
}

TEST_F(LocalServerChains, DailyGiftListAndReceive) {
    ASSERT_NO_FATAL_FAILURE(logIn("cat"));
    const HeardEvent* list = call([](AppConnection& c) { c.getDailygift(); });
    ASSERT_EQ(list->code, 0) << list->message;
    Gift& gift = *Gift::getInstance();
    EXPECT_FALSE(gift.gifts.empty());
    // Asserted, as the receiving below would have nothing to take if today's gift were already
    // gone.
    ASSERT_FALSE(gift.received) << "a new account has today's gift to take";

    const HeardEvent* received = call([](AppConnection& c) { c.receiveDailyGift(); });
    ASSERT_EQ(received->code, 0) << received->message;
    ASSERT_NE(gift.receivedGift, nullptr);
    // The received gift is looked up by its id in the list loaded earlier; null would mean a gift
    // that was never offered.
    EXPECT_NE(gift.findGift(gift.receivedGift->id), nullptr) << "the gift taken is one of the list";

    // The list is loaded again so that the flag reflects the server's record of the gift.
    ASSERT_EQ(call([](AppConnection& c) { c.getDailygift(); })->code, 0);
    EXPECT_TRUE(gift.received);
    EXPECT_NE(call([](AppConnection& c) { c.receiveDailyGift(); })->code, 0) << "only once a day";
}

TEST_F(LocalServerChains, WheelListAndSpin) {
    ASSERT_NO_FATAL_FAILURE(logIn("dan"));
    ASSERT_EQ(call([](AppConnection& c) { c.getWheelFortuneGifts(); })->code, 0);
    EXPECT_FALSE(ItemInfo::list.empty());
    // A reference to the shared holder, so the values the spin writes show up here without
    // fetching it again.
    const ItemInfo& wheel = *ItemInfo::getInstance();
    EXPECT_GT(wheel.serverTime, 0);
    // A spin is allowed once next time has been reached. After the spin the comparison turns
    // round, with next time lying ahead of the server's, and so the second attempt is refused.
    EXPECT_LE(wheel.nextTime, wheel.serverTime) << "a new account may spin";

    const HeardEvent* spin = call([](AppConnection& c) { c.receiveWheelFortuneGift(); });
    ASSERT_EQ(spin->code, 0) << spin->message;
    EXPECT_EQ(ItemInfo::list.count(wheel.id), 1u) << "the wheel lands on a listed prize";
    EXPECT_GT(wheel.nextTime, wheel.serverTime);
    EXPECT_EQ(connection().getServerTime(), wheel.serverTime);
    EXPECT_NE(call([](AppConnection& c) { c.receiveWheelFortuneGift(); })->code, 0) << "not before next_time";
}

TEST_F(LocalServerChains, NewsAddedByTheOperatorMarksTheMap) {
    ASSERT_NO_FATAL_FAILURE(logIn("eve"));
    ASSERT_EQ(call([](AppConnection& c) { c.getNews(); })->code, 0);
    // The list has to be empty first, so that the single entry found later is the one added by the
    // command.
    EXPECT_TRUE(News::list.empty());
    // Runs the server's own program against the database the running server uses, quoted because
    // the shell parses the line. The next getNews must find the entry without a restart.
    const std::string command = std::string(SKYRIFT_SERVER_BINARY) + " --db '" + gameServer.databaseUrl() +
                                "' news add 'Double gold weekend' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    ASSERT_EQ(call([](AppConnection& c) { c.getNews(); })->code, 0);
    ASSERT_EQ(News::list.size(), 1u);
    EXPECT_EQ(News::list[0].message, "Double gold weekend");
    EXPECT_TRUE(News::isNew);
    // The entry's time is also written to the store, where it outlasts the list held in memory.
    EXPECT_EQ(e2d::UserDefault::getInstance().getIntegerForKey(News::LAST_NEWS_TIME_KEY), News::list[0].time);
}

TEST_F(LocalServerChains, AWonLevelsScore) {
    ASSERT_NO_FATAL_FAILURE(logIn("fay"));
    // The server judges the time against what the equipped craft and bullets could do.
    ASSERT_NO_FATAL_FAILURE(syncGuestGold(5000));
    // Buying has to come before equipping, since an item not owned is refused. The 5000 gold must
    // cover both purchases.
    ASSERT_EQ(call([](AppConnection& c) { c.buyItem(ITEM_TYPE_CRAFT, 1); })->code, 0);
    ASSERT_EQ(call([](AppConnection& c) { c.buyItem(ITEM_TYPE_BULLET, 1); })->code, 0);
    ASSERT_EQ(call([](AppConnection& c) { c.equipItem(ITEM_TYPE_CRAFT, 1); })->code, 0);
    ASSERT_EQ(call([](AppConnection& c) { c.equipItem(ITEM_TYPE_BULLET, 1); })->code, 0);
    const HeardEvent* score = call([](AppConnection& c) { c.sendScore(1, 1, 150); });
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->code, 0) << score->message;
    // A copy, because operator[] on a map may insert and so cannot be used through the const
    // event.
    e2d::ValueMap values = score->values;
    EXPECT_EQ(values["galaxyId"].asInt(), 1);
    EXPECT_EQ(values["levelId"].asInt(), 1);
    EXPECT_EQ(values["time"].asInt(), 150);
    EXPECT_GT(values["gold"].asInt(), 0);
    EXPECT_GE(values["stars"].asInt(), 0);
    EXPECT_LE(values["stars"].asInt(), 3);

    // Level 1 has just been won, which does not open level 9. The refusal is an answer with code 1
    // and carries no values for a result screen to show.
    const HeardEvent* locked = call([](AppConnection& c) { c.sendScore(1, 9, 150); });
    EXPECT_EQ(locked->code, 1) << "a level not yet unlocked scores nothing";
    EXPECT_TRUE(locked->values.empty());
}

} // namespace
} // namespace kt_game_skyrift::testing
