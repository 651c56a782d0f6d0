/*
 * Builds the boss, the craft and the reference shake that the gameplay tests start from. Boss and
 * craft take the same path: a record filled in memory, the game's own factory, size and position
 * set by hand, then the layer and the controller. A physics body is added on request, after size
 * and position are known. runLayer must be called before referenceShakeStep, which needs the layer
 * to have a parent in a running scene.
 */
#include "game/GameFixture.h"

#include "data/BossData.h"
#include "effects/Shake.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "game/BossManager.h"

namespace kt_game_skyrift::testing {

Boss* GameFixture::addBoss(int bossId, const e2d::Vec2& at, const e2d::Size& size, bool withBody) {
    BossInfo info;
    info.id = bossId;
    info.textureId = bossId;
    info.HP = 100;
    info.simple_bullet_texture = SIMPLE_FRAME;
    info.action_bullet_texture = ACTION_FRAME;
    // The entry must be in the catalogue before createBoss is asked for this id. It replaces an
    // earlier entry with the same id.
    BossData::list[bossId] = info;
    Boss* boss = BossManager::createBoss(nullptr, bossId);
    if (boss == nullptr) return nullptr;
    boss->setContentSize(size);
    boss->setPosition(at);
    layer_->addChild(boss, -1);
    if (withBody) manager().addBoxBodyForSprite(boss);
    manager().addMovingObject(boss);
    manager().boss = boss;
    return boss;
}

SpaceCraft* GameFixture::addCraft(const e2d::Vec2& at, int hp, bool withBody) {
    CraftInfo info;
    info.id = 1;
    info.textureId = 1;
    info.HP = hp;
    info.armor = {0};
    info.slots = {0};
    info.deadPoints = {e2d::Vec2(10, 10)};
    info.slotPositions = {{}};
    SpaceCraft* craft = SpaceCraft::create(info, 1);
    if (craft == nullptr) return nullptr;
    // No sheet in the sandbox: give the craft its 20 x 20 box and put the dead point at its centre.
    craft->setContentSize(e2d::Size(20, 20));
    craft->hitOffset = e2d::Vec2::ZERO;
    craft->setPosition(at);
    layer_->addChild(craft);
    if (withBody) manager().addBoxBodyForSprite(craft);
    // The craft is held by this pointer and, unlike the boss, is not added to the controller's
    // object list, so countObjects does not see it.
    manager().craft = craft;
    return craft;
}

void GameFixture::runLayer() {
    e2d::Scene* scene = e2d::Scene::create();
    scene->addChild(layer_);
    app_->runScene(scene);
}

e2d::Vec2 GameFixture::referenceShakeStep(uint32_t seed, float duration) {
    e2d::Node* reference = e2d::Node::create();
    // A sibling of the layer starting at zero, so its position after one frame is the step itself.
    layer_->getParent()->addChild(reference);
    e2d::Random::seed(seed);
    // Two statements fix the order of the draws, since C++ leaves the order of arguments open.
    // With u = 0.2 and v = 0.6 the strength is (6, 8).
    const float u = e2d::Random::random01();
    const float v = e2d::Random::random01();
    reference->runAction(Shake::actionWithDuration(duration, e2d::Vec2(5 * u + 5, 5 * v + 5), true));
    app_->advance(1);
    const e2d::Vec2 step = reference->getPosition();
    reference->removeFromParent();
    return step;
}

} // namespace kt_game_skyrift::testing
