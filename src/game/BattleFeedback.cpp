// Battle feedback: sprites that fade and remove themselves, and sounds.
#include "game/BattleFeedback.h"

#include <algorithm>
#include <cstdio>

#include "data/AppConst.h"
#include "ui/kit/VisibleRect.h"
#include "data/BulletData.h"
#include "effects/ParticleEffectGenerator.h"
#include "engine/action/Blink.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/Shot.h"
#include "game/SpaceCraft.h"

namespace kt_game_skyrift {
namespace {

// Turns battle events into short-lived sprites and sounds. Each visual piece follows one path:
// look the picture up, give up quietly if it is absent, place it, then run a sequence that ends in
// RemoveSelf, so no caller has to keep a pointer. The craft's flash is the exception: it acts on
// the craft itself and is found again by its tag.
constexpr int FLASH_TAG = 0x5f1a;
constexpr float FLASH_SECONDS = 0.24f;
constexpr unsigned FLASH_BLINKS = 2;
constexpr float SPARK_SECONDS = 0.14f;
constexpr float BANNER_FADE_SECONDS = 0.3f;
constexpr float BANNER_RISE = 90;
constexpr float RING_SECONDS = 0.7f;
constexpr float RING_SCALE = 3.0f;

void playSound(const char* name) {
    // The setting is read on each call, so switching sound off holds from the next effect on.
    if (AppConst::hasSound) e2d::AudioEngine::getInstance().playEffect(name);
}

e2d::Sprite* frameSprite(const char* frameName) {
    // Asks the cache first, so that an absent frame becomes a null the callers test for, and no
    // sprite is made from it.
    if (!e2d::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName)) return nullptr;
    return e2d::Sprite::createWithSpriteFrameName(frameName);
}

// The format takes one int; the result is cut at 127 characters.
std::string withNumber(const char* format, int number) {
    char name[128];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

} // namespace

void BattleFeedback::limitShotVoices() {
    e2d::AudioEngine& audio = e2d::AudioEngine::getInstance();
    for (const auto& [id, bullet] : BulletData::list) {
        // Bullet types without a sound are skipped; types sharing one just set the same limit
        // again.
        if (!bullet.sfx.empty()) audio.setVoiceLimit(bullet.sfx, SHOT_VOICES);
    }
}

void BattleFeedback::shotLanded(e2d::Node* layer, const Shot& shot) {
    if (layer == nullptr) return;
    e2d::Sprite* spark = frameSprite(AppConst::FX_SPARK);
    if (spark == nullptr) return;
    // Half the height above the shot's position: a shot 20 high at y = 100 puts the spark at y =
    // 110.
    spark->setPosition(shot.getPosition() + e2d::Vec2(0, shot.getContentSize().height / 2));
    spark->setScale(0.6f);
    layer->addChild(spark, BattleFeedback::SPARK_Z);
    // Growth and fade run together for 0.14 s; removal comes after both.
    spark->runAction(e2d::Sequence::create(
        e2d::Spawn::create(e2d::ScaleTo::create(SPARK_SECONDS, 1.3f), e2d::FadeOut::create(SPARK_SECONDS)),
        e2d::RemoveSelf::create()));
}

void BattleFeedback::craftHit(SpaceCraft& craft) {
    // A second hit during a flash starts the flash again from a visible craft.
    craft.stopActionByTag(FLASH_TAG);
    craft.setVisible(true);
    e2d::Blink* flash = e2d::Blink::create(FLASH_SECONDS, FLASH_BLINKS);
    // The tag lets the next hit stop this flash alone and leave the craft's other actions running.
    flash->setTag(FLASH_TAG);
    craft.runAction(flash);
    playSound(AppConst::SOUND_CRAFT_HIT);
}

void BattleFeedback::bossArrives(e2d::Node* layer, int bossId, float seconds) {
    if (layer == nullptr) return;
    const std::string own = withNumber(AppConst::BOSS_WARNING_FORMAT, bossId);
    // The boss's own picture wins; the common one is the fallback and may be absent too, hence the
    // second check. Leaving there also skips the warning sound, which is played last.
    const std::string picture =
        e2d::FileUtils::getInstance().isFileExist(own) ? own : std::string(AppConst::BOSS_WARNING);
    if (!e2d::FileUtils::getInstance().isFileExist(picture)) return;
    e2d::Sprite* banner = e2d::Sprite::create(picture);
    if (banner == nullptr) return;
    banner->setPosition(VisibleRect::center() + e2d::Vec2(0, BANNER_RISE));
    // Starts invisible so that the fade-in has something to raise.
    banner->setOpacity(0);
    layer->addChild(banner, BattleFeedback::BANNER_Z);
    // Both fades count towards the given time: 3 s leaves a hold of 2.4 s. Below 0.6 s the hold is
    // 0 and the banner still takes 0.6 s for its fades.
    const float hold = std::max(0.0f, seconds - 2 * BANNER_FADE_SECONDS);
    banner->runAction(e2d::Sequence::create(e2d::FadeIn::create(BANNER_FADE_SECONDS), e2d::DelayTime::create(hold),
                                            e2d::FadeOut::create(BANNER_FADE_SECONDS), e2d::RemoveSelf::create()));
    playSound(AppConst::SOUND_BOSS_WARNING);
}

void BattleFeedback::craftDestroyed(SpaceCraft& craft) {
    // Children are placed in the craft's own space, so its centre is half its content size, not
    // its position on the layer.
    const e2d::Vec2 centre(craft.getContentSize().width / 2, craft.getContentSize().height / 2);
    // Burst and ring are independent: without an emitter the ring still appears.
    if (e2d::Node* burst = particle::ParticleEffectGenerator::getBurstFlareEffectEmitter()) {
        burst->setPosition(centre);
        craft.addChild(burst, 2);
    }
    e2d::Sprite* ring = frameSprite(AppConst::FX_DEATH_RING);
    if (ring == nullptr) return;
    ring->setPosition(centre);
    ring->setScale(0.3f);
    // As a child of the craft the ring moves with it and, at z 3, is drawn over the burst at z 2.
    craft.addChild(ring, 3);
    ring->runAction(e2d::Sequence::create(
        e2d::Spawn::create(e2d::ScaleTo::create(RING_SECONDS, RING_SCALE), e2d::FadeOut::create(RING_SECONDS)),
        e2d::RemoveSelf::create()));
}

void BattleFeedback::levelEnded(bool won) {
    playSound(won ? AppConst::SOUND_JINGLE_WIN : AppConst::SOUND_JINGLE_LOSE);
}

std::string BattleFeedback::battleTrack(int galaxyId) {
    const std::string own = withNumber(AppConst::SOUND_BGM_GALAXY, galaxyId);
    // Only the galaxy's own track is checked for existence; the common name is returned unchecked.
    return e2d::FileUtils::getInstance().isFileExist(own) ? own : std::string(AppConst::SOUND_BGM);
}

} // namespace kt_game_skyrift
