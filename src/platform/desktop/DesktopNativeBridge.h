// DesktopNativeBridge: our stand-in, on the desktop, for the phone's Java half
// of the message bridge. It takes the same messages and answers with the same
// JSON through the same entry (NDKHelper::receiveMessage), without a JVM.
//
// Logins ask the identity service for a token for the desktop player (the
// deployment settings name both), so a desktop player really logs in against
// the game server. Photo uploads and picture shares copy the picture into
// "shares/" in the writable folder and log where; link shares and
// invitations log the address.
//
// Depends on: NDKHelper (message texts, the entry), IdentityTokenRequest,
// the deployment settings, Jansson, the file utilities.
#pragma once

#include <jansson.h>

#include <functional>
#include <string>

namespace kt_game_skyrift {

class DesktopNativeBridge {
public:
    static constexpr const char* SHARE_FOLDER = "shares/";

    static DesktopNativeBridge& getInstance();

    // A message from native code, as the Java half's ReceiveCppMessage takes it.
    void receiveCppMessage(const std::string& text);

    // Sends every message to `receiver` instead of the desktop's own routes
    // (tests stand in for the other side this way); an empty one restores them.
    using Receiver = std::function<void(const std::string& text)>;
    void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

    // The folder shared pictures are copied into (inside the writable folder).
    static std::string shareFolder();

private:
    using Operation = void (DesktopNativeBridge::*)(const json_t* params);
    struct Route {
        const char* name;
        Operation operation;
    };
    static const Route ROUTES[];

    void route(const std::string& text);

    void facebookLogin(const json_t* params);
    void facebookLogout(const json_t* params);
    void facebookShareLink(const json_t* params);
    void facebookUploadPhoto(const json_t* params);
    void facebookImageFolder(const json_t* params);
    void facebookFriends(const json_t* params);
    void facebookUserInfo(const json_t* params);
    void facebookInvite(const json_t* params);
    void gplusLogin(const json_t* params);
    void gplusShare(const json_t* params);

    Receiver receiver_;
};

} // namespace kt_game_skyrift
