// Every kind of refusal answers with a non-zero error and leaves the database
// as it was; the same requests, well formed, are accepted and do change it.
#include <gtest/gtest.h>

#include <ctime>

#include "server/ServerFixture.h"
#include "server/api/ErrorCode.h"
#include "server/crypto/Digest.h"

namespace skyrift::test {
namespace {

// The fixture adds nothing to ServerFixture; it gives these value-parameterised tests a suite name
// of their own, which the last line of the file uses to run them on the database backends.
class GameApiRefusals : public ServerFixture {};

// Carries no send_time, and the accepted purchase at the end of the first test shows that a
// purchase needs none. A refusal of this request therefore cannot be put down to its age.
Params buyCraft(const std::string& session) {
    return {{"method", "rift_buyitem"}, {"session", session}, {"itemId", "1"}, {"itemType", "1"}};
}

// The time is a parameter so that one otherwise acceptable upload can be made stale, premature or
// fresh. The values must stay acceptable to the server, because the same upload is expected to
// succeed once the refusals are done.
Params guestUpload(const std::string& session, long sendTime) {
    return {{"method", "rift_syncData"}, {"session", session},   {"send_time", std::to_string(sendTime)},
            {"firstLogin", "0"},         {"gold", "500"},        {"craftId", "1"},
            {"bulletId", "0"},           {"galaxyId", "1"},      {"galaxyLevels", "1:2"},
            {"scores", "1-70,65-1,1"},   {"craftLevels", "1-2"}, {"bulletLevel", ""}};
}

// The signed text as given, however malformed, with a correct signature.
std::string signRaw(const std::string& text) {
    // Hashes prefix, text and suffix in that order, without sorting or checking the text. The two
    // texts must be the ones the server under test uses: otherwise the malformed bodies would be
    // refused for their signature, and the table would still pass without having tested their
    // shape.
    return text + "&signature=" + server::Digest::md5Hex("test_prefix" + text + "test_suffix_");
}

// Works on its own copy and either replaces send_time or adds it, so it serves uploads that
// already have one as well as the score requests below that are written without it.
Params withSendTime(Params params, const std::string& sendTime) {
    params["send_time"] = sendTime;
    return params;
}

// One player sends all the bad requests, and the database is compared once after the last of them.
// A mismatch there says that some request got through, not which one. The accepted requests come
// last because they change the state that the comparison relies on.
TEST_P(GameApiRefusals, RefusedRequestsChangeNothing) {
    GameClient player = loggedIn("refused");
    auto futureServer = startSibling(31L * 24 * 3600); // sessions of today have expired there
    // Read once and used for both the refused and the accepted upload. An hour either way must
    // fall outside the server's tolerance, while the time the test itself takes must stay inside
    // it.
    const long now = static_cast<long>(std::time(nullptr));
    const std::string buy = GameClient::pairs(buyCraft(player.session));
    // Long enough to break the limit on a request body, yet short enough to pass the HTTP layer,
    // so the refusal still comes back as a JSON reply with an error and a message.
    const std::string pad(5000, 'p');

    struct Case {
        const char* what;
        std::string body;
        // Defaults to false, so only the expired-session row has to mention it.
        bool onFutureServer = false;
    };
    // Each numeric overflow is chosen to look harmless if cut to 32 bits: 4294967297 is 2^32 + 1
    // and would become item or level 1, 4294967356 would become a time of 60, and -2147483649
    // would wrap to 2147483647. The server has to refuse the number itself rather than narrow it
    // first.
    const std::vector<Case> cases = {
        {"bad signature", buy + "&signature=" + std::string(32, '0')},
        {"signed with other texts",
         GameClient(0, "other_prefx", "other_suffix").signedBody(buyCraft(player.session))},
        {"stale send_time", player.signedBody(guestUpload(player.session, now - 3600))},
        {"future send_time", player.signedBody(guestUpload(player.session, now + 3600))},
        {"unknown session", player.signedBody(buyCraft("no-such-session"))},
        {"expired session", player.signedBody(buyCraft(player.session)), true},
        {"unknown method", player.signedBody({{"method", "rift_givegold"}, {"session", player.session}})},
        {"missing method",
         player.signedBody({{"itemId", "1"}, {"itemType", "1"}, {"session", player.session}})},
        {"missing itemId",
         player.signedBody({{"method", "rift_buyitem"}, {"session", player.session}, {"itemType", "1"}})},
        {"missing session",
         player.signedBody({{"method", "rift_buyitem"}, {"itemId", "1"}, {"itemType", "1"}})},
        {"non-numeric itemId",
         player.signedBody(
             {{"method", "rift_buyitem"}, {"session", player.session}, {"itemId", "1x"}, {"itemType", "1"}})},
        {"non-numeric send_time", player.signedBody(withSendTime(guestUpload(player.session, now), "12ab"))},
        {"oversized body", player.signedBody({{"method", "rift_buyitem"},
                                              {"pad", pad},
                                              {"session", player.session},
                                              {"itemId", "1"},
                                              {"itemType", "1"}})},
        {"extra '&'", signRaw("itemId=1&&itemType=1&method=rift_buyitem&session=" + player.session)},
        {"extra '='", signRaw("itemId=1=1&itemType=1&method=rift_buyitem&session=" + player.session)},
        {"keys out of order", signRaw("method=rift_buyitem&itemId=1&itemType=1&session=" + player.session)},
        {"itemId past int", player.signedBody({{"method", "rift_buyitem"},
                                               {"session", player.session},
                                               {"itemId", "4294967297"},
                                               {"itemType", "1"}})},
        {"itemType past int", player.signedBody({{"method", "rift_buyitem"},
                                                 {"session", player.session},
                                                 {"itemId", "1"},
                                                 {"itemType", "-2147483649"}})},
        {"levelId past int", player.signedBody(withSendTime({{"method", "rift_sendscore"},
                                                             {"session", player.session},
                                                             {"galaxyId", "1"},
                                                             {"levelId", "4294967297"},
                                                             {"time", "200"}},
                                                            std::to_string(now)))},
        {"time past int", player.signedBody(withSendTime({{"method", "rift_sendscore"},
                                                          {"session", player.session},
                                                          {"galaxyId", "1"},
                                                          {"levelId", "1"},
                                                          {"time", "4294967356"}},
                                                         std::to_string(now)))},
        {"send_time past int", player.signedBody(withSendTime(guestUpload(player.session, now), "4294967296"))},
    };
    // Taken after the login and after the second server has started, so that whatever those write
    // is already part of the baseline. An empty snapshot would equal another empty one and prove
    // nothing, hence the assertion.
    const std::string before = snapshot();
    ASSERT_FALSE(before.empty());
    for (const Case& c : cases) {
        // The body was already signed with the player's session, so switching servers only changes
        // the port, and with it the clock that judges the session.
        GameClient target = c.onFutureServer ? GameClient(futureServer->port()) : player;
        Json::Value reply = target.post(c.body);
        // Accepts whichever positive code comes back; the table fixes that a request is refused,
        // not the reason given.
        EXPECT_GT(errorOf(reply), 0) << c.what << ": " << reply.toStyledString();
        EXPECT_FALSE(reply["message"].asString().empty()) << c.what;
    }
    // Far beyond the limit the HTTP layer itself refuses the body.
    int status = 0;
    // The reply body is ignored here, since only the HTTP status, 413 for a payload that is too
    // large, tells which layer refused.
    player.post(player.signedBody({{"method", "rift_buyitem"},
                                   {"pad", std::string(100000, 'p')},
                                   {"session", player.session},
                                   {"itemId", "1"},
                                   {"itemType", "1"}}),
                &status);
    EXPECT_EQ(status, 413);
    EXPECT_EQ(snapshot(), before) << "a refused request changed the database";

    // The same requests, well formed, go through.
    Json::Value bought = player.call(buyCraft(player.session));
    EXPECT_EQ(errorOf(bought), 0) << bought.toStyledString();
    // Becomes the new baseline, so the upload has to show a change of its own and cannot pass on
    // the strength of the purchase.
    const std::string afterBuying = snapshot();
    EXPECT_NE(afterBuying, before);
    Json::Value synced = player.call(guestUpload(player.session, now));
    EXPECT_EQ(errorOf(synced), 0) << synced.toStyledString();
    EXPECT_NE(snapshot(), afterBuying);
}

// Each method, with every parameter it needs and the right values, signed
// with texts other than the server's: all are refused and nothing changes.
TEST_P(GameApiRefusals, EveryMethodRefusesAWrongSignature) {
    GameClient player = loggedIn("forger");
    const std::string now = std::to_string(std::time(nullptr));
    // Names another identity than the player's, so a login let through by mistake would not simply
    // be the player logging in again.
    const std::string token = player.identityToken("google", "forger2");
    // The login must stay first, since calls[0] is sent again at the end. Sessions are left out of
    // most rows because the loop fills them in for everything but the login.
    const std::vector<Params> calls = {
        {{"method", "login_social"}, {"account", "google"}, {"access_token", token}},
        {{"method", "rift_getuserinfo"}},
        withSendTime(guestUpload(player.session, 0), now),
        {{"method", "rift_getshopitem"}},
        buyCraft(player.session),
        {{"method", "rift_equipitem"}, {"itemId", "1"}, {"itemType", "1"}},
        {{"method", "rift_upgradeitem"}, {"itemId", "1"}, {"itemType", "1"}},
        {{"method", "rift_getdailygift"}},
        {{"method", "rift_recievedailygift"}},
        {{"method", "rift_getwheelfortunegift"}},
        {{"method", "rift_receivewheelfortunegift"}},
        {{"method", "rift_getnews"}},
        {{"method", "rift_sendscore"}, {"galaxyId", "1"}, {"levelId", "1"}, {"time", "300"}, {"send_time", now}},
    };
    ASSERT_EQ(calls.size(), 13u);
    // These texts are as long as the server's, 11 and 12 characters, so they differ in content
    // alone.
    const GameClient forger(player.port, "wrong_prefx", "wrong_suffix");
    const std::string before = snapshot();
    // Iterates by copy: the session is added to the copy, and the table keeps the login exactly as
    // written for its final use.
    for (Params params : calls) {
        if (params["method"] != "login_social") params["session"] = player.session;
        const std::string good = player.signedBody(params);
        // A signature of other texts, and the right one with its last digit changed.
        std::string flipped = good;
        // The signature ends the body, so this alters its last hex digit: an 'a' becomes '0' and a
        // '0' becomes '1'. The result is still well-formed lower-case hex and gets as far as the
        // signature comparison instead of failing on its shape.
        flipped.back() = flipped.back() == '0' ? '1' : '0';
        for (const std::string& body : {forger.signedBody(params), flipped}) {
            Json::Value reply = player.post(body);
            // Demands this exact code, so a request refused for some other reason, such as a
            // parameter, does not count.
            EXPECT_EQ(errorOf(reply), server::BAD_SIGNATURE) << params["method"] << ": " << reply.toStyledString();
        }
    }
    EXPECT_EQ(snapshot(), before) << "a request with a wrong signature changed the database";
    // The same login, rightly signed, still works: the token was not used up.
    EXPECT_EQ(errorOf(player.call(calls[0])), 0);
}

SKYRIFT_ON_EVERY_BACKEND(GameApiRefusals);

} // namespace
} // namespace skyrift::test
