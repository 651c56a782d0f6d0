// The connection against a scripted loopback server: the rules every reply
// handler shares, the listener walk, the server clock and the request bodies.
#include "online/AppConnection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "online/OnlineFixture.h"

namespace kt_game_skyrift::testing {
namespace {

using test::ScriptedServer;

// How each call treats its reply, as the server protocol defines it.
struct CallRule {
    // The tests script the reply under this name and also expect it back as the event name, so one
    // string ties the request to what the listener hears.
    const char* method;
    // A plain function pointer, which only a lambda without captures converts to. Each row
    // therefore fixes its own arguments and carries no state between exchanges.
    void (*send)(AppConnection&);
    // True when an unusable body must arrive as one failure with code -1 and "no reason"; false
    // when the listener must hear nothing at all.
    bool failsOnBadJson;
    // True when the reply's "server_time" replaces the connection's clock, whatever its error;
    // false when the clock must keep the value it had.
    bool setsServerTime;
    // The result code needs data's "result" as well as error 0.
    bool needsResult;
};

// The table-driven tests walk these rows, so a row added here is at once held to the bad body,
// error reply and clock rules, and to the result rule as well if its last flag is true.
const CallRule CALLS[] = {
    {"login_social", [](AppConnection& c) { c.login(TEST_ACCESS_TOKEN, "facebook"); }, true, true, false},
    // A screen waits for the answer to each of these (the loading scene for the user data and the
    // shop, a loading panel for the rest): a reply that is not JSON must reach it as a failure.
    {"rift_getuserinfo", [](AppConnection& c) { c.getUserInfo(); }, true, true, false},
    {"rift_syncData", [](AppConnection& c) { c.syncData(); }, true, true, false},
    {"rift_getshopitem", [](AppConnection& c) { c.getShop(); }, true, true, false},
    {"rift_buyitem", [](AppConnection& c) { c.buyItem(ITEM_TYPE_CRAFT, 2); }, true, true, true},
    {"rift_equipitem", [](AppConnection& c) { c.equipItem(ITEM_TYPE_BULLET, 3); }, true, true, true},
    {"rift_upgradeitem", [](AppConnection& c) { c.upgradeItem(ITEM_TYPE_CRAFT, 1); }, true, true, true},
    {"rift_getdailygift", [](AppConnection& c) { c.getDailygift(); }, true, false, false},
    {"rift_recievedailygift", [](AppConnection& c) { c.receiveDailyGift(); }, true, false, false},
    {"rift_getwheelfortunegift", [](AppConnection& c) { c.getWheelFortuneGifts(); }, false, false, false},
    {"rift_receivewheelfortunegift", [](AppConnection& c) { c.receiveWheelFortuneGift(); }, true, true,
     false},
    {"rift_getnews", [](AppConnection& c) { c.getNews(); }, false, false, false},
    {"rift_sendscore", [](AppConnection& c) { c.sendScore(1, 2, 30); }, true, true, true},
};

class ConnectionTest : public OnlineFixture {
protected:
    // Holds back the scheduler callbacks that target the connection until resumeTarget. Without
    // this, frames run while waiting for a reply could add a tick, and exact comparisons such as 7
    // or 100 would fail now and then.
    void pauseClock() { e2d::Director::getInstance()->getScheduler()->pauseTarget(&connection()); }
};

// Runs 13 calls against 6 bodies, 78 exchanges in all, so both treatments of a bad body are
// checked for every row of the table.
TEST_F(ConnectionTest, BodiesThatAreNotJsonFailEveryAwaitedCallAndSilenceTheBackgroundLists) {
    // An array and a bare number are valid JSON but not objects, so a successful parse is not
    // enough to accept a reply. The thousand open brackets check that deep nesting comes back as
    // an error too.
    const std::string notJson[] = {"<html>502</html>", "", "{\"error\":0", "[1,2,3]", "42", std::string(1000, '[')};
    // A running total over both loops: settle is given the number of requests since the test
    // began, so this must not start again with each call.
    size_t requests = 0;
    for (const CallRule& call : CALLS) {
        for (const std::string& body : notJson) {
            // Emptied before each exchange, so that a size of 1 and index 0 below speak of this
            // reply alone.
            listener_.heard.clear();
            server().script(call.method, body);
            call.send(connection());
            // Waits on the request count rather than on events, because the calls that stay silent
            // deliver no event to wait for.
            ASSERT_TRUE(settle(++requests)) << call.method;
            if (call.failsOnBadJson) {
                ASSERT_EQ(heard().size(), 1u) << call.method << " with " << body;
                EXPECT_TRUE(heard()[0].failed);
                EXPECT_EQ(heard()[0].event, call.method);
                // The trouble lies in the body and not in the HTTP exchange, so the code is -1 and
                // not a status.
                EXPECT_EQ(heard()[0].code, -1);
                EXPECT_EQ(heard()[0].message, "no reason");
            } else {
                EXPECT_TRUE(heard().empty()) << call.method << " with " << body;
            }
        }
    }
}

// The reply pairs error 3 with data that would look like a success: a true result, an item, gold
// and a session. A handler that applied data before looking at the error would show up in the
// profile checks at the end.
TEST_F(ConnectionTest, ErrorRepliesChangeNothingAndCarryTheServersErrorOrOne) {
    UserInfo& user = *UserInfo::getInstance();
    // A value found nowhere in the reply, which offers 5 and 999, so gold taken from either place
    // is noticed.
    user.gold = 77;
    for (const CallRule& call : CALLS) {
        const HeardEvent* got =
            exchange(call.method,
                     R"({"error":3,"message":"busy","server_time":100,"data":{"result":true,)"
                     R"("item":{"itemType":1,"itemId":9,"gold":5},"gold":999,"session":"other"}})",
                     call.send);
        // exchange gives null when no event came, so this has to stop the test before the pointer
        // is used.
        ASSERT_NE(got, nullptr) << call.method;
        // An error inside a readable reply still counts as an answer. Failures are kept for
        // replies that cannot be read, HTTP errors and requests that get no reply.
        EXPECT_FALSE(got->failed);
        EXPECT_EQ(got->event, call.method);
        // The result calls fold every refusal into 1, so rift_buyitem reports 1 for the server's 3
        // although data says "result":true, while rift_getnews passes the 3 on.
        EXPECT_EQ(got->code, call.needsResult ? 1 : 3) << call.method;
        EXPECT_EQ(got->message, "busy");
        EXPECT_TRUE(got->values.empty());
    }
    // Checked once after all the calls have run, since a change made by any one of them would
    // still be visible here.
    EXPECT_EQ(user.gold, 77);
    EXPECT_EQ(user.session, SESSION);
    EXPECT_TRUE(user.ownedCrafts.empty());
}

// Four rows need a result and each meets five data values, 20 exchanges, all with error 0 so that
// "result" alone decides.
TEST_F(ConnectionTest, ResultFlaggedCallsSucceedOnlyWithResultTrue) {
    struct Case {
        const char* data;
        long code;
    };
    // The first body carries both an item and a score, so it serves the three item calls and
    // rift_sendscore alike. Among the others, "yes" is a string and not a boolean, and the last
    // data is no object at all; both must read as no result.
    const Case cases[] = {
        {R"({"result":true,"item":{"itemType":1,"itemId":9,"level":2,"gold":5},"score":{"gold":3}})", 0},
        {R"({"result":false})", 1},
        {R"({})", 1},
        {R"({"result":"yes"})", 1}, {R"("just text")", 1},
    };
    for (const CallRule& call : CALLS) {
        if (!call.needsResult) continue;
        for (const Case& c : cases) {
            // The data is pasted in unquoted, so the second case sends
            // {"error":0,"data":{"result":false}}.
            const HeardEvent* got =
                exchange(call.method, std::string(R"({"error":0,"data":)") + c.data + "}", call.send);
            ASSERT_NE(got, nullptr) << call.method;
            EXPECT_EQ(got->code, c.code) << call.method << " with " << c.data;
        }
    }
}

TEST_F(ConnectionTest, EnvelopeMembersOfTheWrongKindFallBackSafely) {
    struct Case {
        const char* body;
        long code;
        const char* message;
    };
    // An error that is absent or null counts as 0, while one that is present but unreadable
    // becomes 1: "0" is a string and 1e12 does not fit a 32-bit int. A numeric message turns into
    // its text, 12 into "12", and an array turns into an empty one.
    const Case cases[] = {
        {R"({})", 0, ""},
        {R"({"error":0,"message":"fine"})", 0, "fine"},
        // An error that cannot be read is never taken for success.
        {R"({"error":"0"})", 1, ""},
        {R"({"error":1e12})", 1, ""},
        {R"({"error":null,"message":12})", 0, "12"},
        {R"({"error":-4,"message":["x"]})", -4, ""},
    };
    // The news call: its effect needs nothing of data, so the envelope alone decides.
    for (const Case& c : cases) {
        const HeardEvent* got = exchange("rift_getnews", c.body, [](AppConnection& a) { a.getNews(); });
        ASSERT_NE(got, nullptr) << c.body;
        EXPECT_EQ(got->code, c.code) << c.body;
        EXPECT_EQ(got->message, c.message) << c.body;
    }
}

TEST_F(ConnectionTest, TheServerClockFollowsServerTimeWhereTheCallSaysSo) {
    pauseClock();
    for (const CallRule& call : CALLS) {
        // Both outcomes are tried because the time must be taken, or left alone, without regard to
        // the error.
        for (const char* error : {"0", "3"}) {
            // Puts the clock at 7 before each exchange, so a result of 100 can only come from the
            // call under test and not from the row before it. The error 5 does no harm, as the
            // shop call takes the time even then.
            ASSERT_NE(exchange("rift_getshopitem", R"({"error":5,"server_time":7})",
                               [](AppConnection& a) { a.getShop(); }),
                      nullptr);
            ASSERT_EQ(connection().getServerTime(), 7);
            ASSERT_NE(exchange(call.method, std::string(R"({"error":)") + error + R"(,"server_time":100})",
                               call.send),
                      nullptr)
                << call.method;
            // With the clock at 7 and a reply saying 100, rift_buyitem must end at 100, while
            // rift_getnews, whose flag is false, must still show 7.
            EXPECT_EQ(connection().getServerTime(), call.setsServerTime ? 100 : 7)
                << call.method << " with error " << error;
        }
    }
    // A reply without "server_time" sets the clock back to 0.
    ASSERT_NE(exchange("rift_getshopitem", R"({"error":0})", [](AppConnection& a) { a.getShop(); }), nullptr);
    // The last row of the table, rift_sendscore, left the clock at 100, so this 0 is the effect of
    // the missing member and not a leftover.
    EXPECT_EQ(connection().getServerTime(), 0);
}

// The clock is paused while the reply is awaited and resumed afterwards, so only the seconds
// advanced below count: 1000 becomes 1001 after one, 1003 after two more, and 1004 after the
// direct tick.
TEST_F(ConnectionTest, TheServerClockTicksOnceASecondAfterAReply) {
    EXPECT_EQ(connection().getServerTime(), 0);
    pauseClock();
    ASSERT_NE(exchange("rift_getshopitem", R"({"error":0,"server_time":1000})",
                       [](AppConnection& a) { a.getShop(); }),
              nullptr);
    e2d::Director::getInstance()->getScheduler()->resumeTarget(&connection());
    app().advanceSeconds(1.0f);
    EXPECT_EQ(connection().getServerTime(), 1001);
    app().advanceSeconds(2.0f);
    EXPECT_EQ(connection().getServerTime(), 1003);
    // Adding the elapsed time would give 1033 here. The argument must be ignored, so the clock
    // gains a single second.
    connection().updateServerTime(30.0f);
    EXPECT_EQ(connection().getServerTime(), 1004) << "a tick is one second whatever the elapsed time";
}

TEST_F(ConnectionTest, HttpFailuresReachEveryListenerWithTheirCode) {
    // The body alone would read as a success with error 0, so this also shows that the HTTP status
    // is judged before the body.
    server().script("rift_getnews", "{\"error\":0}", 500);
    connection().getNews();
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_TRUE(heard()[0].failed);
    EXPECT_EQ(heard()[0].event, "rift_getnews");
    EXPECT_EQ(heard()[0].code, 500);
    EXPECT_EQ(heard()[0].message, "HTTP 500");

    // Nothing listens on the closed server's port any more.
    DeploymentSettings settings = DeploymentSettings::current();
    const std::string closedUrl = settings.serverUrl;
    settings.serverUrl = "http://127.0.0.1:1/";
    // The connection object stays the same, so the next call has to take its address from the
    // settings in force when it is made.
    DeploymentSettings::install(settings);
    connection().getDailygift();
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_TRUE(heard()[1].failed);
    EXPECT_EQ(heard()[1].event, "rift_getdailygift");
    // No HTTP reply means no status to report, hence -1. The wording of the message is left open
    // below; it just must not be empty.
    EXPECT_EQ(heard()[1].code, -1);
    EXPECT_FALSE(heard()[1].message.empty());
}

// A listener that takes itself off the list the first time it hears anything.
class LeavingListener : public RecordingListener {
public:
    // Records before leaving, so the event still counts. The removal happens inside the
    // connection's walk over its listeners, which is the situation the next test needs.
    void onResponse(const char* event, int error, const char* message, e2d::ValueMap values) override {
        RecordingListener::onResponse(event, error, message, std::move(values));
        AppConnection::getInstance()->removeListener(this);
    }
};

TEST_F(ConnectionTest, EveryListenerHearsEachRegistrationEvenWhenOneLeavesDuringTheWalk) {
    LeavingListener leaving;
    RecordingListener twice;
    RecordingListener last;
    // Registered ahead of the others on purpose: taking out an early entry shifts those behind it,
    // and a walk by plain index over the live list would then skip the next one.
    connection().registeListener(&leaving);
    connection().registeListener(&twice);
    connection().registeListener(&twice);
    connection().registeListener(&last);

    connection().getNews();
    // The count is that of the fixture's own listener, which hears the same news as the ones
    // registered here.
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(leaving.heard.size(), 1u);
    EXPECT_EQ(twice.heard.size(), 2u) << "registered twice, told twice";
    EXPECT_EQ(last.heard.size(), 1u) << "the listener after one that left must still hear";
    EXPECT_FALSE(connection().isListening(&leaving));

    connection().removeListener(&twice);
    EXPECT_FALSE(connection().isListening(&twice)) << "both registrations go";
    // A second round shows who is still on the list: only the last listener may gain an event,
    // going from 1 to 2.
    connection().getNews();
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(leaving.heard.size(), 1u);
    EXPECT_EQ(twice.heard.size(), 2u);
    EXPECT_EQ(last.heard.size(), 2u);
    // The listener is a local object, so its address must come off the list before the function
    // returns. The other two are off already.
    connection().removeListener(&last);
}

// The counterpart of the test before: a walk over a copy of the list would still call a listener
// removed in the meantime, so the walk must also check that each one is still registered when its
// turn comes.
TEST_F(ConnectionTest, AListenerRemovingAnotherStopsOnlyThatOne) {
    RecordingListener victim;
    struct Remover : RecordingListener {
        IConnectionListener* target = nullptr;
        void onFailed(const char* event, long code, const char* message) override {
            RecordingListener::onFailed(event, code, message);
            AppConnection::getInstance()->removeListener(target);
        }
    } remover;
    RecordingListener after;
    remover.target = &victim;
    // The order matters. The one that removes has to be heard before its victim, and the last one
    // shows that the walk goes on past the gap.
    connection().registeListener(&remover);
    connection().registeListener(&victim);
    connection().registeListener(&after);
    // Dispatched directly, with no request behind it, so the walk has finished by the time the
    // counts are read and nothing needs waiting for.
    connection()._dispatchEventFailed("rift_getnews", 404, "HTTP 404");
    EXPECT_EQ(remover.heard.size(), 1u);
    EXPECT_TRUE(victim.heard.empty()) << "removed before its turn";
    EXPECT_EQ(after.heard.size(), 1u);
    connection().removeListener(&remover);
    connection().removeListener(&after);
}

// The signature of this body was computed outside the code under test:
//   printf '%s' 'pre_SECRET1itemId=4&itemType=1&method=rift_buyitem&session=sess-7f3a91suf_SECRET12' | md5sum
TEST_F(ConnectionTest, BuyItemSendsTheSortedSignedBody) {
    connection().buyItem(ITEM_TYPE_CRAFT, 4);
    ASSERT_TRUE(waitForEvents(1));
    ASSERT_EQ(server().bodies().size(), 1u);
    // The pairs go out sorted by key, itemId before itemType because 'I' sorts before 'T'. The
    // signature comes last and is not part of the text it signs; the prefix and suffix enter the
    // hash but are never sent.
    EXPECT_EQ(server().bodies()[0], "itemId=4&itemType=1&method=rift_buyitem&session=sess-7f3a91"
                                    "&signature=e6027858bff8352819996eea3e09371f");
}

TEST_F(ConnectionTest, EachCallSendsItsMethodAndParameters) {
    const std::string session = SESSION;
    struct Case {
        const char* method;
        void (*send)(AppConnection&);
        // Only the pairs listed are compared, so a row may leave some out, as the upgrade row does
        // with its session.
        std::vector<std::pair<const char*, std::string>> params;
    };
    // Item types travel as numbers, 1 for a craft and 2 for a bullet, and ids go out as given, -3
    // included, so judging them is left to the server. The login is expected to send an empty
    // session even though the profile holds one.
    const Case cases[] = {
        {"login_social",
         [](AppConnection& c) { c.login(TEST_ACCESS_TOKEN, "google"); },
         {{"account", "google"}, {"access_token", ACCESS_TOKEN}, {"session", ""}}},
        {"rift_getuserinfo", [](AppConnection& c) { c.getUserInfo(); }, {{"session", session}}},
        {"rift_equipitem",
         [](AppConnection& c) { c.equipItem(ITEM_TYPE_BULLET, 12); },
         {{"itemId", "12"}, {"itemType", "2"}, {"session", session}}},
        {"rift_upgradeitem",
         [](AppConnection& c) { c.upgradeItem(ITEM_TYPE_CRAFT, -3); },
         {{"itemId", "-3"}, {"itemType", "1"}}},
        {"rift_sendscore",
         [](AppConnection& c) { c.sendScore(2, 7, 95); },
         {{"galaxyId", "2"}, {"levelId", "7"}, {"time", "95"}, {"session", session}}},
    };
    // The login hands back the same session, so the calls after it still send it.
    server().script("login_social", std::string(R"({"error":0,"data":{"session":")") + SESSION + "\"}}");
    for (const Case& c : cases) {
        // Taken before the call, so that settle waits for exactly one request more than the server
        // has seen so far.
        const size_t before = server().bodies().size();
        c.send(connection());
        ASSERT_TRUE(settle(before + 1)) << c.method;
        const std::string body = server().bodies().back();
        EXPECT_EQ(ScriptedServer::param(body, "method"), c.method);
        for (const auto& [key, value] : c.params)
            EXPECT_EQ(ScriptedServer::param(body, key), value) << c.method << ": " << key;
        // An MD5 digest in hex has 32 characters. Its exact value is checked in the buy test,
        // where the whole body is known in advance.
        EXPECT_EQ(ScriptedServer::param(body, "signature").size(), 32u);
    }
    // The newest body belongs to rift_sendscore only because that row is the last of the cases; a
    // row added after it would break the checks below.
    const std::string score = server().bodies().back();
    // Text that is not a number becomes 0, which lies decades from the present, so an unreadable
    // send_time fails the comparison too.
    const long sentAt = std::atol(ScriptedServer::param(score, "send_time").c_str());
    EXPECT_LE(std::labs(sentAt - static_cast<long>(std::time(nullptr))), 60L)
        << "send_time is the device time";
}

TEST_F(ConnectionTest, SyncSendsTheGuestProgressWithTheCallsOwnFields) {
    // The gold is written to the store and not to the profile, which shows where the upload takes
    // guest progress from.
    e2d::UserDefault::getInstance().setIntegerForKey("Key_SR_Guest_Gold", 321);
    connection().syncData();
    ASSERT_TRUE(settle(1));
    const std::string body = server().bodies()[0];
    EXPECT_EQ(ScriptedServer::param(body, "method"), "rift_syncData");
    EXPECT_EQ(ScriptedServer::param(body, "session"), SESSION);
    EXPECT_EQ(ScriptedServer::param(body, "gold"), "321");
    // These are checked for presence alone, since the test sets no values for them.
    for (const char* key : {"firstLogin", "craftId", "bulletId", "galaxyId", "galaxyLevels", "scores",
                            "craftLevels", "bulletLevel", "send_time"})
        EXPECT_NE(body.find(std::string(key) + "="), std::string::npos) << key;
}

// The lines list the pairs in their sent order with the token and the session masked, so a log
// still shows which call was made and with which account type.
TEST_F(ConnectionTest, RequestLogLinesLeaveTheCredentialsOut) {
    connection().login(ACCESS_TOKEN, "facebook");
    connection().getShop();
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_TRUE(
        logContains("AppConnection::login: access_token=<hidden>&account=facebook&method=login_social"));
    EXPECT_TRUE(logContains("AppConnection::getShop: method=rift_getshopitem&session=<hidden>&signature="));
}

TEST_F(ConnectionTest, DestroyingTheConnectionStopsTheClockAndForgetsTheListeners) {
    AppConnection::destroyInstance();
    // Has to be asked before connection() is used again, because that brings a new instance into
    // being.
    EXPECT_FALSE(AppConnection::hasInstance());
    AppConnection& fresh = connection();
    EXPECT_EQ(fresh.getServerTime(), 0);
    // The fixture registered its listener with the old object, so finding it here would mean the
    // list had outlived its owner.
    EXPECT_FALSE(fresh.isListening(&listener_));
    EXPECT_TRUE(e2d::Director::getInstance()->getScheduler()->isScheduled(AppConnection::CLOCK_KEY, &fresh));
}

// The wire form stays unescaped, so a token holding '&' or '=' would change
// the pairs the server reads: such a call is not sent and fails as a call does.
TEST_F(ConnectionTest, ACallWhoseValueTheWireCannotCarryIsNotSentAndFails) {
    const size_t sentBefore = server().bodies().size();
    // Sent as it stands, this token would put a second "method" pair into the body.
    connection().login("tok&method=rift_buyitem", "facebook");
    // Here the token is fine and the account holds the '=', so the check must cover each value and
    // not just the first.
    connection().login("tok", "face=book");
    // The failures reach the listener through the same events as a failed request, so a screen
    // waiting on the login is still told.
    ASSERT_TRUE(waitForEvents(2));
    for (const HeardEvent& got : heard()) {
        EXPECT_TRUE(got.failed);
        EXPECT_EQ(got.event, "login_social");
        EXPECT_EQ(got.code, -1);
    }
    EXPECT_EQ(server().bodies().size(), sentBefore) << "nothing reached the server";
    // The log names the key that was refused, which tells the two calls apart.
    EXPECT_TRUE(logContains("login not sent: \"access_token\""));
    EXPECT_TRUE(logContains("login not sent: \"account\""));
}

} // namespace
} // namespace kt_game_skyrift::testing
