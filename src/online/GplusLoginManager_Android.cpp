// GplusLoginManager_Android: the Google+ requests and their answers.
#include "online/GplusLoginManager_Android.h"

#include "data/DeploymentSettings.h"
#include "engine/base/Log.h"
#include "online/AnswerFields.h"
#include "online/NDKHelper.h"

namespace kt_game_skyrift {

namespace {
constexpr const char* TAG = "gplus";
}

void GplusLoginManager_Android::loginWithGplus(const SocialLoginCallback& callback, e2d::Node* node) {
    e2d::log("loginWithGplus");
    // Stored before the message goes out, so the answer finds this callback however soon it comes.
    loginCallback = callback;
    // NDKHelper::handleMessage runs the first entry with a matching name, so an entry left from an
    // earlier login would take the answer meant for this one, together with its older node.
    NDKHelper::removeSelectorsInGroup(LOGIN_OPERATION);
    NDKHelper::addSelector(
        LOGIN_OPERATION, LOGIN_SELECTOR,
        [this](e2d::Node* target, const e2d::Value& value) { onOAuthComplete(target, value); }, node);
    sendMessageWithParams(LOGIN_OPERATION,
                          e2d::Value(e2d::ValueMap{{"callback", e2d::Value(LOGIN_SELECTOR)}}));
}

void GplusLoginManager_Android::onOAuthComplete(e2d::Node* /*node*/, const e2d::Value& value) {
    const int error = AnswerFields::intOf(value, "errorCode");
    const std::string oauthCode = AnswerFields::textOf(value, "oauthCode");
    e2d::logTagged(TAG, "onOAuthComplete: the login answer arrived (error code %d)", error);
    if (!loginCallback) {
        e2d::logTagged(TAG, "a login answer arrived with no login waiting; dropped");
        return;
    }
    // Called through a copy because the callback may start another login, which assigns
    // loginCallback while the function it holds would still be running.
    SocialLoginCallback callback = loginCallback;
    callback(error, oauthCode, "");
}

// Shared by both kinds of share: a link arrives with empty params, a photo with "image" already
// set. Both use one group and one stored callback, so a photo share also replaces a pending link
// share.
void GplusLoginManager_Android::startShare(const SocialShareCallback& callback, e2d::Node* node,
                                           e2d::ValueMap params) {
    shareCallback = callback;
    NDKHelper::removeSelectorsInGroup(SHARE_OPERATION);
    NDKHelper::addSelector(
        SHARE_OPERATION, SHARE_SELECTOR,
        [this](e2d::Node* target, const e2d::Value& value) { onShareComplete(target, value); }, node);
    // These three keys overwrite entries of the same name in params.
    params["callback"] = SHARE_SELECTOR;
    params["caption"] = SHARE_CAPTION;
    params["link"] = DeploymentSettings::current().facebookPageUrl;
    sendMessageWithParams(SHARE_OPERATION, e2d::Value(std::move(params)));
}

void GplusLoginManager_Android::shareLink(const SocialShareCallback& callback, e2d::Node* node) {
    startShare(callback, node, {});
}

void GplusLoginManager_Android::sharePhoto(const SocialShareCallback& callback, const std::string& path) {
    // With no node, runSelector executes the selector directly during dispatch, and the answer is
    // not dropped when a screen leaves the scene.
    startShare(callback, nullptr, {{"image", e2d::Value(path)}});
}

void GplusLoginManager_Android::onShareComplete(e2d::Node* /*node*/, const e2d::Value& value) {
    const int error = AnswerFields::intOf(value, "errorCode");
    const std::string text = AnswerFields::textOf(value, "message");
    e2d::log("onOAuthComplete %s", text.c_str());
    // Calling an empty std::function throws std::bad_function_call, so an answer with no callback
    // ends here.
    if (!shareCallback) {
        e2d::logTagged(TAG, "a share answer arrived with no share waiting; dropped");
        return;
    }
    SocialShareCallback callback = shareCallback;
    callback(error, text);
}

} // namespace kt_game_skyrift
