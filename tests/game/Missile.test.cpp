// Missiles: the nose turned along the flight, and the curved flight that ends
// where the boss was at launch in an explosion.
#include <gtest/gtest.h>

#include <cmath>

#include "data/BulletData.h"
#include "data/UserInfo.h"
#include "game/GameFixture.h"
#include "game/Missile.h"

namespace kt_game_skyrift::testing {
namespace {

// Serves as the bullet's id, its texture id and its key in BulletData::list.
constexpr int MISSILE_ID = 4;

// Puts a missile into the bullet catalogue and selects it for the player, so that the craft's
// ordinary fire() produces a Missile.
class MissileFlight : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BulletInfo bullet;
        bullet.id = MISSILE_ID;
        bullet.textureId = MISSILE_ID;
        // Reload, speed and damage are lists with one entry per bullet level. The single entries
        // here go with the level 1 set for the player below.
        bullet.reload = {0.5f};
        bullet.speed = {6.0f};
        bullet.damage = {3};
        BulletData::list[MISSILE_ID] = bullet;
        UserInfo::getInstance()->bulletId = MISSILE_ID;
        UserInfo::getInstance()->bulletLevels[MISSILE_ID] = 1;
    }

    // One slot at the craft's centre; the craft at (240, 100) fires once at turn 0.
    Missile* launch() {
        CraftInfo info;
        info.id = 1;
        info.textureId = 1;
        info.HP = 10;
        info.armor = {0};
        info.slots = {1};
        info.deadPoints = {e2d::Vec2(0, 0)};
        info.slotPositions = {{e2d::Vec2(0, 0)}};
        SpaceCraft* craft = SpaceCraft::create(info, 1);
        if (craft == nullptr) return nullptr;
        craft->setPosition(240, 100);
        layer_->addChild(craft);
        manager().craft = craft;
        manager().turn = 0;
        craft->fire();
        // The new shot is the last entry in the manager's objects. The cast gives null if fire()
        // made another kind of bullet, which the caller's assertion reports.
        return dynamic_cast<Missile*>(manager().objects.back());
    }
};

struct NoseCase {
    const char* flight;
    e2d::Vec2 to;
    float rotation;
};

// Places a missile by hand instead of launching it, so that each heading can be tested without a
// flight.
class MissileNose : public MissileFlight, public ::testing::WithParamInterface<NoseCase> {};

// The engine turns clockwise: a nose pointing right is +90.
TEST_P(MissileNose, PointsAlongTheLastStep) {
    BulletInfo& info = BulletData::list[MISSILE_ID];
    Missile* missile = Missile::create(info, 1);
    ASSERT_NE(missile, nullptr);
    // move() takes the heading from the difference between the last position and the present one.
    // From (100, 100) to (110, 100) the step is (10, 0), which points right and gives 90.
    missile->lastPosition = e2d::Vec2(100, 100);
    missile->setPosition(GetParam().to);
    missile->move(0);
    // Adding 360 before the remainder brings a negative angle into 0 to 360, so -90 and 270 both
    // pass as left.
    EXPECT_NEAR(std::fmod(missile->getRotation() + 360.0f, 360.0f), GetParam().rotation, 1e-4) << GetParam().flight;
    EXPECT_EQ(missile->lastPosition, GetParam().to);
    EXPECT_EQ(missile->position, GetParam().to) << "its flight alone moves it";
}

INSTANTIATE_TEST_SUITE_P(Headings, MissileNose,
                         ::testing::Values(NoseCase{"up", {100, 110}, 0}, NoseCase{"right", {110, 100}, 90},
                                           NoseCase{"down", {100, 90}, 180}, NoseCase{"left", {90, 100}, 270},
                                           NoseCase{"up and right", {110, 110}, 45}));

TEST_F(MissileFlight, EndsWhereTheBossWasAtLaunchAndExplodes) {
    // The flight is an action, so the layer has to be running for it to advance.
    runLayer();
    addBoss(5, e2d::Vec2(240, 630), e2d::Size(200, 120));
    Missile* missile = launch();
    ASSERT_NE(missile, nullptr);
    // Keeps the missile readable after its flight has ended, whatever the game does with a dead
    // object. The release at the end of the test balances it.
    missile->retain();
    // Counted after the launch, so the missile is already included and the explosion accounts for
    // the one extra child.
    const size_t layerChildren = layer_->getChildrenCount();
    // Moved only after the shot, so a missile that followed the boss would end at x 100 instead of
    // 240.
    manager().boss->setPosition(100, 630);

    // 530 points at 6 points per step take 530 / 6 / 60 = 1.47 s.
    app_->advanceSeconds(1.4f);
    EXPECT_TRUE(missile->isAlive) << "still flying";
    EXPECT_NE(missile->position, e2d::Vec2(240, 630));
    app_->advanceSeconds(0.2f);
    EXPECT_FALSE(missile->isAlive);
    EXPECT_EQ(missile->position, e2d::Vec2(240, 630)) << "the boss's position at launch, not its current one";
    // With no action left running, nothing can carry the dead missile past its end point.
    EXPECT_EQ(missile->getNumberOfRunningActions(), 0u);
    ASSERT_EQ(layer_->getChildrenCount(), layerChildren + 1) << "the explosion joins the object layer";
    const e2d::Node* blast = layer_->getChildren().back();
    EXPECT_EQ(blast->getPosition(), e2d::Vec2(240, 630));
    EXPECT_EQ(blast->getLocalZOrder(), 1);
    missile->release();
}

} // namespace
} // namespace kt_game_skyrift::testing
