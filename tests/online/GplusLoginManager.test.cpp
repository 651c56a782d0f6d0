// Google+ requests and answers over the bridge.
#include "online/GplusLoginManager_Android.h"

#include <gtest/gtest.h>

#include "BridgeTestSupport.h"
#include "data/DeploymentSettings.h"

namespace {

using bridge_test::answerFromOtherSide;
using bridge_test::LogCapture;
using bridge_test::MessageTap;
using bridge_test::selectorsInGroup;
using e2d::Value;
using e2d::ValueMap;
using kt_game_skyrift::GplusLoginManager;
using kt_game_skyrift::GplusLoginManager_Android;

// The error starts at -1, so a callback that never ran can't be taken for an answer with error 0.
struct LoginResult {
    int error = -1;
    std::string token;
    std::string message;
    int calls = 0;
};

// The returned callback writes through a reference, so the result must outlive every answer
// delivered to it. The new count is worked out before the assignment overwrites the struct: with
// calls at 0, the first answer stores 1.
kt_game_skyrift::SocialLoginCallback recordInto(LoginResult& result) {
    return [&result](int error, const std::string& token, const std::string& message) {
        result = {error, token, message, result.calls + 1};
    };
}

TEST(GplusLoginManager, TheLoginAsksForTheOAuthAnswer) {
    MessageTap tap;
    LoginResult result;
    GplusLoginManager::instance()->loginWithGplus(recordInto(result), nullptr);
    ASSERT_EQ(tap.sent.size(), 1u);
    EXPECT_EQ(tap.last().name, "doAuthenticateGplus");
    EXPECT_EQ(tap.last().params, Value(ValueMap{{"callback", Value("onOAuthComplete")}}));
}

TEST(GplusLoginManager, LoginAnswersReachTheCallback) {
    // The rows pin what the callback receives when parts are absent: a missing errorCode gives 0
    // and a missing oauthCode gives empty text. An answer that is not a map gives both, so error 0
    // does not by itself mean that a token came.
    const struct {
        const char* what;
        Value answer;
        int error;
        std::string token;
    } cases[] = {
        {"success", Value(ValueMap{{"errorCode", Value(0)}, {"oauthCode", Value("c0de-1")}}), 0, "c0de-1"},
        {"failure", Value(ValueMap{{"errorCode", Value(12501)}}), 12501, ""},
        {"no oauthCode", Value(ValueMap{{"errorCode", Value(0)}}), 0, ""},
        {"no errorCode", Value(ValueMap{{"oauthCode", Value("c0de-2")}}), 0, "c0de-2"},
        {"not a map", Value("garbled"), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageTap tap;
        LogCapture log;
        LoginResult result;
        // Each row logs in again, which points the answer at this row's result instead of the
        // previous row's, which is already destroyed.
        GplusLoginManager::instance()->loginWithGplus(recordInto(result), nullptr);
        answerFromOtherSide("onOAuthComplete", c.answer);
        EXPECT_EQ(result.calls, 1);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.token, c.token);
        EXPECT_EQ(result.message, "");
        EXPECT_TRUE(log.contains("the login answer arrived"));
        // Both tokens in the table start with "c0de", so one search covers them. A new row with a
        // token needs the same start to be covered too.
        log.expectNoLineHolding("c0de");
    }
}

TEST(GplusLoginManager, ASecondLoginTakesOverTheAnswer) {
    MessageTap tap;
    LoginResult first;
    LoginResult second;
    GplusLoginManager::instance()->loginWithGplus(recordInto(first), nullptr);
    GplusLoginManager::instance()->loginWithGplus(recordInto(second), nullptr);
    EXPECT_EQ(selectorsInGroup("doAuthenticateGplus"), 1u);
    // One answer is enough to show which login is waiting: the first result must keep its zero
    // calls.
    answerFromOtherSide("onOAuthComplete",
                        Value(ValueMap{{"errorCode", Value(0)}, {"oauthCode", Value("t")}}));
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
}

TEST(GplusLoginManager, SharesSendCaptionLinkAndPictureAndPassTheAnswerOn) {
    // The shared link comes from the installed settings, which are global, so they have to be in
    // place before the requests are made. The last line of the test puts default settings back, so
    // that later tests don't see this page address.
    kt_game_skyrift::DeploymentSettings settings;
    settings.facebookPageUrl = "http://page.example/skyrift";
    kt_game_skyrift::DeploymentSettings::install(settings);
    const ValueMap common{{"callback", Value("onShareComplete")},
                          {"caption", Value(GplusLoginManager_Android::SHARE_CAPTION)},
                          {"link", Value("http://page.example/skyrift")}};
    // A photo share sends the same members as a link share plus "image", so its expected map is
    // built from the common one.
    ValueMap withImage = common;
    withImage["image"] = "/tmp/screenshot.png";

    MessageTap tap;
    std::vector<std::pair<int, std::string>> shares;
    // Both shares get this same recorder, so a second delivery would show up as a second entry,
    // whichever request it belonged to.
    auto record = [&](int error, const std::string& message) { shares.emplace_back(error, message); };
    GplusLoginManager::instance()->shareLink(record, nullptr);
    GplusLoginManager::instance()->sharePhoto(record, "/tmp/screenshot.png");
    ASSERT_EQ(tap.sent.size(), 2u);
    EXPECT_EQ(tap.sent[0].name, "shareLinkGooglePlus");
    EXPECT_EQ(tap.sent[0].params, Value(common));
    EXPECT_EQ(tap.sent[1].params, Value(withImage));
    // The link and the photo share use one group, so the photo request has replaced the link
    // request's selector. That is why the single answer below adds exactly one entry.
    EXPECT_EQ(selectorsInGroup("shareLinkGooglePlus"), 1u);

    LogCapture log;
    answerFromOtherSide("onShareComplete",
                        Value(ValueMap{{"errorCode", Value(3)}, {"message", Value("cancelled")}}));
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0], std::make_pair(3, std::string("cancelled")));
    EXPECT_TRUE(log.contains("onOAuthComplete cancelled"));
    kt_game_skyrift::DeploymentSettings::install({});
}

} // namespace
