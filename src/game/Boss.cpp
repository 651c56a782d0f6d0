// Boss: the enemy of a level.
#include "game/Boss.h"

#include "data/AppConst.h"
#include "effects/ParticleEffectGenerator.h"
#include "effects/Shake.h"
#include "engine/action/Animate.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/AnimationUtil.h"
#include "game/BulletCommand.h"
#include "game/GameManager.h"
#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

// Builds the boss from its catalogue entry, steps it and blows it up. On each move a living boss
// runs its pattern first and slides afterwards, so bullets of that step start from the position
// before the slide. Damage only lowers the hit points; ending the boss is a separate call to
// destroy().
Boss* Boss::create(BulletMLParser* parser, const BossInfo& info) {
    return e2d::createWithInit<Boss>(parser, info);
}

Boss::~Boss() {
    e2d::log("Boss::~Boss");
    // The runner was created with a pointer to this boss and belongs to it, so it goes here.
    delete runner;
    // Balances the retain in createAnimation(); the pointer stays null when the sheet gave no
    // frames.
    if (firstFrame) firstFrame->release();
    if (!plistName.empty()) e2d::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(plistName);
}

bool Boss::init(BulletMLParser* parser, const BossInfo& info) {
    if (!Bullet::init()) return false;
    id = info.id;
    textureId = info.textureId;
    maxHp = info.HP;
    actionBulletTexture = info.action_bullet_texture;
    simpleBulletTexture = info.simple_bullet_texture;
    // Named by textureId, not id, so several bosses can share a sheet. It has to be set before
    // createAnimation(), which loads by this name.
    plistName = "boss_" + std::to_string(textureId) + ".plist";
    createAnimation();
    if (parser) {
        runner = new BulletCommand(parser, this);
    } else {
        e2d::logTagged("game", "Boss::init: boss %d has no pattern document; it moves but fires nothing", id);
    }
    type = OBJECT_BOSS;
    hp = maxHp;
    // For the base movement this is a sign, not an angle: -1 times speed 2 starts the boss 2
    // points to the left per step.
    direction = -1.0;
    speed = 2.0;
    return true;
}

void Boss::createAnimation() {
    // Passed on as zero, so that loadAnimation() fills in the first frame's size.
    e2d::Size size;
    e2d::Animation* animation = AnimationUtil::loadAnimation(plistName, "%d.png", 0.1f, size);
    if (animation->getFrameCount() == 0) {
        e2d::logTagged("game", "Boss::createAnimation: %s gives no frames; the boss is invisible",
                       plistName.c_str());
        return;
    }
    firstFrame = animation->getFrames().front()->getSpriteFrame();
    // Held by a raw pointer for the boss's whole life, so it needs a reference of its own.
    firstFrame->retain();
    setContentSize(size);
    animSprite = e2d::Sprite::createWithSpriteFrame(firstFrame);
    animSprite->setPosition(size.width / 2, size.height / 2);
    addChild(animSprite);
    auto* forth = e2d::Animate::create(animation);
    auto* back = forth->reverse();
    animSprite->runAction(e2d::RepeatForever::create(e2d::Sequence::create(forth, back)));
}

int Boss::runPattern() {
    if (runner) runner->runSafely();
    return GameManager::getInstance()->turn;
}

void Boss::slide() {
    const e2d::Rect area = VisibleRect::getVisibleRect();
    const float halfWidth = getContentSize().width / 2;
    e2d::Vec2 next = position;
    next.x = static_cast<float>(position.x + direction * speed);
    // With an area from 0 to 640 and a half width of 100, x may run from 100 to 540. A step from
    // 539 to 541 flips the direction but is still taken; the next one leads back to 539.
    if (next.x > area.getMaxX() - halfWidth || next.x < area.getMinX() + halfWidth) direction = -direction;
    setPosition(next);
}

void Boss::move(float) {
    if (!isAlive) return;
    runPattern();
    slide();
}

int Boss::beDamaged(int damage) {
    // Stops at zero: 5 hit points less 8 damage leave 0, and the caller learns this from the
    // return value.
    hp = std::max(hp - damage, 0);
    return hp;
}

void Boss::destroy() {
    isAlive = false;
    stopAllActions();
    removeAllChildrenWithCleanup(true);
    // The sprite was among the children just removed, so the pointer must not outlive it.
    animSprite = nullptr;
    if (e2d::Node* bang = particle::ParticleEffectGenerator::getBigBangEffectEmitter()) {
        bang->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        // Added after the children are cleared, or the explosion would go with them.
        addChild(bang);
    }
    if (e2d::Node* layer = getParent()) {
        // Drawn one after the other: argument order would be the compiler's choice.
        const float u = e2d::Random::random01();
        const float v = e2d::Random::random01();
        // Each axis gets a strength from 5 to 10: a draw of 0.5 gives 7.5. The shake runs on the
        // parent, so everything on that layer shakes with it.
        const e2d::Vec2 strength(5 * u + 5, 5 * v + 5);
        layer->runAction(Shake::actionWithDuration(2.5f, strength, true));
    }
    if (AppConst::hasSound) e2d::AudioEngine::getInstance().playEffect(AppConst::SOUND_BOSS_EXPLOSION);
}

} // namespace kt_game_skyrift
