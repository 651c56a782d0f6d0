// DesktopNativeBridge: the routes of the desktop's stand-in Java half, and the
// desktop definition of sendMessageWithParams.
#include "platform/desktop/DesktopNativeBridge.h"

#include <filesystem>

#include "data/DeploymentSettings.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "online/NDKHelper.h"
#include "platform/desktop/IdentityTokenRequest.h"

namespace kt_game_skyrift {

namespace {

// Takes a message text, looks up the operation it names in a table and runs the matching handler,
// which sends its result back as another message text through NDKHelper::receiveMessage. The
// sender chooses where the reply goes by naming a selector in the params. The two logins reply
// later, from the callback of an identity request, while the other handlers reply before they
// return. A receiver set on the singleton gets the raw text instead, and then no handler runs.
// Native code enters through sendMessageWithParams at the end.
constexpr const char* TAG = "desktop";
// The two families of operations name their selector under different keys. A handler that read the
// other family's key would get an empty selector, and its reply would be dropped.
constexpr const char* FACEBOOK_REPLY_KEY = "to_be_called";
constexpr const char* GPLUS_REPLY_KEY = "callback";

// Null params, a missing member and a member that is not a string all give "", since Jansson's
// lookup and type check accept null. The result is a copy, so it stays valid after the message is
// released.
std::string textParam(const json_t* params, const char* key) {
    const json_t* member = json_object_get(params, key);
    return json_is_string(member) ? std::string(json_string_value(member), json_string_length(member)) : "";
}

// Answers come back the way the Java half's do: as a message text through the
// bridge's entry, so they take the same parsing and main-thread dispatch.
void answer(const std::string& selector, e2d::ValueMap result) {
    // By now the handler has done its work: a picture is already copied or a link logged, and only
    // the reply is lost.
    if (selector.empty()) {
        e2d::logTagged(TAG, "the message named no answer selector; nothing answered");
        return;
    }
    const std::string text = NDKHelper::buildMessage(selector, e2d::Value(std::move(result)));
    NDKHelper::receiveMessage(text.data(), text.size());
}

// Copies a picture into the share folder; the copy's path, or "" on failure.
std::string keepPicture(const std::string& source, const std::string& name) {
    const std::string folder = DesktopNativeBridge::shareFolder();
    const std::string target = folder + name;
    std::error_code error;
    // The tests run in order, so an empty source creates no folder. With the error_code overload a
    // failed copy returns false instead of throwing. The callers use fixed names, so overwriting
    // is what lets a second share succeed; it replaces the picture of the first.
    if (source.empty() || !e2d::FileUtils::createDirectories(folder) ||
        !std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing,
                                    error)) {
        e2d::logTagged(TAG, "could not copy the picture %s to %s", source.c_str(), target.c_str());
        return "";
    }
    return target;
}

using TokenAnswer = std::function<void(bool ok, const std::string& token, const std::string& message)>;

// The answer may come after the calling handler has returned, so `then` must own what it captures.
void askIdentityService(const char* platform, TokenAnswer then) {
    const DeploymentSettings& settings = DeploymentSettings::current();
    IdentityTokenRequest::send(settings.identityUrl, platform, settings.desktopPlayer, std::move(then));
}

} // namespace

// Names are matched exactly, including case. A new operation needs a row here as well as its
// method, or route() only logs it. Two names may share one handler, as the link share and the feed
// dialog do.
const DesktopNativeBridge::Route DesktopNativeBridge::ROUTES[] = {
    {"FB_login", &DesktopNativeBridge::facebookLogin},
    {"FB_logout", &DesktopNativeBridge::facebookLogout},
    {"FB_shareLink", &DesktopNativeBridge::facebookShareLink},
    {"FB_showPostFeedDialog", &DesktopNativeBridge::facebookShareLink},
    {"FB_uploadPhoto", &DesktopNativeBridge::facebookUploadPhoto},
    {"FB_getImgDirToCapture", &DesktopNativeBridge::facebookImageFolder},
    {"FB_getFriendList", &DesktopNativeBridge::facebookFriends},
    {"FB_getUserInfo", &DesktopNativeBridge::facebookUserInfo},
    {"FB_inviteFriend", &DesktopNativeBridge::facebookInvite},
    {"doAuthenticateGplus", &DesktopNativeBridge::gplusLogin},
    {"shareLinkGooglePlus", &DesktopNativeBridge::gplusShare},
};

DesktopNativeBridge& DesktopNativeBridge::getInstance() {
    static DesktopNativeBridge bridge;
    return bridge;
}

std::string DesktopNativeBridge::shareFolder() {
    // The result ends in a slash, so keepPicture can append a file name directly: a writable path
    // of "w/" gives "w/shares/" and then "w/shares/google_photo.png".
    return e2d::FileUtils::getInstance().getWritablePath() + SHARE_FOLDER;
}

void DesktopNativeBridge::receiveCppMessage(const std::string& text) {
    if (receiver_) {
        // Calls a copy, so a receiver that replaces or clears itself through setReceiver does not
        // destroy the function that is still running.
        Receiver receiver = receiver_;
        receiver(text);
        return;
    }
    route(text);
}

void DesktopNativeBridge::route(const std::string& text) {
    json_error_t error;
    // Text that does not parse gives null. The lookup below then gives null too, so broken JSON
    // ends in the same branch as a missing name, and json_decref accepts the null.
    json_t* message = json_loadb(text.data(), text.size(), 0, &error);
    const json_t* name = json_object_get(message, NDKHelper::METHOD_NAME_KEY);
    if (!json_is_string(name)) {
        e2d::logTagged(TAG, "a message without an operation name was ignored");
        json_decref(message);
        return;
    }
    // A borrowed reference that lives only as long as `message`. That is why the message is
    // released after the handler returns, and why handlers must not keep `params` for later.
    const json_t* params = json_object_get(message, NDKHelper::METHOD_PARAMS_KEY);
    const std::string operation = json_string_value(name);
    for (const Route& route : ROUTES) {
        if (operation == route.name) {
            (this->*route.operation)(params);
            json_decref(message);
            return;
        }
    }
    e2d::logTagged(TAG, "no desktop operation %s; nothing answered", operation.c_str());
    json_decref(message);
}

// ---- Facebook -----------------------------------------------------------------------------

void DesktopNativeBridge::facebookLogin(const json_t* params) {
    // Copied out now and captured by value, because `params` is gone by the time a later reply
    // arrives.
    std::string selector = textParam(params, FACEBOOK_REPLY_KEY);
    askIdentityService("facebook", [selector](bool ok, const std::string& token, const std::string& message) {
        if (ok) {
            answer(selector, {{"success", e2d::Value(true)}, {"access_token", e2d::Value(token)}});
        } else {
            answer(selector, {{"success", e2d::Value(false)}, {"message", e2d::Value(message)}});
        }
    });
}

// The bridge keeps no login state, so there is nothing to undo before answering.
void DesktopNativeBridge::facebookLogout(const json_t* params) {
    answer(textParam(params, FACEBOOK_REPLY_KEY), {{"success", e2d::Value(true)}});
}

void DesktopNativeBridge::facebookShareLink(const json_t* params) {
    e2d::logTagged(TAG, "Facebook post of the link %s", textParam(params, "link").c_str());
    answer(textParam(params, FACEBOOK_REPLY_KEY), {{"success", e2d::Value(true)}});
}

void DesktopNativeBridge::facebookUploadPhoto(const json_t* params) {
    // An empty path is the sign of a failed copy, and the reply's success flag follows from it.
    const std::string kept = keepPicture(textParam(params, "img"), "facebook_photo.png");
    if (!kept.empty()) {
        e2d::logTagged(TAG, "Facebook photo for %s written to %s", textParam(params, "url").c_str(),
                       kept.c_str());
    }
    answer(textParam(params, FACEBOOK_REPLY_KEY), {{"success", e2d::Value(!kept.empty())}});
}

void DesktopNativeBridge::facebookImageFolder(const json_t* params) {
    // Gives the writable folder itself, not the share folder inside it.
    answer(textParam(params, FACEBOOK_REPLY_KEY),
           {{"success", e2d::Value(true)},
            {"dir", e2d::Value(e2d::FileUtils::getInstance().getWritablePath())}});
}

void DesktopNativeBridge::facebookFriends(const json_t* params) {
    // The list is empty but present, so the reply still has a "friends" member.
    answer(textParam(params, FACEBOOK_REPLY_KEY),
           {{"success", e2d::Value(true)}, {"friends", e2d::Value(e2d::ValueVector{})}});
}

void DesktopNativeBridge::facebookUserInfo(const json_t* params) {
    // The same configured player that the logins send to the identity service serves as both id
    // and name.
    const std::string& player = DeploymentSettings::current().desktopPlayer;
    answer(textParam(params, FACEBOOK_REPLY_KEY),
           {{"success", e2d::Value(true)}, {"id", e2d::Value(player)}, {"name", e2d::Value(player)}});
}

void DesktopNativeBridge::facebookInvite(const json_t* params) {
    e2d::logTagged(TAG, "Facebook invitation to %s (preview %s)", textParam(params, "app_link").c_str(),
                   textParam(params, "preview_image_url").c_str());
    answer(textParam(params, FACEBOOK_REPLY_KEY), {{"success", e2d::Value(true)}});
}

// ---- Google+ ------------------------------------------------------------------------------

void DesktopNativeBridge::gplusLogin(const json_t* params) {
    // Google+ replies report through errorCode, 0 for success and 1 for failure, where the
    // Facebook ones use a success flag.
    std::string selector = textParam(params, GPLUS_REPLY_KEY);
    askIdentityService("google", [selector](bool ok, const std::string& token, const std::string& message) {
        if (ok) {
            answer(selector, {{"errorCode", e2d::Value(0)}, {"oauthCode", e2d::Value(token)}});
        } else {
            answer(selector, {{"errorCode", e2d::Value(1)}, {"message", e2d::Value(message)}});
        }
    });
}

void DesktopNativeBridge::gplusShare(const json_t* params) {
    const std::string image = textParam(params, "image");
    std::string kept;
    // A picture takes precedence: when both are given, the link is neither used nor logged.
    if (!image.empty()) {
        kept = keepPicture(image, "google_photo.png");
        if (!kept.empty()) e2d::logTagged(TAG, "Google+ picture share written to %s", kept.c_str());
    } else {
        e2d::logTagged(TAG, "Google+ share of the link %s", textParam(params, "link").c_str());
    }
    // A link share always counts as done. A picture share whose copy failed has a non-empty image
    // and an empty `kept`, so it answers errorCode 1 and "not shared".
    const bool ok = image.empty() || !kept.empty();
    answer(textParam(params, GPLUS_REPLY_KEY),
           {{"errorCode", e2d::Value(ok ? 0 : 1)}, {"message", e2d::Value(ok ? "shared" : "not shared")}});
}

} // namespace kt_game_skyrift

// An empty name is dropped here, before even a test receiver could see it. The text has the same
// shape as the replies, since buildMessage makes both.
extern "C" void sendMessageWithParams(const std::string& methodName, e2d::Value methodParams) {
    if (methodName.empty()) return;
    kt_game_skyrift::DesktopNativeBridge::getInstance().receiveCppMessage(
        kt_game_skyrift::NDKHelper::buildMessage(methodName, methodParams));
}
