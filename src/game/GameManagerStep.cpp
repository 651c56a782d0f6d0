// GameManager: the step: physics contacts between boss, craft and shots, enemy hits through the
// grid, and moving every object.
#include "game/GameManager.h"

#include <algorithm>
#include <cstdint>

#include "game/ActionBullet.h"
#include "game/BattleFeedback.h"
#include "game/Boss.h"
#include "game/HUDLayer.h"
#include "game/MyContactListener.h"
#include "game/Shot.h"
#include "game/SimpleBullet.h"
#include "game/SpaceCraft.h"

namespace kt_game_skyrift {

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;

MovingSprite* spriteOf(b2Fixture* fixture) {
    return reinterpret_cast<MovingSprite*>(fixture->GetBody()->GetUserData().pointer);
}

bool isEnemy(ObjectType type) {
    return type == OBJECT_BOSS || type == OBJECT_SIMPLE_BULLET || type == OBJECT_ACTION_BULLET;
}

} // namespace

// ---------------------------------------------------------------- the step

void GameManager::update(float dt) {
    if (state != STATE_PLAYING) return;
    world->Step(dt, 10, 10);
    syncBodiesToSprites();
    if (state == STATE_PLAYING) {
        if (!applyContacts()) return;
        if (craft) craft->fire();
        checkCollision();
    }
    moveObjects(dt);
    removeNoted();
    ++turn;
}

void GameManager::syncBodiesToSprites() {
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        auto* sprite = reinterpret_cast<MovingSprite*>(body->GetUserData().pointer);
        if (sprite == nullptr) continue;
        const b2Vec2 at(sprite->getPositionX() / PTM_RATIO, sprite->getPositionY() / PTM_RATIO);
        body->SetTransform(at, -sprite->getRotation() * DEGREES_TO_RADIANS);
    }
}

bool GameManager::applyContacts() {
    // By index: ending the level destroys bodies, which erases records.
    const std::vector<MyContact>& contacts = contactListener->contacts;
    for (size_t i = 0; i < contacts.size(); ++i) {
        MovingSprite* a = spriteOf(contacts[i].fixtureA);
        MovingSprite* b = spriteOf(contacts[i].fixtureB);
        if (a == nullptr || b == nullptr) continue;
        bool goOn = true;
        if (a->type == OBJECT_BOSS && b->type == OBJECT_SHOT) {
            goOn = shotHit(static_cast<Shot*>(b));
        } else if (a->type == OBJECT_SHOT && b->type == OBJECT_BOSS) {
            goOn = shotHit(static_cast<Shot*>(a));
        } else if (a->type == OBJECT_BOSS && b->type == OBJECT_CRAFT) {
            goOn = bossTouch(static_cast<SpaceCraft*>(b));
        } else if (a->type == OBJECT_CRAFT && b->type == OBJECT_BOSS) {
            goOn = bossTouch(static_cast<SpaceCraft*>(a));
        }
        if (!goOn) return false;
    }
    return true;
}

bool GameManager::shotHit(Shot* shot) {
    BattleFeedback::shotLanded(objectLayer, *shot);
    shot->destroy();
    shot->isAlive = false;
    if (boss == nullptr) return true;
    const int bossHp = boss->beDamaged(shot->damage);
    if (hud) hud->updateBossHP(bossHp);
    if (bossHp > 0) return true;
    state = STATE_ENDED;
    boss->destroy();
    isWin = true;
    endGame();
    return false;
}

bool GameManager::bossTouch(SpaceCraft* touchingCraft) {
    if (!touchingCraft->isTouchingBoss) {
        touchingCraft->isTouchingBoss = true;
        contactTicks = 0;
    } else {
        ++contactTicks;
    }
    if (contactTicks % TOUCH_DAMAGE_PERIOD != 0) return true;
    return damageCraft(HIT_DAMAGE);
}

bool GameManager::damageCraft(int damage) {
    if (craft == nullptr) return true;
    const int craftHp = craft->beDamaged(damage);
    if (hud) hud->updateCraftHP(craftHp);
    if (craftHp > 0) return true;
    state = STATE_ENDED;
    craft->destroy();
    isWin = false;
    endGame();
    return false;
}

void GameManager::checkCollision() {
    if (craft == nullptr) return;
    SpatialManager* grid = SpatialManager::getInstance();
    grid->getObjectsInCell(craft->cellId, cellObjects_);
    poolHits_.clear();
    if (craft->cellId >= 0 && craft->cellId < grid->getCellCount()) {
        const e2d::Rect deadSquare = MovingSprite::deadSquareOf(*craft);
        poolCandidates_.clear();
        simpleBullets_.filedIn(craft->cellId, poolCandidates_);
        for (uint32_t place : poolCandidates_) {
            if (simpleBullets_.hits(place, deadSquare)) poolHits_.push_back(place);
        }
        std::sort(poolHits_.begin(), poolHits_.end(), [this](uint32_t a, uint32_t b) {
            return simpleBullets_.at(a).filedAt < simpleBullets_.at(b).filedAt;
        });
    }
    hitCraftFromCell();
}

// A pooled bullet that missed does nothing, so only the hits are merged in.
// A bullet that hits is dead at once and leaves the pool in the walk below,
// unmoved, as a hit object leaves the list.
bool GameManager::hitCraftFromCell() {
    size_t nextHit = 0;
    const auto pooledHitsFiledBefore = [&](uint32_t stamp) {
        for (; nextHit < poolHits_.size() && simpleBullets_.at(poolHits_[nextHit]).filedAt < stamp; ++nextHit) {
            simpleBullets_.kill(poolHits_[nextHit]);
            if (!damageCraft(HIT_DAMAGE)) return false;
        }
        return true;
    };
    for (MovingBody* object : cellObjects_) {
        if (object == nullptr) continue;
        if (!pooledHitsFiledBefore(object->filedAt_)) return false;
        if (!object->isAlive || !isEnemy(object->type)) continue;
        if (!object->checkCollision(craft)) {
            if (object->type == OBJECT_ACTION_BULLET) object->isOverlapping = false;
            continue;
        }
        if (object->type == OBJECT_SIMPLE_BULLET) {
            // Out of the grid now, out of the layer and the list with the step's
            // other leavers: the walk below passes over it.
            SpatialManager::getInstance()->removeObject(object);
            noteForRemoval(object);
        } else if (object->type == OBJECT_ACTION_BULLET) {
            // Once per continuous overlap; the bullet stays in play.
            if (object->isOverlapping) continue;
            object->isOverlapping = true;
        }
        if (!damageCraft(HIT_DAMAGE)) return false;
    }
    return pooledHitsFiledBefore(UINT32_MAX);
}

// Asks for the cache lines a move touches of the objects a few places ahead:
// objects are separate allocations, and with thousands of them on the field a
// crowded step otherwise mostly waits for memory. A move reads most of a
// bullet's lines; an action bullet also wakes its runner's impl, whose address
// is read from a bullet asked for earlier.
[[gnu::always_inline]] inline void GameManager::prefetchAhead(size_t index) const {
    constexpr size_t AHEAD = 8;
    constexpr size_t RUNNER_AHEAD = 4;
    if (index + RUNNER_AHEAD < objects.size()) {
        const MovingBody* soon = objects[index + RUNNER_AHEAD];
        if (soon->shape_ == MovingBody::Shape::ACTION_BULLET)
            static_cast<const ActionBullet*>(soon)->runner()->prefetch();
    }
    if (index + AHEAD >= objects.size()) return;
    // By address alone (reading the object here would wait for it): a bullet's
    // moving state starts a reference count after its allocation does, and the
    // rest of the bullet follows it. An action bullet takes 232 bytes, its
    // runner's flags and heading sines near the end: allocations are only
    // 16-byte aligned, so it spans up to five lines, and each is asked for.
    const char* next = reinterpret_cast<const char*>(objects[index + AHEAD]);
    __builtin_prefetch(next - 16);
    __builtin_prefetch(next + 48);
    __builtin_prefetch(next + 112);
    __builtin_prefetch(next + 176);
    __builtin_prefetch(next + 215);
}

void GameManager::moveObjects(float dt) {
    const MovingBody::Field field = MovingBody::Field::current();
    // Where the leavers are is noted on the way, for removeNoted().
    if (++walk_ == 0) ++walk_;
    walkRemovals_.clear();
    walkRemovalsHold_ = true;
    // The length is read again on every turn: bullets fired in this walk move in it too.
    for (size_t i = 0; i < objects.size(); ++i) {
        prefetchAhead(i);
        MovingBody* object = objects[i];
        if (object->walkMark_ == walk_) walkRemovalsHold_ = false;
        object->walkMark_ = walk_;
        // Hit and taken out by this step's collision check.
        if (object->pendingRemovals_ > 0) {
            walkRemovals_.push_back(i);
            continue;
        }
        if (object->isAlive) {
            // The bullets, by far the most of the list, as their move() would.
            switch (object->shape_) {
            case MovingBody::Shape::SIMPLE_BULLET:
                static_cast<SimpleBullet*>(object)->flyIn(field);
                break;
            case MovingBody::Shape::ACTION_BULLET:
                static_cast<ActionBullet*>(object)->flyIn(field);
                break;
            case MovingBody::Shape::OTHER:
                object->move(dt);
                break;
            }
            continue;
        }
        if (object->type == OBJECT_SHOT) destroyBody(object);
        if (object->type == OBJECT_BOSS) continue;
        noteForRemoval(object);
        walkRemovals_.push_back(i);
    }
    // Nothing a pooled bullet does depends on the objects, nor theirs on it:
    // the bullets fired in the walk above move in this one.
    simpleBullets_.fly(field);
}

} // namespace kt_game_skyrift
