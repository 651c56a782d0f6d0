#include "game/BulletRun.h"

#include <algorithm>

#include "engine/scene/SpriteLook.h"
#include "game/EnemyBullet.h"

namespace kt_game_skyrift {

BulletRun* BulletRun::create() {
    return e2d::createWithInit<BulletRun>();
}

BulletRun::~BulletRun() {
    for (EnemyBullet* bullet : bullets_)
        letGo(bullet);
}

void BulletRun::add(EnemyBullet* bullet) {
    if (bullet == nullptr || bullet->run_ == this) return;
    if (bullet->run_ != nullptr) bullet->run_->remove(bullet);
    bullet->retain();
    bullet->run_ = this;
    bullet->leavingRun_ = false;
    bullets_.push_back(bullet);
}

void BulletRun::remove(EnemyBullet* bullet) {
    const auto found = std::find(bullets_.begin(), bullets_.end(), bullet);
    if (found == bullets_.end()) return;
    if (bullet->leavingRun_) --marked_;
    bullets_.erase(found);
    letGo(bullet);
}

void BulletRun::markLeaving(EnemyBullet* bullet) {
    if (bullet == nullptr || bullet->run_ != this || bullet->leavingRun_) return;
    bullet->leavingRun_ = true;
    ++marked_;
}

void BulletRun::removeMarked() {
    if (marked_ == 0) return;
    size_t kept = 0;
    for (EnemyBullet* bullet : bullets_) {
        if (bullet->leavingRun_) {
            letGo(bullet);
            continue;
        }
        bullets_[kept++] = bullet;
    }
    bullets_.resize(kept);
    marked_ = 0;
}

// The bullet may be gone once the run lets go: it is not touched after.
void BulletRun::letGo(EnemyBullet* bullet) {
    bullet->run_ = nullptr;
    bullet->leavingRun_ = false;
    bullet->release();
}

void BulletRun::draw(e2d::Renderer& renderer, const e2d::AffineTransform& transform) {
    const e2d::Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (const EnemyBullet* bullet : bullets_) {
        const e2d::SpriteLook& look = bullet->getLook();
        look.draw(renderer, transform * look.transformAt(bullet->position, bullet->getRotation()), color);
    }
}

} // namespace kt_game_skyrift
