// SpaceCraft: the player's ship, built from the equipped craft at its upgrade level.
#include "game/SpaceCraft.h"

#include <cmath>

#include "data/AppConst.h"
#include "data/BulletData.h"
#include "data/UserInfo.h"
#include "effects/ParticleEffectGenerator.h"
#include "effects/Shake.h"
#include "engine/action/Animate.h"
#include "engine/action/BezierTo.h"
#include "engine/action/CallFunc.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/AnimationUtil.h"
#include "game/BattleFeedback.h"
#include "game/Boss.h"
#include "game/GameManager.h"
#include "game/Missile.h"

namespace kt_game_skyrift {

namespace {

// Both _getShot and _fireSlot test this id, and the two must agree: launchMissile casts the shot
// to Missile without a check.
constexpr int MISSILE_BULLET_ID = 4;

// The two draws are separate statements: the order of a call's arguments is up to
// the compiler, and a seeded run must shake the same whichever one built it.
e2d::Vec2 randomShakeStrength() {
    const float u = e2d::Random::random01();
    const float v = e2d::Random::random01();
    return e2d::Vec2(5 * u + 5, 5 * v + 5);
}

// Level n uses entry n - 1 of four lists, so level 3 needs at least three entries in each. init
// relies on this when it indexes them unchecked.
bool coversLevel(const CraftInfo& info, int level) {
    const size_t n = static_cast<size_t>(level);
    return level >= 1 && info.armor.size() >= n && info.slots.size() >= n && info.deadPoints.size() >= n &&
           info.slotPositions.size() >= n;
}

} // namespace

SpaceCraft* SpaceCraft::create(const CraftInfo& info, int level) {
    return e2d::createWithInit<SpaceCraft>(info, level);
}

SpaceCraft::~SpaceCraft() {
    e2d::log("SpaceCraft::~SpaceCraft");
    // The name is still empty when init refused the craft, and then there is no sheet to give
    // back.
    if (!plistName.empty()) e2d::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(plistName);
}

bool SpaceCraft::init(const CraftInfo& craftInfo, int craftLevel) {
    if (!coversLevel(craftInfo, craftLevel)) {
        e2d::logTagged("game", "SpaceCraft::init: craft %d has no level %d", craftInfo.id, craftLevel);
        return false;
    }
    if (!MovingSprite::init()) return false;
    type = OBJECT_CRAFT;
    info = craftInfo;
    level = craftLevel;
    hp = info.HP + info.armor[level - 1];
    deadPoint = info.deadPoints[level - 1];
    // The cap matches lastFireTurns, which holds MAX_SLOTS entries.
    slots = std::min(info.slots[level - 1], MAX_SLOTS);
    plistName = "craft_" + std::to_string(info.textureId) + ".plist";
    // This needs info, level and plistName in place, and it sets the content size from which the
    // offsets below are worked out.
    _createAnimation();
    const e2d::Size size = getContentSize();
    hitOffset = e2d::Vec2(size.width / 2 - deadPoint.x, size.height / 2 - deadPoint.y);
    slotOffsets.clear();
    for (const e2d::Vec2& p : info.slotPositions[level - 1]) {
        // Slot points count from the picture's corner, while _fireSlot adds offsets to the ship's
        // position, so half the size comes off: on a 100 x 80 picture the point (20, 60) becomes
        // (-30, 20).
        slotOffsets.emplace_back(p.x - size.width / 2, p.y - size.height / 2);
    }
    lastFireTurns.assign(MAX_SLOTS, 0);
    return true;
}

// The frames play on a child sprite, not on the ship itself, so destroy() can take the picture
// away and leave the ship's node in its layer. Texture 2 at level 3 gives the pattern
// "craft_2_lv3_%d.png".
void SpaceCraft::_createAnimation() {
    const std::string format =
        "craft_" + std::to_string(info.textureId) + "_lv" + std::to_string(level) + "_%d.png";
    e2d::Size size;
    e2d::Animation* animation = AnimationUtil::loadAnimation(plistName, format, 0.1f, size);
    setContentSize(size);
    e2d::Sprite* picture = e2d::Sprite::create();
    picture->setContentSize(size);
    picture->setPosition(size.width / 2, size.height / 2);
    addChild(picture);
    // Without frames there is no front() to read, so the ship stays in play with a blank picture.
    if (animation->getFrameCount() > 0) {
        picture->setSpriteFrame(animation->getFrames().front()->getSpriteFrame());
        picture->runAction(e2d::RepeatForever::create(e2d::Animate::create(animation)));
    } else {
        e2d::logTagged("game", "SpaceCraft::_createAnimation: %s gives no frames for level %d",
                       plistName.c_str(), level);
    }
}

// Rounds up, so a part of a step counts as a whole one: 0.25 s gives 15 steps, 0.26 s gives 16.
int SpaceCraft::reloadSteps(float reloadSeconds) {
    return static_cast<int>(std::ceil(reloadSeconds * 60.0f));
}

void SpaceCraft::fire() {
    for (int slot = 1; slot <= slots; ++slot)
        _fireSlot(slot);
}

// Slots count from 1. A slot without an offset, an unknown bullet or an uncovered level ends the
// call quietly, with the slot's cool-down untouched.
void SpaceCraft::_fireSlot(int slot) {
    const size_t i = static_cast<size_t>(slot - 1);
    if (slot < 1 || i >= slotOffsets.size() || i >= lastFireTurns.size()) return;
    UserInfo* user = UserInfo::getInstance();
    // Read in place: copying the record on every step just to test a cool-down would allocate.
    const auto record = BulletData::list.find(user->bulletId);
    if (record == BulletData::list.end()) return;
    const int bulletLevel = user->levelOfBullet(user->bulletId);
    const size_t li = static_cast<size_t>(bulletLevel - 1);
    if (bulletLevel < 1 || li >= record->second.reload.size() || li >= record->second.speed.size()) return;

    GameManager* manager = GameManager::getInstance();
    const int now = manager->turn;
    // A stamp of 0 also means "not fired yet", so turn 0 is let through; otherwise the opening
    // shot would have to wait out a full reload.
    const bool firstShot = lastFireTurns[i] == 0 && now == 0;
    // The comparison includes the last waiting step: with 15 reload steps and a shot on turn 100,
    // turns 101 to 115 are refused and 116 fires.
    if (!firstShot && now - lastFireTurns[i] <= reloadSteps(record->second.reload[li])) return;

    BulletInfo bulletInfo = record->second;
    Shot* shot = _getShot(bulletInfo, bulletLevel);
    // Shot::init also checks the damage list, so a shot can still fail here. The stamp below is
    // then not written, and the slot tries again on the next call.
    if (shot == nullptr) return;
    // The position must be set before launchMissile, which takes it as the start of the curve.
    shot->setPosition(position + slotOffsets[i]);
    manager->addShot(shot);
    if (AppConst::hasSound && !bulletInfo.sfx.empty()) {
        e2d::AudioEngine::getInstance().playEffect(bulletInfo.sfx, false, 1, 0, 1);
    }
    if (bulletInfo.id == MISSILE_BULLET_ID) launchMissile(shot, bulletInfo.speed[li]);
    lastFireTurns[i] = now;
}

Shot* SpaceCraft::_getShot(BulletInfo& bulletInfo, int bulletLevel) {
    if (bulletInfo.id == MISSILE_BULLET_ID) return Missile::create(bulletInfo, bulletLevel);
    return Shot::create(bulletInfo, bulletLevel);
}

void SpaceCraft::launchMissile(Shot* shot, float flightSpeed) {
    auto* missile = static_cast<Missile*>(shot);
    missile->lastPosition = missile->position;
    // One sign serves both control points, so the curve swings out to a single side.
    const float side = (e2d::Random::next() % 2 == 1) ? 1.0f : -1.0f;
    const float u1 = e2d::Random::random01();
    const float u2 = e2d::Random::random01();
    const float u3 = e2d::Random::random01();
    const float u4 = e2d::Random::random01();
    const e2d::Vec2 start = missile->position;
    const Boss* boss = GameManager::getInstance()->boss;
    e2d::BezierConfig curve;
    curve.controlPoint1 = start + e2d::Vec2(side * (100 * u1 + 50), 50 * u2 + 50);
    curve.controlPoint2 = start + e2d::Vec2(side * (100 * u3 + 100), 50 * u4 + 100);
    // The target is the boss's position at launch; the curve does not follow the boss afterwards.
    // With no boss the missile heads 800 units up.
    curve.endPosition = boss ? boss->position : start + e2d::Vec2(0, 800);
    const float distance = curve.endPosition.distance(start);
    // Speed is distance per step, at 60 steps a second: 600 units at speed 10 take 60 steps, or 1
    // second. The straight distance is used, so a bent path is flown somewhat faster. A speed of
    // zero skips the division.
    const float duration = flightSpeed > 0 ? distance / flightSpeed / 60.0f : 0.0f;
    // Ends the missile when the curve is finished, whether or not it met anything there.
    auto* landed = e2d::CallFunc::create([missile]() {
        missile->destroy();
        missile->isAlive = false;
    });
    missile->runAction(e2d::Sequence::create(e2d::BezierTo::create(duration, curve), landed));
}

// Returns the hit points left, never below 0: 20 points less 30 damage gives 0. It does not call
// destroy(); that is left to the caller, and the fatal hit starts no shake here.
int SpaceCraft::beDamaged(int damage) {
    hp -= damage;
    if (hp > 0) {
        if (e2d::Node* layer = getParent())
            layer->runAction(Shake::actionWithDuration(0.3f, randomShakeStrength(), true));
        BattleFeedback::craftHit(*this);
    } else {
        hp = 0;
    }
    return hp;
}

void SpaceCraft::destroy() {
    isAlive = false;
    stopAllActions();
    // The children go before the flare is added, or the flare would be removed with them.
    removeAllChildrenWithCleanup(true);
    if (e2d::Node* flare = particle::ParticleEffectGenerator::getFlareEffectEmitter()) {
        flare->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(flare);
    }
    if (e2d::Node* layer = getParent())
        layer->runAction(Shake::actionWithDuration(2.5f, randomShakeStrength(), true));
    if (AppConst::hasSound) e2d::AudioEngine::getInstance().playEffect(AppConst::SOUND_CRAFT_EXPLOSION);
    BattleFeedback::craftDestroyed(*this);
}

} // namespace kt_game_skyrift
