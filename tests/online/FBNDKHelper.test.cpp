// Facebook requests: what each of the nine sends, the one selector per group,
// and which callback an answer reaches.
#include "online/FBNDKHelper.h"

#include <gtest/gtest.h>

#include "BridgeTestSupport.h"

namespace {

using bridge_test::answerFromOtherSide;
using bridge_test::LogCapture;
using bridge_test::MessageTap;
using bridge_test::selectorsInGroup;
using e2d::Value;
using e2d::ValueMap;
using kt_game_skyrift::CallbackType;
using kt_game_skyrift::FBNDKHelper;

using Request = void (FBNDKHelper::*)(const FBNDKHelper::Callback&, e2d::Node*, ValueMap);

// One row ties a request method to the group it registers under, the selector name its answer must
// carry and the operation name it sends. Both loop tests walk these rows, so a request is covered
// by them only once it has a row.
struct OperationCase {
    Request request;
    CallbackType type;
    const char* group;
    const char* selector;
    const char* javaOperation;
};

// The names are spelled out here instead of being read from the helper, so a changed name in the
// helper's own table fails the tests. Both sides of the bridge must agree on them.
const OperationCase OPERATIONS[] = {
    {&FBNDKHelper::login, CallbackType::LOGIN, "facebook_sdk_login", "onCallbackLogin", "FB_login"},
    {&FBNDKHelper::logout, CallbackType::LOGOUT, "facebook_sdk_logout", "onCallbackLogout", "FB_logout"},
    {&FBNDKHelper::shareLink, CallbackType::SHARE_LINK, "facebook_sdk_shareLink", "onCallbackShareLink",
     "FB_shareLink"},
    {&FBNDKHelper::showPostFeedDialog, CallbackType::POST_FEED, "facebook_sdk_postFeed_dialog",
     "onCallbackPostFeed", "FB_showPostFeedDialog"},
    {&FBNDKHelper::uploadPhoto, CallbackType::UPLOAD_PHOTO, "facebook_sdk_uploadPhoto",
     "onCallbackUploadPhoto", "FB_uploadPhoto"},
    {&FBNDKHelper::getImgDirToCapture, CallbackType::GET_IMG_DIR, "facebook_sdk_getImgDirToCapture",
     "onCallbackGetImgDir", "FB_getImgDirToCapture"},
    {&FBNDKHelper::getFriendList, CallbackType::GET_FRIENDS, "facebook_sdk_getFriendList",
     "onCallbackGetFriends", "FB_getFriendList"},
    {&FBNDKHelper::getUserInfo, CallbackType::GET_USER_INFO, "facebook_sdk_getUserInfo",
     "onCallbackGetUserInfo", "FB_getUserInfo"},
    {&FBNDKHelper::inviteFriend, CallbackType::INVITE_FRIEND, "facebook_sdk_invite", "onCallbackInviteFriend",
     "FB_inviteFriend"},
};

TEST(FBNDKHelper, EachOperationSendsItsParametersWithTheAnswerSelector) {
    FBNDKHelper* facebook = FBNDKHelper::getInstance();
    for (const OperationCase& op : OPERATIONS) {
        SCOPED_TRACE(op.javaOperation);
        // A tap per row starts with an empty list, so the size check and last() speak of this
        // row's message alone.
        MessageTap tap;
        // A caller's own "to_be_called" is replaced by the selector.
        (facebook->*op.request)(nullptr, nullptr,
                                {{"url", Value("http://page")}, {"to_be_called", Value("x")}});
        // This must stop the test on failure, because last() reads the back of the list and an
        // empty list has none.
        ASSERT_EQ(tap.sent.size(), 1u);
        EXPECT_EQ(tap.last().name, op.javaOperation);
        // For the login row the caller's "x" becomes "onCallbackLogin", while "url" passes through
        // unchanged.
        EXPECT_EQ(tap.last().params,
                  Value(ValueMap{{"url", Value("http://page")}, {"to_be_called", Value(op.selector)}}));
        // The helper is shared by the tests of this process, so the group may already hold a
        // selector from an earlier request. A new request has to replace it, not add a second one.
        EXPECT_EQ(selectorsInGroup(op.group), 1u);
        EXPECT_EQ(FBNDKHelper::operationOf(op.type).selector, std::string(op.selector));
    }
}

TEST(FBNDKHelper, EachAnswerReachesTheCallbackOfItsKindWithItsValue) {
    FBNDKHelper* facebook = FBNDKHelper::getInstance();
    for (const OperationCase& op : OPERATIONS) {
        SCOPED_TRACE(op.javaOperation);
        MessageTap tap;
        // The callback below refers to this local vector and stays registered after the row ends.
        // An answer for the same selector may therefore be sent only after a new request has put
        // another callback in place.
        std::vector<Value> answers;
        (facebook->*op.request)([&](e2d::Node*, const Value& value) { answers.push_back(value); }, nullptr,
                                {});
        // The type number in "kind" makes the answer different for each row, so the check covers
        // the value handed over and not just the fact that a callback ran.
        answerFromOtherSide(op.selector,
                            Value(ValueMap{{"success", Value(true)}, {"kind", Value(int(op.type))}}));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], Value(ValueMap{{"success", Value(true)}, {"kind", Value(int(op.type))}}));
    }
}

TEST(FBNDKHelper, ASecondLoginTakesOverTheAnswer) {
    MessageTap tap;
    int first = 0;
    int second = 0;
    FBNDKHelper::getInstance()->login([&](e2d::Node*, const Value&) { ++first; }, nullptr, {});
    FBNDKHelper::getInstance()->login([&](e2d::Node*, const Value&) { ++second; }, nullptr, {});
    EXPECT_EQ(selectorsInGroup("facebook_sdk_login"), 1u);
    answerFromOtherSide("onCallbackLogin", Value(ValueMap{{"success", Value(false)}}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // This second answer comes without a new request in between.
    answerFromOtherSide("onCallbackLogin", Value(ValueMap{{"success", Value(false)}}));
    EXPECT_EQ(second, 2) << "the callback stays registered after it runs";
}

TEST(FBNDKHelper, AnAnswerNobodyAskedForIsLoggedNotThrown) {
    // A fresh helper of our own: the shared one has callbacks from other tests.
    struct FreshHelper : FBNDKHelper {};
    FreshHelper helper;
    LogCapture log;
    // The callback entry is called directly, because this helper has made no request and so has
    // registered no selector that a message could reach.
    helper.onCallback(CallbackType::GET_FRIENDS, nullptr, Value(ValueMap{}));
    EXPECT_TRUE(log.contains("FB_getFriendList arrived with no request waiting"));
}

} // namespace
