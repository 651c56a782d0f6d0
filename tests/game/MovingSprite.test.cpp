// Straight-line steps, the hit test against the craft's dead point and leaving the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "game/GameFixture.h"
#include "game/SimpleBullet.h"

namespace kt_game_skyrift::testing {
namespace {

class Moving : public GameFixture {};

// A heading of 0 is up and a quarter turn is right, so x moves by speed times the sine and y by
// speed times the cosine. The argument of move does not scale the step: 0.5 and 0.001 both add 3,
// giving 106.
TEST_F(Moving, StepIsPerTurnWhateverTheFrameTime) {
    Probe* up = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(100, 100));
    up->speed = 3;
    up->move(0.5f);
    up->move(0.001f);
    EXPECT_FLOAT_EQ(up->position.x, 100);
    EXPECT_FLOAT_EQ(up->position.y, 106);
    EXPECT_EQ(up->getPosition(), up->position);

    Probe* right = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(100, 100));
    right->speed = 3;
    right->direction = M_PI / 2;
    right->move(0);
    EXPECT_FLOAT_EQ(right->position.x, 103);
    // Near, not equal, because M_PI / 2 is rounded and its cosine is not exactly zero.
    EXPECT_NEAR(right->position.y, 100, 1e-4);
}

// Each step takes the heading and speed the object has now, however they were
// set between steps: a velocity kept from an earlier step would go stale.
TEST_F(Moving, StepFollowsEveryChangeOfHeadingAndSpeed) {
    Probe* probe = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(100, 100));
    // After a repeated first row, the rows change the heading alone, then the speed alone, and so
    // on, and the last one changes both. A step kept from before and renewed on only one of the
    // two would show up.
    const struct {
        double direction;
        double speed;
        float dx;
        float dy;
    } steps[] = {
        {0, 3, 0, 3},     {0, 3, 0, 3},    {M_PI / 2, 3, 3, 0}, {M_PI / 2, 1, 1, 0},
        {M_PI, 1, 0, -1}, {M_PI, 0, 0, 0}, {0, 2, 0, 2},
    };
    for (const auto& step : steps) {
        // Measured from where this step began, so an error in one row does not spread to the next.
        const e2d::Vec2 before = probe->position;
        probe->direction = step.direction;
        probe->speed = step.speed;
        probe->move(0);
        EXPECT_NEAR(probe->position.x - before.x, step.dx, 1e-4) << step.direction << ", " << step.speed;
        EXPECT_NEAR(probe->position.y - before.y, step.dy, 1e-4) << step.direction << ", " << step.speed;
    }
}

struct HitCase {
    const char* what;
    e2d::Vec2 bullet;
    bool hit;
};

class HitTest : public Moving, public ::testing::WithParamInterface<HitCase> {};

// The craft at (240, 100) with hit offset (0, 0): the 2 x 2 dead square spans
// x 239..241 and y 101..103 (it sits just above the point). A 10 x 10 bullet
// box centred at (x, y) spans x +-5, y +-5; touching edges do not count.
TEST_P(HitTest, BulletBoxAgainstDeadSquare) {
    Probe* craft = Probe::make(OBJECT_CRAFT, e2d::Vec2(240, 100), e2d::Size(40, 40));
    Probe* bullet = Probe::make(OBJECT_SIMPLE_BULLET, GetParam().bullet);
    // Only the bullet has to be on the scene; the craft is never added. The craft's own 40 x 40
    // box plays no part either: a bullet at y 96 lies well inside it and still misses.
    layer_->addChild(bullet);
    EXPECT_EQ(bullet->checkCollision(craft), GetParam().hit) << GetParam().what;
}

// At y 96 the bullet's box ends at 101, just where the square begins, and misses; at 96.5 it
// reaches 101.5 and hits. From the right, x 246 starts the box at 241, the square's edge, while
// 245.5 starts it at 240.5, inside.
INSTANTIATE_TEST_SUITE_P(
    Boxes, HitTest,
    ::testing::Values(HitCase{"centred on the square", e2d::Vec2(240, 102), true},
                      HitCase{"top edge touches the square's bottom", e2d::Vec2(240, 96), false},
                      HitCase{"overlaps the square's bottom", e2d::Vec2(240, 96.5f), true},
                      HitCase{"bottom edge touches the square's top", e2d::Vec2(240, 108), false},
                      HitCase{"left edge touches the square's right", e2d::Vec2(246, 102), false},
                      HitCase{"overlaps from the right", e2d::Vec2(245.5f, 102), true},
                      HitCase{"far away", e2d::Vec2(100, 500), false}));

TEST_F(Moving, DeadPointIsPositionMinusHitOffset) {
    Probe* craft = Probe::make(OBJECT_CRAFT, e2d::Vec2(240, 100), e2d::Size(40, 40));
    // Moves the dead point to (240, 80) and the square to y 81..83, so a bullet at y 82 hits.
    craft->hitOffset = e2d::Vec2(0, 20);
    Probe* bullet = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(240, 82));
    layer_->addChild(bullet);
    EXPECT_TRUE(bullet->checkCollision(craft));
    // This place would hit with no offset. The bullet's box now spans y 97..107, well above the
    // moved square.
    bullet->setPosition(240, 102);
    EXPECT_FALSE(bullet->checkCollision(craft));
}

// The boxes overlap all through this test; only the bullet's parent changes, so that alone turns
// the answer.
TEST_F(Moving, ObjectOffTheSceneNeverHits) {
    Probe* craft = Probe::make(OBJECT_CRAFT, e2d::Vec2(240, 100), e2d::Size(40, 40));
    Probe* bullet = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(240, 102));
    EXPECT_FALSE(bullet->checkCollision(craft));
    layer_->addChild(bullet);
    EXPECT_TRUE(bullet->checkCollision(craft));
    bullet->removeFromParent();
    EXPECT_FALSE(bullet->checkCollision(craft));
}

TEST_F(Moving, EnemyBulletHitsOnlyWhileOnTheField) {
    Probe* craft = Probe::make(OBJECT_CRAFT, e2d::Vec2(240, 100), e2d::Size(40, 40));
    SimpleBullet* bullet =
        SimpleBullet::create(e2d::Vec2(240, 102), 0, 0, SIMPLE_FRAME, MovingSprite::TextureResType::PLIST);
    ASSERT_NE(bullet, nullptr);
    EXPECT_FALSE(bullet->checkCollision(craft));
    // The test never adds the bullet to the layer itself. It begins to hit once addEnermyBullet
    // has taken it and stops at takeOffField, though neither its place nor the craft's changes.
    manager().objectLayer = layer_;
    manager().addEnermyBullet(bullet);
    EXPECT_TRUE(bullet->checkCollision(craft));
    manager().takeOffField(bullet);
    EXPECT_FALSE(bullet->checkCollision(craft)) << "its last box would still overlap";
    manager().removeMovingObject(bullet);
}

// The quick distance check in front of the box test never turns a hit away.
TEST_F(Moving, EnemyBulletHitsExactlyWhereItsBoxTouchesTheDeadSquare) {
    Probe* craft = Probe::make(OBJECT_CRAFT, e2d::Vec2(240, 100), e2d::Size(40, 40));
    SimpleBullet* bullet =
        SimpleBullet::create(e2d::Vec2(0, 0), 0, 0, ACTION_FRAME, MovingSprite::TextureResType::PLIST);
    ASSERT_NE(bullet, nullptr);
    manager().objectLayer = layer_;
    manager().addEnermyBullet(bullet);
    // The expected answer comes from the plain box test, worked out apart from checkCollision, so
    // any place the quick check wrongly refuses shows as a difference.
    const e2d::Rect deadSquare = MovingSprite::deadSquareOf(*craft);
    int hits = 0;
    // Turning the picture changes its upright box, so a distance long enough at 0 degrees may be
    // too short at 45. The offsets go in quarters, which floats hold exactly, so the loops do
    // reach their last values.
    for (float degrees : {0.0f, 17.0f, 45.0f, 90.0f, 133.0f}) {
        bullet->setRotation(degrees);
        for (float dx = -9; dx <= 9; dx += 0.25f) {
            for (float dy = -9; dy <= 11; dy += 0.25f) {
                bullet->setPosition(240 + dx, 100 + dy);
                const bool touches = bullet->boundingBox().intersectsRect(deadSquare);
                // An assert, so that a mismatch stops at its first place instead of reporting
                // thousands of them.
                ASSERT_EQ(bullet->checkCollision(craft), touches) << degrees << " " << dx << " " << dy;
                hits += touches ? 1 : 0;
            }
        }
    }
    // If nothing ever touched, two answers that are always false would agree and prove nothing.
    EXPECT_GT(hits, 0);
    manager().takeOffField(bullet);
    manager().removeMovingObject(bullet);
}

TEST_F(Moving, EnemyBulletBoxIsItsPicturesAtItsPlaceAndTurn) {
    SimpleBullet* bullet = SimpleBullet::create(e2d::Vec2(123.5f, 456.25f), 0, 0, ACTION_FRAME,
                                                MovingSprite::TextureResType::PLIST);
    ASSERT_NE(bullet, nullptr);
    bullet->setRotation(33);
    e2d::Sprite* sprite = e2d::Sprite::createWithSpriteFrameName(ACTION_FRAME);
    sprite->setPosition(123.5f, 456.25f);
    sprite->setRotation(33);
    const e2d::Rect expected = sprite->getBoundingBox();
    const e2d::Rect box = bullet->boundingBox();
    // Compared exactly: the bullet's box has to come out as the same floats that a real sprite
    // with this frame, place and turn gives.
    EXPECT_EQ(box.origin, expected.origin);
    EXPECT_EQ(box.size.width, expected.size.width);
    EXPECT_EQ(box.size.height, expected.size.height);
    // Two empty boxes would be equal as well.
    EXPECT_GT(box.size.width, 0);
}

struct WallCase {
    float x;
    float y;
    bool alive;
};

class OutOfWall : public Moving, public ::testing::WithParamInterface<WallCase> {};

TEST_P(OutOfWall, EdgesStayInsideBeyondDies) {
    Probe* probe = Probe::make(OBJECT_SIMPLE_BULLET, e2d::Vec2(GetParam().x, GetParam().y));
    probe->checkOutOfWall();
    EXPECT_EQ(probe->isAlive, GetParam().alive) << GetParam().x << ", " << GetParam().y;
}

// The edges themselves are inside: x 480 lives and 480.01 dies. The position is what counts, not
// the box, since a probe at x 0 already has half of its box outside and stays alive.
INSTANTIATE_TEST_SUITE_P(VisibleRect480x800, OutOfWall,
                         ::testing::Values(WallCase{240, 400, true}, WallCase{480, 400, true},
                                           WallCase{480.01f, 400, false}, WallCase{0, 400, true},
                                           WallCase{-0.01f, 400, false}, WallCase{240, 800, true},
                                           WallCase{240, 800.01f, false}, WallCase{240, 0, true},
                                           WallCase{240, -0.01f, false}));

TEST_F(Moving, SimpleBulletFiredUpAtTheTopEdgeDiesInItsFirstStep) {
    SimpleBullet* bullet =
        SimpleBullet::create(e2d::Vec2(240, 800), 0, 2, SIMPLE_FRAME, MovingSprite::TextureResType::PLIST);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->type, OBJECT_SIMPLE_BULLET);
    EXPECT_TRUE(bullet->isAlive);
    // Heading 0 and speed 2 take it from y 800 to 802. It was alive on the edge, so it is the step
    // itself that checks the wall, with no separate call.
    bullet->move(0);
    EXPECT_FALSE(bullet->isAlive);
    EXPECT_FLOAT_EQ(bullet->getRotation(), 0);
}

// A missing picture gives a null pointer, so callers that pass a frame name must check the result.
TEST_F(Moving, SimpleBulletWithAnUnknownFrameIsNotMade) {
    EXPECT_EQ(SimpleBullet::create(e2d::Vec2(240, 400), 0, 2, "no_such_frame.png",
                                   MovingSprite::TextureResType::PLIST),
              nullptr);
}

} // namespace
} // namespace kt_game_skyrift::testing
