// GameManager: what is on the field: physics bodies, the object list, enemy bullets joining
// their draw runs, shots, and the step's removals.
#include "game/GameManager.h"

#include "bulletml/BulletMLState.h"
#include "game/ActionBullet.h"
#include "game/Boss.h"
#include "game/BulletBatch.h"
#include "game/BulletRun.h"
#include "game/MyContactListener.h"
#include "game/Shot.h"
#include "game/SimpleBullet.h"

namespace kt_game_skyrift {

namespace {

void filterFor(ObjectType type, b2Filter& filter) {
    switch (type) {
    case OBJECT_CRAFT:
        filter.categoryBits = 0x0008;
        filter.maskBits = 0x0001;
        break;
    case OBJECT_BOSS:
        filter.categoryBits = 0x0001;
        filter.maskBits = 0x0018;
        break;
    case OBJECT_SHOT:
        filter.categoryBits = 0x0010;
        filter.maskBits = 0x0001;
        break;
    default:
        filter.categoryBits = 0x0001;
        filter.maskBits = 0xFFFF;
        break;
    }
}

} // namespace

// ---------------------------------------------------------------- objects

void GameManager::addBoxBodyForSprite(MovingSprite* sprite) {
    if (sprite->body) destroyBody(sprite);
    b2BodyDef bodyDef;
    // Only boss-craft and boss-shot pairs ever touch, so the boss alone needs a
    // dynamic body for those contacts to be found; the craft and the shots are
    // static. Bodies never move by physics (each step places them), and a
    // static body is no island of its own for the world step to solve, which
    // with a shot each was most of the step's physics. The same contacts begin
    // and end as between dynamic bodies.
    const bool touchesOnlyTheBoss = sprite->type == OBJECT_SHOT || sprite->type == OBJECT_CRAFT;
    bodyDef.type = touchesOnlyTheBoss ? b2_staticBody : b2_dynamicBody;
    bodyDef.position.Set(sprite->getPositionX() / PTM_RATIO, sprite->getPositionY() / PTM_RATIO);
    bodyDef.angle = 0;
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    b2Body* body = world->CreateBody(&bodyDef);

    // A box without area has no mass and Box2D refuses it; a picture that failed
    // to load still gets a tiny body so the object keeps working.
    const e2d::Size size = sprite->getContentSize();
    const float halfWidth = std::max(size.width / PTM_RATIO / 2, 0.01f);
    const float halfHeight = std::max(size.height / PTM_RATIO / 2, 0.01f);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    box.m_radius = 0.01f;
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 10.0f;
    fixture.friction = 0.2f;
    fixture.restitution = 0.0f;
    fixture.isSensor = true;
    filterFor(sprite->type, fixture.filter);
    body->CreateFixture(&fixture);
    sprite->body = body;
}

void GameManager::addMovingObject(MovingBody* object) {
    object->reference().retain();
    object->serial_ = ++serials_;
    objects.push_back(object);
}

void GameManager::removeMovingObject(MovingBody* object) {
    walkRemovalsHold_ = false;
    SpatialManager::getInstance()->removeObject(object);
    const auto found = std::find(objects.begin(), objects.end(), object);
    if (found == objects.end()) return;
    objects.erase(found);
    object->reference().release();
}

// A bullet added to the layer as a child would be drawn after every child of
// z 0 or below; it joins the run drawn there, or a new run if something else
// is drawn there.
void GameManager::putOnField(EnemyBullet* bullet) {
    const std::vector<e2d::Node*>& drawn = objectLayer->getChildren();
    auto place = drawn.end();
    while (place != drawn.begin() && (*(place - 1))->getLocalZOrder() > 0)
        --place;
    BulletRun* run = place != drawn.begin() ? dynamic_cast<BulletRun*>(*(place - 1)) : nullptr;
    if (run == nullptr) {
        run = BulletRun::create();
        objectLayer->addChild(run);
    }
    run->add(bullet);
}

void GameManager::addEnermyBullet(EnemyBullet* bullet) {
    if (objectLayer == nullptr || bullet == nullptr) return;
    putOnField(bullet);
    addMovingObject(bullet);
}

void GameManager::addEnermyBullet(ObjectType type, BulletMLState* state, const e2d::Vec2& position,
                                  double direction, double speed, const std::string& texture,
                                  e2d::ui::TextureResType resType, const BulletMLNode* origin) {
    if (objectLayer == nullptr || (type != OBJECT_SIMPLE_BULLET && type != OBJECT_ACTION_BULLET)) {
        delete state;
        return;
    }
    static const std::string noTexture;
    if (type == OBJECT_SIMPLE_BULLET) {
        delete state;
        const std::string& picture =
            texture.empty() ? (boss ? boss->simpleBulletTexture : noTexture) : texture;
        addSimpleBullet(position, direction, speed, picture, resType, origin);
        return;
    }
    const std::string& picture = texture.empty() ? (boss ? boss->actionBulletTexture : noTexture) : texture;
    EnemyBullet* bullet = ActionBullet::create(state, position, direction, speed, picture.c_str(), resType);
    if (bullet == nullptr) return;
    bullet->origin = origin;
    putOnField(bullet);
    addMovingObject(bullet);
}

// A picture that cannot be found fires nothing (the look has logged it).
void GameManager::addSimpleBullet(const e2d::Vec2& position, double direction, double speed,
                                  const std::string& texture, e2d::ui::TextureResType resType,
                                  const BulletMLNode* origin) {
    if (!simpleBullets_.add(position, direction, speed, texture, resType, serials_ + 1,
                            MovingBody::Field::current(), origin))
        return;
    ++serials_;
    if (batch_ == nullptr) {
        batch_ = BulletBatch::create(simpleBullets_);
        batch_->retain();
    }
    if (batch_->getParent() == objectLayer) return;
    if (batch_->getParent() != nullptr) batch_->removeFromParentAndCleanup(true);
    objectLayer->addChild(batch_);
}

void GameManager::clearSimpleBullets() {
    simpleBullets_.clear();
    if (batch_ != nullptr && batch_->getParent() != nullptr) batch_->removeFromParentAndCleanup(true);
}

void GameManager::flySimpleBullets() {
    simpleBullets_.fly(MovingBody::Field::current());
}

void GameManager::addShot(Shot* shot) {
    if (objectLayer == nullptr || shot == nullptr) return;
    objectLayer->addChild(shot);
    addMovingObject(shot);
    addBoxBodyForSprite(shot);
}

void GameManager::takeOffField(MovingBody* object) {
    if (MovingSprite* sprite = object->asSprite()) {
        if (sprite->getParent()) sprite->removeFromParentAndCleanup(true);
        return;
    }
    EnemyBullet* bullet = object->asEnemyBullet();
    BulletRun* run = bullet->getRun();
    if (run == nullptr) return;
    run->retain();
    run->remove(bullet);
    if (run->empty() && run->getParent() != nullptr) run->removeFromParentAndCleanup(true);
    run->release();
}

void GameManager::noteForRemoval(MovingBody* object) {
    ++object->pendingRemovals_;
    noted_.push_back(object);
}

// What removeMovingObject does for each noted object, for all of them at once:
// out of the grid, the first occurrence of each out of `objects` in one pass
// that keeps the order of the rest, out of the layer and the bullet runs (runs
// left empty go too); the list's references go last. An object the layer or a
// run alone held may be gone after they let go, so nothing touches the noted
// objects after that.
void GameManager::removeNoted() {
    if (noted_.empty()) {
        walkRemovalsHold_ = false;
        return;
    }
    SpatialManager* grid = SpatialManager::getInstance();
    for (MovingBody* object : noted_)
        grid->removeObject(object);
    if (!dropWalkRemovals()) {
        size_t kept = 0;
        for (MovingBody* object : objects) {
            if (object->pendingRemovals_ > 0) {
                --object->pendingRemovals_;
                released_.push_back(object);
                continue;
            }
            objects[kept++] = object;
        }
        objects.resize(kept);
    }
    leaving_.clear();
    for (MovingBody* object : noted_) {
        // Noted more times than it was listed: nothing more is owed.
        object->pendingRemovals_ = 0;
        if (EnemyBullet* bullet = object->asEnemyBullet()) {
            markLeavingRun(bullet);
            continue;
        }
        MovingSprite* sprite = object->asSprite();
        if (objectLayer != nullptr && sprite->getParent() == objectLayer) leaving_.push_back(sprite);
    }
    for (MovingBody* object : noted_) {
        MovingSprite* sprite = object->asSprite();
        if (sprite && sprite->getParent() != nullptr && sprite->getParent() != objectLayer)
            takeOffField(sprite);
    }
    noted_.clear();
    closeMarkedRuns();
    if (!leaving_.empty()) objectLayer->removeChildren(leaving_, true);
    for (MovingBody* object : released_)
        object->reference().release();
    released_.clear();
}

// The walk's places are used when each names a different object noted exactly
// once and there are as many as notings: then they are the noted objects
// themselves, each listed once (the walk met no object twice), which is what
// the pass over every object would find, without reading the thousands kept
// (that pass waited for memory on every one of them).
bool GameManager::dropWalkRemovals() {
    const bool hold = walkRemovalsHold_;
    walkRemovalsHold_ = false;
    if (!hold || walkRemovals_.empty() || walkRemovals_.size() != noted_.size()) return false;
    // Each place claims its object (-1), so that a second claim of it fails.
    size_t claimed = 0;
    for (; claimed < walkRemovals_.size(); ++claimed) {
        const size_t place = walkRemovals_[claimed];
        if (place >= objects.size() || (claimed > 0 && place <= walkRemovals_[claimed - 1]) ||
            objects[place]->pendingRemovals_ != 1)
            break;
        objects[place]->pendingRemovals_ = -1;
    }
    if (claimed < walkRemovals_.size()) {
        for (size_t i = 0; i < claimed; ++i)
            objects[walkRemovals_[i]]->pendingRemovals_ = 1;
        return false;
    }
    // The stretches between the places close up as whole blocks.
    auto kept = objects.begin() + static_cast<std::ptrdiff_t>(walkRemovals_.front());
    for (size_t r = 0; r < walkRemovals_.size(); ++r) {
        const auto gone = objects.begin() + static_cast<std::ptrdiff_t>(walkRemovals_[r]);
        released_.push_back(*gone);
        const auto stretchEnd = r + 1 < walkRemovals_.size()
                                    ? objects.begin() + static_cast<std::ptrdiff_t>(walkRemovals_[r + 1])
                                    : objects.end();
        kept = std::copy(gone + 1, stretchEnd, kept);
    }
    objects.erase(kept, objects.end());
    return true;
}

void GameManager::markLeavingRun(EnemyBullet* bullet) {
    BulletRun* run = bullet->getRun();
    if (run == nullptr) return;
    if (!run->hasMarked()) markedRuns_.push_back(run);
    run->markLeaving(bullet);
}

// Runs left empty leave the object layer with the step's other leavers
// (`leaving_`); one elsewhere leaves its parent at once.
void GameManager::closeMarkedRuns() {
    for (BulletRun* run : markedRuns_) {
        run->removeMarked();
        if (!run->empty() || run->getParent() == nullptr) continue;
        if (objectLayer != nullptr && run->getParent() == objectLayer) {
            leaving_.push_back(run);
        } else {
            run->removeFromParentAndCleanup(true);
        }
    }
    markedRuns_.clear();
}

void GameManager::destroyBody(MovingBody* object) {
    MovingSprite* sprite = object->asSprite();
    if (sprite == nullptr || sprite->body == nullptr) return;
    world->DestroyBody(sprite->body);
    sprite->body = nullptr;
}

} // namespace kt_game_skyrift
