// EnemyBullet: a bullet the boss's patterns fire.
#include "game/EnemyBullet.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/scene/SpriteLook.h"
#include "game/BulletRun.h"
#include "game/MovingSprite.h"

namespace kt_game_skyrift {
namespace {

using LookMap = std::map<std::string, e2d::SpriteLook*, std::less<>>;

// One look per picture, held until forgotten: sheet frames and image files
// apart. Pictures that cannot be found are not kept: each try logs again, as
// a sprite would.
LookMap& looks(EnemyBullet::TextureResType resType) {
    static LookMap frames;
    static LookMap files;
    return resType == EnemyBullet::TextureResType::PLIST ? frames : files;
}

} // namespace

e2d::SpriteLook* EnemyBullet::lookOf(std::string_view texture, TextureResType resType) {
    LookMap& known = looks(resType);
    const auto found = known.find(texture);
    if (found != known.end()) return found->second;
    const std::string name(texture);
    e2d::SpriteLook* look = resType == TextureResType::PLIST
                                ? e2d::SpriteLook::createWithSpriteFrameName(name)
                                : e2d::SpriteLook::createWithFile(name);
    if (look == nullptr) return nullptr;
    look->retain();
    known.emplace(name, look);
    return look;
}

void EnemyBullet::forgetLooks() {
    for (TextureResType kind : {TextureResType::PLIST, TextureResType::LOCAL}) {
        for (auto& [picture, look] : looks(kind))
            look->release();
        looks(kind).clear();
    }
}

EnemyBullet::~EnemyBullet() {
    e2d::safeRelease(look_);
}

bool EnemyBullet::init(const e2d::Vec2& startPosition, double startDirection, double startSpeed,
                       const char* texture, TextureResType resType) {
    look_ = lookOf(texture ? texture : "", resType);
    if (look_ == nullptr) return false;
    look_->retain();
    position = startPosition;
    direction = startDirection;
    speed = startSpeed;
    isAlive = true;
    forgetCell();
    isOverlapping = false;
    placeAt(position);
    return true;
}

bool EnemyBullet::checkCollision(MovingSprite* other) {
    if (run_ == nullptr || other == nullptr) return false;
    const e2d::Rect deadSquare = MovingSprite::deadSquareOf(*other);
    // Most bullets in the craft's cell are too far to touch it at any turn.
    const float reach = look_->getReach() + deadSquare.size.width;
    if (std::fabs(position.x - deadSquare.getMidX()) > reach ||
        std::fabs(position.y - deadSquare.getMidY()) > reach)
        return false;
    return boundingBox().intersectsRect(deadSquare);
}

e2d::SpriteFrame* EnemyBullet::getSpriteFrame() const {
    return look_->getSpriteFrame();
}

e2d::Rect EnemyBullet::boundingBox() const {
    return look_->boundingBoxAt(position, rotation_);
}

} // namespace kt_game_skyrift
