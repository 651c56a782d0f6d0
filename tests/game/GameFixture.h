// A sandbox for the gameplay tests: the data sandbox (temporary folder, store,
// empty catalogues, fresh profile, captured log) plus a headless director with
// a 480 x 800 view, an object layer attached to the controller, and small
// in-memory sprite frames under the bullet pictures the controller falls back to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/DataFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/Boss.h"
#include "game/GameManager.h"
#include "game/MovingSprite.h"
#include "game/SpaceCraft.h"
#include "game/SpatialManager.h"
#include "support/HeadlessApp.h"

namespace kt_game_skyrift::testing {

// A bare moving object of a chosen kind and size, for grid and hit tests.
class Probe : public MovingSprite {
public:
    static Probe* make(ObjectType kind, const e2d::Vec2& at, const e2d::Size& size = e2d::Size(10, 10)) {
        auto* probe = new Probe();
        probe->init();
        probe->autorelease();
        probe->type = kind;
        probe->setContentSize(size);
        probe->setPosition(at);
        return probe;
    }
};

class GameFixture : public DataFixture {
protected:
    static constexpr const char* SIMPLE_FRAME = "test_simple.png";
    static constexpr const char* ACTION_FRAME = "test_action.png";

    void SetUp() override {
        DataFixture::SetUp();
        app_ = std::make_unique<e2d::test::HeadlessApp>("");
        e2d::FileUtils::getInstance().addSearchPath("");
        addFrame(SIMPLE_FRAME, 8);
        addFrame(ACTION_FRAME, 8);
        manager().reset();
        layer_ = e2d::Node::create();
        layer_->retain();
        manager().objectLayer = layer_;
    }

    void TearDown() override {
        manager().reset();
        e2d::safeRelease(layer_);
        e2d::SpriteFrameCache::getInstance().removeSpriteFrameByName(SIMPLE_FRAME);
        e2d::SpriteFrameCache::getInstance().removeSpriteFrameByName(ACTION_FRAME);
        e2d::AutoreleasePool::getInstance().clear();
        app_.reset();
        DataFixture::TearDown();
    }

    static GameManager& manager() { return *GameManager::getInstance(); }
    static SpatialManager& grid() { return *SpatialManager::getInstance(); }

    static void addFrame(const std::string& name, int side) {
        e2d::Image image;
        ASSERT_TRUE(image.initWithRawData(side, side));
        e2d::Texture2D* texture = e2d::Texture2D::createWithImage(image);
        ASSERT_NE(texture, nullptr);
        e2d::SpriteFrame* frame = e2d::SpriteFrame::createWithTexture(texture, e2d::Rect(0, 0, side, side));
        e2d::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
    }

    // A boss of the given id without pattern, with a picture of the given size,
    // in the layer and the controller's list like the game layer puts it.
    Boss* addBoss(int bossId, const e2d::Vec2& at, const e2d::Size& size, bool withBody = false);

    // A craft with no guns at `at`, with its picture's box and the given hit points,
    // in the layer and made the controller's craft.
    SpaceCraft* addCraft(const e2d::Vec2& at, int hp = 100, bool withBody = false);

    // Puts the object layer into a running scene, so that actions on it advance with frames.
    void runLayer();

    // How far one frame moves a fresh node shaken for `duration`, dampened, with the
    // strength (5u + 5, 5v + 5), u drawn before v from the engine seeded with `seed`:
    // the yardstick for the shakes the game starts on the object layer.
    e2d::Vec2 referenceShakeStep(uint32_t seed, float duration);

    // The objects of the kind in the controller's list, and the pooled bullets for simple ones.
    size_t countObjects(ObjectType kind) const {
        size_t n = kind == OBJECT_SIMPLE_BULLET ? manager().getSimpleBullets().size() : 0;
        for (MovingBody* object : manager().objects)
            n += object->type == kind ? 1 : 0;
        return n;
    }

    std::unique_ptr<e2d::test::HeadlessApp> app_;
    e2d::Node* layer_ = nullptr;
};

} // namespace kt_game_skyrift::testing
