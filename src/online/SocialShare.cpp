// SocialShare: photo uploads, picture shares and invitations.
#include "online/SocialShare.h"

#include "data/AppConst.h"
#include "data/DeploymentSettings.h"
#include "engine/base/Log.h"
#include "online/FBNDKHelper.h"
#include "online/GplusLoginManager.h"

namespace kt_game_skyrift {

// The page address is read from the current deployment settings at each call, not stored. The
// callback ignores its arguments, so the log line shows that an answer came, not what it said.
void SocialShare::uploadPhotoToFacebook(e2d::Node* node, const std::string& picturePath) {
    FBNDKHelper::getInstance()->uploadPhoto(
        [](e2d::Node*, const e2d::Value&) { e2d::log("================== Share FB succ"); }, node,
        {{"url", e2d::Value(DeploymentSettings::current().facebookPageUrl)},
         {"img", e2d::Value(picturePath)}});
}

// The empty callback drops the answer, and no node is needed because nothing is reported back to a
// screen.
void SocialShare::sharePhotoOnGplus(const std::string& picturePath) {
    GplusLoginManager::instance()->sharePhoto([](int, const std::string&) {}, picturePath);
}

// Unlike the page address above, the link and preview picture are AppConst values and do not come
// from the deployment settings.
void SocialShare::inviteFacebookFriends(e2d::Node* node) {
    FBNDKHelper::getInstance()->inviteFriend(
        [](e2d::Node*, const e2d::Value&) { e2d::log("================= Invite friend succ"); }, node,
        {{"app_link", e2d::Value(AppConst::APP_LINK)},
         {"preview_image_url", e2d::Value(AppConst::PREVIEW_IMAGE_URL)}});
}

} // namespace kt_game_skyrift
