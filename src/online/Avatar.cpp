// Avatar: frame, download, and the mask-clipped picture.
#include "online/Avatar.h"

#include <memory>

#include "data/AppConst.h"
#include "data/DeploymentSettings.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "online/AvatarCache.h"

namespace kt_game_skyrift {

namespace {
constexpr const char* TAG = "avatar";
constexpr int PICTURE_Z_ORDER = 0;
constexpr int FRAME_Z_ORDER = 1;
} // namespace

Avatar* Avatar::create(const std::string& address) {
    auto* avatar = new Avatar();
    if (avatar->init(address)) {
        avatar->autorelease();
        return avatar;
    }
    delete avatar;
    return nullptr;
}

bool Avatar::init(const std::string& address) {
    if (!Sprite::init()) return false;
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    auto* frame = e2d::Sprite::createWithSpriteFrameName(AppConst::AVATAR_FRAME);
    const e2d::Size size = frame->getContentSize();
    frame->setPosition(e2d::Vec2(size.width / 2, size.height / 2));
    addChild(frame, FRAME_Z_ORDER);
    setContentSize(size);
    _loadAvatar(address);
    return true;
}

void Avatar::_loadAvatar(const std::string& address) {
    if (e2d::Texture2D* cached = AvatarCache::getAvatar(address)) {
        buildPicture(scaledToMask(cached));
        return;
    }
    auto request = std::make_shared<e2d::HttpRequest>();
    request->setUrl(address);
    request->setRequestType(e2d::HttpRequest::Type::GET);
    request->setMaxResponseBytes(DeploymentSettings::current().avatarLimitBytes());
    // The download keeps this avatar alive even if it leaves the screen. The
    // hold lives in the callback, so it is given back with the request: after
    // the completion, or when the client drops a request it never completed
    // (the game quitting mid-download), which a bare retain would leak.
    retain();
    std::shared_ptr<Avatar> hold(this, [](Avatar* avatar) { avatar->release(); });
    request->setResponseCallback(
        [hold](e2d::HttpClient* client, e2d::HttpResponse* response) { hold->_complete(client, response); });
    e2d::HttpClient::getInstance()->send(request);
}

void Avatar::_complete(e2d::HttpClient* /*client*/, e2d::HttpResponse* response) {
    e2d::Texture2D* texture = response && response->isSucceed() ? decodeBody(*response) : nullptr;
    if (!texture) {
        e2d::logTagged(TAG, "no avatar picture (%s); showing the no-avatar picture",
                       response && response->isSucceed()
                           ? "the body is not a picture"
                           : (response ? response->getErrorBuffer().c_str() : "no response"));
        buildPicture(e2d::Sprite::createWithSpriteFrameName(AppConst::NO_AVATAR));
        return;
    }
    buildPicture(scaledToMask(texture));
    AvatarCache::addAvatar(response->getHttpRequest()->getUrl(), texture);
}

e2d::Texture2D* Avatar::decodeBody(const e2d::HttpResponse& response) const {
    const auto& body = response.getResponseData();
    e2d::Image image;
    if (body.empty() ||
        !image.initWithImageData(reinterpret_cast<const uint8_t*>(body.data()), body.size())) {
        return nullptr;
    }
    return e2d::Texture2D::createWithImage(image);
}

// A downloaded picture, from the network or the cache, is shown at the mask's
// width: the inverted stencil only hides what lies inside the mask's own rectangle.
e2d::Sprite* Avatar::scaledToMask(e2d::Texture2D* texture) {
    auto* image = e2d::Sprite::createWithTexture(texture);
    const e2d::Size maskSize =
        e2d::Sprite::createWithSpriteFrameName(AppConst::AVATAR_MASK)->getContentSize();
    image->setScale(maskSize.width / texture->getContentSize().width);
    return image;
}

void Avatar::buildPicture(e2d::Sprite* image) {
    const e2d::Size size = getContentSize();
    auto* clipper = e2d::ClippingNode::create();
    clipper->setAlphaThreshold(0);
    clipper->setInverted(true);
    clipper->setContentSize(size);
    clipper->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    clipper->setPosition(e2d::Vec2(size.width, size.height));
    clipper->addChild(image);
    clipper->setStencil(e2d::Sprite::createWithSpriteFrameName(AppConst::AVATAR_MASK));
    addChild(clipper, PICTURE_Z_ORDER);
    picture = clipper;
}

} // namespace kt_game_skyrift
