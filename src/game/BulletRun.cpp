// BulletRun: draws enemy bullets that follow one another in the object layer's draw order, in the
// order they joined, each as a sprite child of the layer at that place would be drawn (its picture,
// ...
#include "game/BulletRun.h"

#include "engine/scene/SpriteLook.h"
#include "game/EnemyBullet.h"
#include "game/ListHoles.h"

namespace kt_game_skyrift {

BulletRun* BulletRun::create() {
    return e2d::createWithInit<BulletRun>();
}

BulletRun::~BulletRun() {
    for (EnemyBullet* bullet : bullets_) {
        if (bullet) letGo(bullet);
    }
}

void BulletRun::add(EnemyBullet* bullet) {
    if (bullet == nullptr || bullet->run_ == this) return;
    if (bullet->run_ != nullptr) bullet->run_->remove(bullet);
    bullet->retain();
    bullet->run_ = this;
    bullet->leavingRun_ = 0;
    bullet->runPlace_ = static_cast<uint32_t>(bullets_.size());
    bullets_.push_back(bullet);
}

void BulletRun::remove(EnemyBullet* bullet) {
    if (bullet == nullptr || bullet->run_ != this) return;
    // A marked bullet's place stays in the marks as a hole, which removeMarked passes over.
    takeOut(bullet);
    closeUpIfSparse();
}

void BulletRun::markLeaving(EnemyBullet* bullet) {
    if (bullet == nullptr || bullet->run_ != this || bullet->leavingRun_) return;
    bullet->leavingRun_ = 1;
    marked_.push_back(bullet->runPlace_);
}

void BulletRun::removeMarked() {
    if (marked_.empty()) return;
    for (uint32_t place : marked_) {
        if (EnemyBullet* bullet = bullets_[place]) takeOut(bullet);
    }
    marked_.clear();
    closeUpIfSparse();
}

std::vector<EnemyBullet*> BulletRun::getBullets() const {
    std::vector<EnemyBullet*> drawn;
    drawn.reserve(bullets_.size() - holes_);
    for (EnemyBullet* bullet : bullets_) {
        if (bullet) drawn.push_back(bullet);
    }
    return drawn;
}

void BulletRun::takeOut(EnemyBullet* bullet) {
    bullets_[bullet->runPlace_] = nullptr;
    ++holes_;
    letGo(bullet);
}

// Not while marks are pending: they name places.
void BulletRun::closeUpIfSparse() {
    if (!marked_.empty() || !list_holes::worthClosingUp(holes_, bullets_.size())) return;
    list_holes::closeUp(bullets_, [](EnemyBullet* bullet, size_t, size_t to) {
        bullet->runPlace_ = static_cast<uint32_t>(to);
    });
    holes_ = 0;
}

// The bullet may be gone once the run lets go: it is not touched after.
void BulletRun::letGo(EnemyBullet* bullet) {
    bullet->run_ = nullptr;
    bullet->leavingRun_ = 0;
    bullet->release();
}

void BulletRun::draw(e2d::Renderer& renderer, const e2d::AffineTransform& transform) {
    const e2d::Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (const EnemyBullet* bullet : bullets_) {
        if (bullet == nullptr) continue;
        const e2d::SpriteLook& look = bullet->getLook();
        look.draw(renderer, transform * look.transformAt(bullet->position, bullet->getRotation()), color);
    }
}

} // namespace kt_game_skyrift
