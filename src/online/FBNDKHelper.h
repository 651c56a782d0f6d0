// FBNDKHelper: the nine Facebook operations of the Java side, each one
// message over the bridge, with the answer delivered to the caller's callback.
//
// Every request replaces the earlier callback of its kind and the one answer
// selector of its group, so only the latest request of a kind is answered.
// Callers pass a node so that the answer runs on the main thread through the
// node's actions.
//
// Depends on: NDKHelper (the bridge), the engine's value and node types.
#pragma once

#include <functional>
#include <map>

#include "engine/base/Value.h"

namespace e2d {
class Node;
}

namespace kt_game_skyrift {

enum class CallbackType {
    LOGIN = 1,
    LOGOUT = 2,
    SHARE_LINK = 3,
    POST_FEED = 4,
    UPLOAD_PHOTO = 5,
    GET_IMG_DIR = 6,
    GET_FRIENDS = 7,
    GET_USER_INFO = 8,
    INVITE_FRIEND = 9,
};

class FBNDKHelper {
public:
    using Callback = std::function<void(e2d::Node*, const e2d::Value&)>;

    // What one kind of request travels as.
    struct Operation {
        CallbackType type;
        const char* group;
        const char* selector;
        const char* javaOperation;
    };
    static constexpr const char* TO_BE_CALLED_KEY = "to_be_called";
    static const Operation OPERATIONS[9];
    static const Operation& operationOf(CallbackType type);

    static FBNDKHelper* getInstance();

    virtual void login(const Callback& callback, e2d::Node* node, e2d::ValueMap params);
    virtual void logout(const Callback& callback, e2d::Node* node, e2d::ValueMap params);
    virtual void shareLink(const Callback& callback, e2d::Node* node, e2d::ValueMap params);
    virtual void showPostFeedDialog(const Callback& callback, e2d::Node* node, e2d::ValueMap params);
    virtual void uploadPhoto(const Callback& callback, e2d::Node* node, e2d::ValueMap params);
    virtual void getImgDirToCapture(const Callback& callback, e2d::Node* node, e2d::ValueMap params);
    virtual void getFriendList(const Callback& callback, e2d::Node* node, e2d::ValueMap params);
    virtual void getUserInfo(const Callback& callback, e2d::Node* node, e2d::ValueMap params);
    virtual void inviteFriend(const Callback& callback, e2d::Node* node, e2d::ValueMap params);
    virtual ~FBNDKHelper() = default;

    void onCallbackLogin(e2d::Node* node, const e2d::Value& value);
    void onCallbackLogout(e2d::Node* node, const e2d::Value& value);
    void onCallbackShareLink(e2d::Node* node, const e2d::Value& value);
    void onCallbackPostFeed(e2d::Node* node, const e2d::Value& value);
    void onCallbackUploadPhoto(e2d::Node* node, const e2d::Value& value);
    void onCallbackGetImgDir(e2d::Node* node, const e2d::Value& value);
    void onCallbackGetFriends(e2d::Node* node, const e2d::Value& value);
    void onCallbackGetUserInfo(e2d::Node* node, const e2d::Value& value);
    void onCallbackInviteFriend(e2d::Node* node, const e2d::Value& value);

    void setCallback(CallbackType type, const Callback& callback);
    // An answer of a kind nobody asked for is logged and dropped.
    void onCallback(CallbackType type, e2d::Node* node, const e2d::Value& value);

protected:
    FBNDKHelper() = default;

private:
    using Handler = void (FBNDKHelper::*)(e2d::Node*, const e2d::Value&);
    void request(CallbackType type, Handler handler, const Callback& callback, e2d::Node* node,
                 e2d::ValueMap params);

    std::map<CallbackType, Callback> callbacks;
};

} // namespace kt_game_skyrift
