// The desktop's stand-in for the Java side, against a loopback identity
// service: logins come back with the service's token as the phone's SDKs
// would answer, shares land in the writable folder.
#include "platform/desktop/DesktopNativeBridge.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "data/DeploymentSettings.h"
#include "online/BridgeTestSupport.h"
#include "online/FBNDKHelper.h"
#include "online/GplusLoginManager.h"
#include "support/LoopbackHttpServer.h"

namespace {

using bridge_test::drainUntil;
using bridge_test::LogCapture;
using e2d::Value;
using e2d::ValueMap;
using e2d::test::LoopbackHttpServer;
using kt_game_skyrift::DeploymentSettings;
using kt_game_skyrift::FBNDKHelper;
using kt_game_skyrift::GplusLoginManager;

// Sends requests through the Facebook helper and the Google+ manager to the desktop bridge, and
// checks the answers that come back, the files written and the lines logged. Logins go on to a
// loopback identity server whose reply a test can change through identityReply or bypass with
// useIdentity. Answers arrive later, so each test drains the main queue until its callback has run
// before it checks anything. Shares need no identity reply and work on files in the scratch
// folder.
class DesktopNativeBridgeTest : public testing::Test {
protected:
    void SetUp() override { useIdentity(identity.url("/identity/")); }
    void TearDown() override { DeploymentSettings::install({}); }
    // Replaces the settings as a whole, so a test can call it again halfway to point later logins
    // elsewhere. The player's name holds a space so that the request body shows how it is encoded.
    static void useIdentity(const std::string& url) {
        DeploymentSettings settings;
        settings.identityUrl = url;
        settings.desktopPlayer = "ada lovelace";
        settings.facebookPageUrl = "http://page.example/skyrift";
        DeploymentSettings::install(settings);
    }
    // A file that cannot be opened reads as an empty string, so comparing with the expected bytes
    // also fails when the copy was never written.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Calls the given FBNDKHelper method and waits for its callback. If none comes, the failure is
    // recorded without ending the test and an empty optional is returned, which is why callers
    // assert on the result before they look inside it.
    std::optional<Value> facebookAnswer(void (FBNDKHelper::*request)(const FBNDKHelper::Callback&, e2d::Node*,
                                                                     ValueMap),
                                        ValueMap params) {
        std::optional<Value> answer;
        (FBNDKHelper::getInstance()->*request)([&](e2d::Node*, const Value& value) { answer = value; },
                                               nullptr, std::move(params));
        if (!drainUntil([&] { return answer.has_value(); })) ADD_FAILURE() << "no answer";
        return answer;
    }

    // The order of these members matters: the server's handler reads identityReply, so the string
    // is built before the server and destroyed after it, and the scratch folder outlives both.
    bridge_test::ScratchWritableFolder scratch;
    std::string identityReply = R"({"error":0,"access_token":"t0ken-42","expires_in":120})";
    LoopbackHttpServer identity{[this](const LoopbackHttpServer::Request& request) {
        // Anything but a POST to /identity/token gets a 404, so a login that succeeds also proves
        // the method and the path, with "token" added to the configured address.
        if (request.method != "POST" || request.path != "/identity/token")
            return LoopbackHttpServer::Reply{404, "text/plain", "not found"};
        return LoopbackHttpServer::Reply{200, "application/json", identityReply};
    }};
};

TEST_F(DesktopNativeBridgeTest, FacebookLoginAnswersWithTheIdentityServicesToken) {
    LogCapture log;
    auto answer = facebookAnswer(&FBNDKHelper::login, {{"permissions", Value("publish_actions")}});
    ASSERT_TRUE(answer);
    // The whole map is compared, so the service's expires_in must not be passed on to the caller.
    EXPECT_EQ(*answer, Value(ValueMap{{"success", Value(true)}, {"access_token", Value("t0ken-42")}}));
    ASSERT_EQ(identity.requests().size(), 1u);
    EXPECT_EQ(identity.requests()[0].body, "platform=facebook&player=ada%20lovelace");
    // The token is a credential and must stay out of the log; looking for its first letters also
    // catches a shortened form.
    log.expectNoLineHolding("t0ken");
}

TEST_F(DesktopNativeBridgeTest, GooglePlusLoginAnswersWithTheTokenAsOAuthCode) {
    LogCapture log;
    std::optional<std::pair<int, std::string>> result;
    GplusLoginManager::instance()->loginWithGplus(
        [&](int error, const std::string& code, const std::string&) { result.emplace(error, code); },
        nullptr);
    ASSERT_TRUE(drainUntil([&] { return result.has_value(); }));
    // The Google+ callback has no token field: the service's access_token arrives as the code,
    // with error 0.
    EXPECT_EQ(*result, std::make_pair(0, std::string("t0ken-42")));
    EXPECT_EQ(identity.requests().at(0).body, "platform=google&player=ada%20lovelace");
    log.expectNoLineHolding("t0ken");
}

TEST_F(DesktopNativeBridgeTest, ARefusedOrUnreachableIdentityServiceIsALoginFailure) {
    // The HTTP status stays 200, so the refusal can be told only from the error in the body.
    identityReply = R"({"error":1,"message":"bad platform"})";
    auto refused = facebookAnswer(&FBNDKHelper::login, {});
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->asValueMap().at("success").asBool());

    // A reply that does not parse must still produce an answer. Only a nonzero error is required,
    // which leaves the exact number open.
    identityReply = "this is not json";
    std::optional<int> gplusError;
    GplusLoginManager::instance()->loginWithGplus(
        [&](int error, const std::string&, const std::string&) { gplusError = error; }, nullptr);
    ASSERT_TRUE(drainUntil([&] { return gplusError.has_value(); }));
    EXPECT_NE(*gplusError, 0);

    // Nothing is expected to listen on this loopback port, so the connection itself fails and no
    // reply body exists.
    useIdentity("http://127.0.0.1:1/identity/");
    auto unreachable = facebookAnswer(&FBNDKHelper::login, {});
    ASSERT_TRUE(unreachable);
    EXPECT_FALSE(unreachable->asValueMap().at("success").asBool());
}

TEST_F(DesktopNativeBridgeTest, SharedPicturesAreCopiedIntoTheWritableFolder) {
    const std::string picture = scratch.path() + "screenshot.png";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // upload reads them.
    std::ofstream(picture, std::ios::binary) << "PNG bytes";
    LogCapture log;
    auto uploaded =
        facebookAnswer(&FBNDKHelper::uploadPhoto, {{"url", Value("http://page")}, {"img", Value(picture)}});
    ASSERT_TRUE(uploaded);
    EXPECT_TRUE(uploaded->asValueMap().at("success").asBool());
    // The Facebook and Google+ copies have different names, so the second share does not overwrite
    // the first.
    const std::string facebookCopy = scratch.path() + "shares/facebook_photo.png";
    EXPECT_EQ(readFile(facebookCopy), "PNG bytes");
    EXPECT_TRUE(log.contains("Facebook photo for http://page written to " + facebookCopy));

    std::optional<int> shareError;
    GplusLoginManager::instance()->sharePhoto([&](int error, const std::string&) { shareError = error; },
                                              picture);
    ASSERT_TRUE(drainUntil([&] { return shareError.has_value(); }));
    EXPECT_EQ(*shareError, 0);
    EXPECT_EQ(readFile(scratch.path() + "shares/google_photo.png"), "PNG bytes");

    // The picture was never created, and the request must still be answered, with success false,
    // so that the caller is not left waiting.
    auto missing = facebookAnswer(&FBNDKHelper::uploadPhoto, {{"img", Value(scratch.path() + "none.png")}});
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->asValueMap().at("success").asBool());
}

TEST_F(DesktopNativeBridgeTest, InvitationsAndLinkSharesLogTheirAddress) {
    LogCapture log;
    auto invited = facebookAnswer(&FBNDKHelper::inviteFriend, {{"app_link", Value("http://invite.example/x")},
                                                               {"preview_image_url", Value("http://p.png")}});
    ASSERT_TRUE(invited);
    EXPECT_TRUE(log.contains("Facebook invitation to http://invite.example/x"));

    std::optional<int> shareError;
    GplusLoginManager::instance()->shareLink([&](int error, const std::string&) { shareError = error; },
                                             nullptr);
    ASSERT_TRUE(drainUntil([&] { return shareError.has_value(); }));
    // The call passes no address; the one in the log is the facebookPageUrl that useIdentity
    // installed.
    EXPECT_TRUE(log.contains("Google+ share of the link http://page.example/skyrift"));
}

TEST_F(DesktopNativeBridgeTest, UnknownOperationsAndMessagesWithoutAnAnswerSelectorAreLogged) {
    LogCapture log;
    kt_game_skyrift::DesktopNativeBridge& bridge = kt_game_skyrift::DesktopNativeBridge::getInstance();
    // Messages go straight to the bridge here, each lacking something different: a known
    // operation, an answer selector, or readable JSON. The capture keeps all lines, so each check
    // looks for wording of its own.
    bridge.receiveCppMessage(R"({"calling_method_name":"FB_unknown"})");
    EXPECT_TRUE(log.contains("no desktop operation FB_unknown"));
    bridge.receiveCppMessage(R"({"calling_method_name":"FB_logout"})");
    EXPECT_TRUE(log.contains("named no answer selector"));
    bridge.receiveCppMessage("garbled");
    EXPECT_TRUE(log.contains("without an operation name"));
}

} // namespace
