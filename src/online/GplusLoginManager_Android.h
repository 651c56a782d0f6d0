// GplusLoginManager_Android: Google+ over the message bridge.
//
// Login sends "doAuthenticateGplus" and is answered through "onOAuthComplete";
// sharing sends "shareLinkGooglePlus" and is answered through
// "onShareComplete". Each new request replaces the stored callback of its
// kind, so an answer always reaches the latest caller.
//
// Depends on: NDKHelper, the deployment settings (the game's page).
#pragma once

#include "online/GplusLoginManager.h"

namespace kt_game_skyrift {

class GplusLoginManager_Android : public GplusLoginManager {
public:
    static constexpr const char* LOGIN_OPERATION = "doAuthenticateGplus";
    static constexpr const char* LOGIN_SELECTOR = "onOAuthComplete";
    static constexpr const char* SHARE_OPERATION = "shareLinkGooglePlus";
    static constexpr const char* SHARE_SELECTOR = "onShareComplete";
    static constexpr const char* SHARE_CAPTION = "Cùng tham gia vào game để có nhưng trải nghiệm thú vị !";

    void loginWithGplus(const SocialLoginCallback& callback, e2d::Node* node) override;
    void shareLink(const SocialShareCallback& callback, e2d::Node* node) override;
    void sharePhoto(const SocialShareCallback& callback, const std::string& path) override;
    void onShareComplete(e2d::Node* node, const e2d::Value& value) override;
    virtual void onOAuthComplete(e2d::Node* node, const e2d::Value& value);

private:
    void startShare(const SocialShareCallback& callback, e2d::Node* node, e2d::ValueMap params);

    SocialShareCallback shareCallback;
    SocialLoginCallback loginCallback;
};

} // namespace kt_game_skyrift
