// FBNDKHelper: one bridge message per Facebook request, one answer selector
// per request group.
#include "online/FBNDKHelper.h"

#include <cassert>

#include "engine/base/Log.h"
#include "online/NDKHelper.h"

namespace kt_game_skyrift {

// Sends each request and routes each answer through one path driven by this table. request()
// stores the callback, swaps the group's selector, then sends the Java operation; the answer comes
// back by selector name to the handler of its kind, and onCallback() finds the stored callback.
// Rows must stay in enum order. The callback map has no lock and handleMessage() is run from the
// main-thread queue, so requests belong on that thread too.
const FBNDKHelper::Operation FBNDKHelper::OPERATIONS[9] = {
    {CallbackType::LOGIN, "facebook_sdk_login", "onCallbackLogin", "FB_login"},
    {CallbackType::LOGOUT, "facebook_sdk_logout", "onCallbackLogout", "FB_logout"},
    {CallbackType::SHARE_LINK, "facebook_sdk_shareLink", "onCallbackShareLink", "FB_shareLink"},
    {CallbackType::POST_FEED, "facebook_sdk_postFeed_dialog", "onCallbackPostFeed", "FB_showPostFeedDialog"},
    {CallbackType::UPLOAD_PHOTO, "facebook_sdk_uploadPhoto", "onCallbackUploadPhoto", "FB_uploadPhoto"},
    {CallbackType::GET_IMG_DIR, "facebook_sdk_getImgDirToCapture", "onCallbackGetImgDir",
     "FB_getImgDirToCapture"},
    {CallbackType::GET_FRIENDS, "facebook_sdk_getFriendList", "onCallbackGetFriends", "FB_getFriendList"},
    {CallbackType::GET_USER_INFO, "facebook_sdk_getUserInfo", "onCallbackGetUserInfo", "FB_getUserInfo"},
    {CallbackType::INVITE_FRIEND, "facebook_sdk_invite", "onCallbackInviteFriend", "FB_inviteFriend"},
};

// Turns the enum value, which starts at 1, into a row index: GET_FRIENDS is 7, so it reads row 6,
// "facebook_sdk_getFriendList". The assert vanishes under NDEBUG, so callers must pass one of the
// nine kinds.
const FBNDKHelper::Operation& FBNDKHelper::operationOf(CallbackType type) {
    const int index = static_cast<int>(type) - 1;
    assert(index >= 0 && index < 9 && "operationOf: not a Facebook callback type");
    return OPERATIONS[index];
}

// Created on first use and not deleted here, so the this pointer captured by the registered
// selectors stays valid.
FBNDKHelper* FBNDKHelper::getInstance() {
    static FBNDKHelper* instance = new FBNDKHelper();
    return instance;
}

// ---- requests -----------------------------------------------------------------------------

void FBNDKHelper::request(CallbackType type, Handler handler, const Callback& callback, e2d::Node* node,
                          e2d::ValueMap params) {
    const Operation& operation = operationOf(type);
    // Callback and selector are both in place before the message goes out, so even an immediate
    // answer finds them.
    setCallback(type, callback);
    // handleMessage() runs the first entry whose name matches, so an older entry left in the list
    // would take the answer with its old node. Removing the group also releases that node.
    NDKHelper::removeSelectorsInGroup(operation.group);
    // The list retains the node until the group is next removed. With a null node the selector
    // runs directly, not as an action.
    NDKHelper::addSelector(
        operation.group, operation.selector,
        [this, handler](e2d::Node* target, const e2d::Value& value) { (this->*handler)(target, value); },
        node);
    // Replaces whatever the caller put under this key; the answer must carry this name for
    // handleMessage() to find the selector.
    params[TO_BE_CALLED_KEY] = operation.selector;
    sendMessageWithParams(operation.javaOperation, e2d::Value(std::move(params)));
}

// Here and in the methods below, type and handler must belong together: request() stores the
// callback under the type, but the handler looks it up under its own.
void FBNDKHelper::login(const Callback& callback, e2d::Node* node, e2d::ValueMap params) {
    request(CallbackType::LOGIN, &FBNDKHelper::onCallbackLogin, callback, node, std::move(params));
}
void FBNDKHelper::logout(const Callback& callback, e2d::Node* node, e2d::ValueMap params) {
    request(CallbackType::LOGOUT, &FBNDKHelper::onCallbackLogout, callback, node, std::move(params));
}
void FBNDKHelper::shareLink(const Callback& callback, e2d::Node* node, e2d::ValueMap params) {
    request(CallbackType::SHARE_LINK, &FBNDKHelper::onCallbackShareLink, callback, node, std::move(params));
}
void FBNDKHelper::showPostFeedDialog(const Callback& callback, e2d::Node* node, e2d::ValueMap params) {
    request(CallbackType::POST_FEED, &FBNDKHelper::onCallbackPostFeed, callback, node, std::move(params));
}
void FBNDKHelper::uploadPhoto(const Callback& callback, e2d::Node* node, e2d::ValueMap params) {
    request(CallbackType::UPLOAD_PHOTO, &FBNDKHelper::onCallbackUploadPhoto, callback, node,
            std::move(params));
}
void FBNDKHelper::getImgDirToCapture(const Callback& callback, e2d::Node* node, e2d::ValueMap params) {
    request(CallbackType::GET_IMG_DIR, &FBNDKHelper::onCallbackGetImgDir, callback, node, std::move(params));
}
void FBNDKHelper::getFriendList(const Callback& callback, e2d::Node* node, e2d::ValueMap params) {
    request(CallbackType::GET_FRIENDS, &FBNDKHelper::onCallbackGetFriends, callback, node, std::move(params));
}
void FBNDKHelper::getUserInfo(const Callback& callback, e2d::Node* node, e2d::ValueMap params) {
    request(CallbackType::GET_USER_INFO, &FBNDKHelper::onCallbackGetUserInfo, callback, node,
            std::move(params));
}
void FBNDKHelper::inviteFriend(const Callback& callback, e2d::Node* node, e2d::ValueMap params) {
    request(CallbackType::INVITE_FRIEND, &FBNDKHelper::onCallbackInviteFriend, callback, node,
            std::move(params));
}

// ---- answers ------------------------------------------------------------------------------

void FBNDKHelper::onCallbackLogin(e2d::Node* node, const e2d::Value& value) {
    // The bridge's selector signature has no room for the kind of request, so each of these
    // handlers adds it.
    onCallback(CallbackType::LOGIN, node, value);
}
void FBNDKHelper::onCallbackLogout(e2d::Node* node, const e2d::Value& value) {
    onCallback(CallbackType::LOGOUT, node, value);
}
void FBNDKHelper::onCallbackShareLink(e2d::Node* node, const e2d::Value& value) {
    onCallback(CallbackType::SHARE_LINK, node, value);
}
void FBNDKHelper::onCallbackPostFeed(e2d::Node* node, const e2d::Value& value) {
    onCallback(CallbackType::POST_FEED, node, value);
}
void FBNDKHelper::onCallbackUploadPhoto(e2d::Node* node, const e2d::Value& value) {
    onCallback(CallbackType::UPLOAD_PHOTO, node, value);
}
void FBNDKHelper::onCallbackGetImgDir(e2d::Node* node, const e2d::Value& value) {
    onCallback(CallbackType::GET_IMG_DIR, node, value);
}
void FBNDKHelper::onCallbackGetFriends(e2d::Node* node, const e2d::Value& value) {
    onCallback(CallbackType::GET_FRIENDS, node, value);
}
void FBNDKHelper::onCallbackGetUserInfo(e2d::Node* node, const e2d::Value& value) {
    onCallback(CallbackType::GET_USER_INFO, node, value);
}
void FBNDKHelper::onCallbackInviteFriend(e2d::Node* node, const e2d::Value& value) {
    onCallback(CallbackType::INVITE_FRIEND, node, value);
}

void FBNDKHelper::setCallback(CallbackType type, const Callback& callback) {
    // Needed because emplace() leaves an existing key untouched and would keep the older callback.
    callbacks.erase(type);
    callbacks.emplace(type, callback);
}

void FBNDKHelper::onCallback(CallbackType type, e2d::Node* node, const e2d::Value& value) {
    auto found = callbacks.find(type);
    // An empty std::function counts as no request, since calling it would throw
    // std::bad_function_call.
    if (found == callbacks.end() || !found->second) {
        e2d::logTagged("facebook", "an answer to %s arrived with no request waiting; dropped",
                       operationOf(type).javaOperation);
        return;
    }
    // A copy of both: the callback may start the next request of its kind.
    Callback callback = found->second;
    e2d::Value answer = value;
    // The map entry stays, so a second answer reaches the same callback unless a newer request has
    // replaced it.
    callback(node, answer);
}

} // namespace kt_game_skyrift
