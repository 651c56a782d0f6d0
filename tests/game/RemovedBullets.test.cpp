// A bullet that has left play, whichever way it left, is filed in no grid cell
// and can no longer hurt the craft, even where the craft flies over the place
// it was last filed.
#include <gtest/gtest.h>

#include <algorithm>

#include "bulletml/BulletMLParser.h"
#include "bulletml/BulletMLState.h"
#include "game/BulletMLManager.h"
#include "game/GameFixture.h"
#include "game/SimpleBullet.h"
#include "game/SpatialManager.h"

namespace kt_game_skyrift::testing {
namespace {

constexpr float STEP = 1.0f / 60.0f;
const e2d::Vec2 BULLET_AT(120, 420);

bool filedAnywhere(const MovingBody* body) {
    SpatialManager* grid = SpatialManager::getInstance();
    for (int cell = 0; cell < grid->getCellCount(); ++cell) {
        const std::vector<MovingBody*> filed = grid->getObjectsInCell(cell);
        if (std::find(filed.begin(), filed.end(), body) != filed.end()) return true;
    }
    return false;
}

class RemovedBullets : public GameFixture {
protected:
    void TearDown() override {
        manager().reset();
        parser_.reset();
        GameFixture::TearDown();
    }

    // A motionless bullet at BULLET_AT, filed by one step; held by the test.
    MovingBody* filedBullet(bool vanishes) {
        addBoss(8, e2d::Vec2(240, 700), e2d::Size(100, 100));
        if (vanishes) {
            const std::string path = write("vanish.xml", "<?xml version=\"1.0\" ?><bulletml type=\"vertical\">"
                                                         "<action label=\"top\"/><action label=\"b\"><wait>1</wait>"
                                                         "<vanish/></action></bulletml>");
            parser_.reset(BulletMLManager::getInstance()->parseML(path));
            std::vector<BulletMLNode*> nodes{parser_->getActionRef(1)};
            manager().addEnermyBullet(OBJECT_ACTION_BULLET, new BulletMLState(parser_.get(), nodes, nullptr),
                                      BULLET_AT, 0, 0, "", MovingSprite::TextureResType::PLIST);
        } else {
            // The controller's object list, as a bullet a caller made itself is added.
            manager().addEnermyBullet(
                SimpleBullet::create(BULLET_AT, 0, 0, SIMPLE_FRAME, MovingSprite::TextureResType::PLIST));
        }
        MovingBody* bullet = manager().objects.back();
        bullet->reference().retain();
        manager().start();
        manager().update(STEP);
        EXPECT_TRUE(filedAnywhere(bullet)) << "the step files a bullet in play";
        return bullet;
    }

    std::unique_ptr<BulletMLParser> parser_;
};

struct Departure {
    const char* name;
    bool vanishes; // by its pattern, in a step; otherwise taken out by the controller
};

class EveryDeparture : public RemovedBullets, public ::testing::WithParamInterface<Departure> {};

TEST_P(EveryDeparture, LeavesNoFilingAndNoHit) {
    SpaceCraft* craft = addCraft(e2d::Vec2(240, 150));
    MovingBody* bullet = filedBullet(GetParam().vanishes);
    if (GetParam().vanishes) {
        for (int i = 0; i < 4; ++i) manager().update(STEP);
    } else {
        manager().removeMovingObject(bullet);
    }
    EXPECT_FALSE(filedAnywhere(bullet));
    const int hp = craft->hp;
    craft->setPosition(BULLET_AT);
    for (int i = 0; i < 3; ++i) manager().update(STEP);
    EXPECT_EQ(craft->hp, hp) << "the craft flew over where the bullet was filed";
    bullet->reference().release();
}

INSTANTIATE_TEST_SUITE_P(Departures, EveryDeparture,
                         ::testing::Values(Departure{"TakenOut", false}, Departure{"Vanished", true}),
                         [](const ::testing::TestParamInfo<Departure>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kt_game_skyrift::testing
