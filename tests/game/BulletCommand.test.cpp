// The pattern binding: units, aiming, velocities, bullets fired by a small
// document, texture fallbacks, and pattern files that are missing or broken.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bulletml/BulletMLParser.h"
#include "engine/scene/SpriteLook.h"
#include "game/ActionBullet.h"
#include "game/BossManager.h"
#include "game/BulletCommand.h"
#include "game/BulletMLManager.h"
#include "game/GameFixture.h"
#include "game/SimpleBullet.h"

namespace kt_game_skyrift::testing {
namespace {

// One craft position and the heading expected from a bullet fixed at (100, 100). Degrees run
// clockwise from straight up, so right is 90 and left is 270, not -90.
struct AimCase {
    const char* where;
    e2d::Vec2 craft;
    double degrees;
};

class Aim : public ::testing::TestWithParam<AimCase> {};

TEST_P(Aim, DirectionFromBulletToCraft) {
    EXPECT_NEAR(BulletCommand::aimDirection(e2d::Vec2(100, 100), GetParam().craft), GetParam().degrees, 1e-9)
        << GetParam().where;
}

// The four axes and four diagonals catch a swapped or negated coordinate. The same point has no
// direction of its own, and the expected answer there is a plain 180.
INSTANTIATE_TEST_SUITE_P(
    Quadrants, Aim,
    ::testing::Values(AimCase{"straight above", {100, 200}, 0}, AimCase{"to the right", {200, 100}, 90},
                      AimCase{"straight below", {100, 0}, 180}, AimCase{"to the left", {0, 100}, 270},
                      AimCase{"same point", {100, 100}, 180}, AimCase{"up and right", {200, 200}, 45},
                      AimCase{"down and right", {200, 0}, 135}, AimCase{"down and left", {0, 0}, 225},
                      AimCase{"up and left", {0, 200}, 315}));

// Runs small pattern documents through a real boss and manager. A test builds its document first,
// then the boss that runs it, then sets the manager's turn before each move. The fixture owns the
// document, while runners and fired bullets keep pointers into it.
class Binding : public GameFixture {
protected:
    // A document from text, kept for the test's lifetime.
    BulletMLParser* document(const std::string& body) {
        const std::string path = write("pattern.xml", "<?xml version=\"1.0\" ?><bulletml type=\"vertical\">" +
                                                          body + "</bulletml>");
        // Takes ownership of the parsed document and deletes the one before it, so a second call
        // would pull the document from under a boss still using the first. A failed parse leaves
        // null, which the tests check before going on.
        parser_.reset(BulletMLManager::getInstance()->parseML(path));
        return parser_.get();
    }

    // A boss at (240, 600) driven by the document; the craft probe sits at (240, 100).
    Boss* bossWith(BulletMLParser* parser) {
        Boss* boss = BossManager::createBoss(parser, 5);
        boss->setPosition(240, 600);
        layer_->addChild(boss);
        manager().addMovingObject(boss);
        manager().boss = boss;
        // These are the pictures a fired bullet falls back to when its element has no texture
        // attribute.
        boss->simpleBulletTexture = SIMPLE_FRAME;
        boss->actionBulletTexture = ACTION_FRAME;
        return boss;
    }

    // Finds bullets among the manager's moving objects. Simple bullets fired by a pattern are kept
    // in the pool instead, so they are read through getSimpleBullets. The pointers are borrowed
    // from the manager.
    std::vector<MovingBody*> fired(ObjectType kind) const {
        std::vector<MovingBody*> bullets;
        for (MovingBody* object : manager().objects) {
            if (object->type == kind) bullets.push_back(object);
        }
        return bullets;
    }

    void TearDown() override {
        // The boss and bullets must go before the document, because their runners and origins
        // point into it.
        manager().reset();
        parser_.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<BulletMLParser> parser_;
};

TEST_F(Binding, SpeedsAndVelocitiesUseTheDocumentConvention) {
    // The document is there to construct the command; the test calls the command's methods
    // directly and never runs the pattern.
    BulletMLParser* parser = document("<action label=\"top\"><wait>1</wait></action>");
    ASSERT_NE(parser, nullptr);
    SimpleBullet* probe =
        SimpleBullet::create(e2d::Vec2(100, 100), 0, 0, SIMPLE_FRAME, MovingSprite::TextureResType::PLIST);
    ASSERT_NE(probe, nullptr);
    BulletCommand command(parser, probe);
    probe->speed = 3;
    probe->direction = 0;
    EXPECT_NEAR(command.getBulletSpeedY(), -3, 1e-12) << "heading up is negative y";
    EXPECT_NEAR(command.getBulletSpeedX(), 0, 1e-12);

    // From rest, an x velocity of 2 gives speed 2 heading right.
    probe->speed = 0;
    command.doAccelX(2);
    EXPECT_NEAR(probe->speed, 2, 1e-12);
    EXPECT_NEAR(BulletCommand::rtod(probe->direction), 90, 1e-9);

    // The x part of 2 is kept, so the velocity becomes (2, 2): speed is the root of 8, and since
    // positive y is down here, the heading is 135.
    command.doAccelY(2);
    EXPECT_NEAR(probe->speed, std::sqrt(8.0), 1e-12);
    EXPECT_NEAR(BulletCommand::rtod(probe->direction), 135, 1e-9) << "right and down";

    // The argument is in degrees but the field holds radians: 270 becomes 3 * pi / 2.
    command.doChangeDirection(270);
    EXPECT_NEAR(probe->direction, 3 * M_PI / 2, 1e-12);
    command.doChangeSpeed(5);
    EXPECT_EQ(probe->speed, 5);
    command.doVanish();
    EXPECT_FALSE(probe->isAlive);
}

// A bullet element without an action becomes a simple bullet in the pool; one with an action
// becomes an action bullet among the manager's objects. The three fires cover a plain bullet, a
// texture attribute, and an aimed shot with no speed given.
TEST_F(Binding, FiredBulletsTakeTheDocumentsDirectionSpeedAndTexture) {
    BulletMLParser* parser = document(R"(
        <action label="top">
          <fire><direction type="absolute">90</direction><speed>2</speed><bullet/></fire>
          <fire><direction type="absolute">180</direction><speed>1.5</speed>
                <bullet texture="test_action.png"/></fire>
          <fire><direction type="aim">0</direction><bullet><action><wait>5</wait></action></bullet></fire>
        </action>)");
    ASSERT_NE(parser, nullptr);
    // Level with the boss at (240, 600) and 200 points to its right, so an aim offset of 0 must
    // come out as 90 degrees.
    ASSERT_NE(addCraft(e2d::Vec2(440, 600)), nullptr);
    Boss* boss = bossWith(parser);
    manager().turn = 0;
    // No wait separates the fires, so this single move carries out all three.
    boss->move(0);

    const BulletPool& simple = manager().getSimpleBullets();
    ASSERT_EQ(simple.size(), 2u);
    EXPECT_NEAR(simple.at(0).direction, M_PI / 2, 1e-12);
    EXPECT_EQ(simple.at(0).speed, 2);
    EXPECT_EQ(simple.positionAt(0), e2d::Vec2(240, 600)) << "fired from the boss";
    EXPECT_EQ(simple.lookAt(0).getSpriteFrame(), e2d::SpriteFrameCache::getInstance().findSpriteFrame(SIMPLE_FRAME))
        << "no texture attribute: the boss's simple bullet picture";
    EXPECT_EQ(simple.lookAt(1).getSpriteFrame(), e2d::SpriteFrameCache::getInstance().findSpriteFrame(ACTION_FRAME))
        << "the texture attribute wins";

    const std::vector<MovingBody*> action = fired(OBJECT_ACTION_BULLET);
    ASSERT_EQ(action.size(), 1u);
    EXPECT_NEAR(action[0]->direction, M_PI / 2, 1e-9) << "aimed at the craft to the right";
    EXPECT_EQ(action[0]->speed, 1.0) << "the default speed";
    EXPECT_EQ(action[0]->asEnemyBullet()->getSpriteFrame(),
              e2d::SpriteFrameCache::getInstance().findSpriteFrame(ACTION_FRAME));

    // Each bullet keeps the element that fired it: three fires, three origins.
    const BulletMLNode* origins[] = {simple.originAt(0), simple.originAt(1), action[0]->asEnemyBullet()->origin};
    for (const BulletMLNode* origin : origins) {
        ASSERT_NE(origin, nullptr);
        EXPECT_EQ(origin->getName(), BulletMLNode::fire);
    }
    EXPECT_NE(origins[0], origins[1]);
    EXPECT_NE(origins[1], origins[2]);

    // One step later the simple bullet has moved 2 points right.
    manager().turn = 1;
    // Speed 2 at 90 degrees adds 2 * sin 90 = 2 to x. The cosine of a rounded pi / 2 is not
    // exactly zero, hence the float comparison for y.
    manager().flySimpleBullets();
    EXPECT_FLOAT_EQ(simple.positionAt(0).x, 242);
    EXPECT_FLOAT_EQ(simple.positionAt(0).y, 600);
}

TEST_F(Binding, ActionBulletTurnsWithItsPatternAndShowsItsHeading) {
    BulletMLParser* parser = document(R"(
        <action label="top">
          <fire><direction type="absolute">0</direction><speed>1</speed>
            <bullet><action><wait>2</wait>
              <changeDirection><direction type="absolute">90</direction><term>1</term></changeDirection>
              <wait>1</wait></action></bullet></fire>
        </action>)");
    ASSERT_NE(parser, nullptr);
    Boss* boss = bossWith(parser);
    manager().turn = 0;
    boss->move(0);
    ASSERT_EQ(fired(OBJECT_ACTION_BULLET).size(), 1u);
    auto* bullet = static_cast<ActionBullet*>(fired(OBJECT_ACTION_BULLET)[0]);
    // Six steps cover the wait of 2, the turn over a term of 1 and the last wait. The turn number
    // is set before each move so that the pattern sees time pass.
    for (int t = 0; t <= 5; ++t) {
        manager().turn = t;
        bullet->move(0);
    }
    EXPECT_NEAR(BulletCommand::rtod(bullet->direction), 90, 1e-9);
    EXPECT_FLOAT_EQ(bullet->getRotation(), 90);
    // Heading 0 adds nothing to x, so any gain shows that the bullet really flew along its new
    // heading.
    EXPECT_GT(bullet->position.x, 240);
}

TEST_F(Binding, ActionBulletTurnsBackToItsHeadingAfterATurnByHand) {
    BulletMLParser* parser = document(R"(
        <action label="top">
          <fire><direction type="absolute">120</direction><speed>1</speed>
            <bullet><action><wait>50</wait></action></bullet></fire>
        </action>)");
    ASSERT_NE(parser, nullptr);
    Boss* boss = bossWith(parser);
    manager().turn = 0;
    boss->move(0);
    auto* bullet = static_cast<ActionBullet*>(fired(OBJECT_ACTION_BULLET).at(0));
    // Firing sets the direction, but the picture is turned in move.
    EXPECT_FLOAT_EQ(bullet->getRotation(), 0) << "not turned before its first move";
    manager().turn = 1;
    bullet->move(0);
    EXPECT_FLOAT_EQ(bullet->getRotation(), 120);
    // Changes the picture alone; direction stays at 120. A move that turned the picture just when
    // the heading changed would leave it at 33.
    bullet->setRotation(33);
    manager().turn = 2;
    bullet->move(0);
    EXPECT_FLOAT_EQ(bullet->getRotation(), 120) << "the heading has not changed, the picture turns back";
}

TEST_F(Binding, ActionBulletOffScreenStaysWhileItsPatternRuns) {
    BulletMLParser* parser = document(R"(
        <action label="top">
          <fire><direction type="absolute">0</direction><speed>10</speed>
            <bullet><action><wait>100</wait></action></bullet></fire>
        </action>)");
    ASSERT_NE(parser, nullptr);
    Boss* boss = bossWith(parser);
    // Five points below the top edge at 800, so at speed 10 the first step already takes the
    // bullet to 805.
    boss->setPosition(240, 795);
    manager().turn = 0;
    boss->move(0);
    auto* bullet = static_cast<ActionBullet*>(fired(OBJECT_ACTION_BULLET).at(0));
    for (int t = 0; t < 50; ++t) {
        manager().turn = t;
        bullet->move(0);
    }
    EXPECT_GT(bullet->position.y, 800);
    EXPECT_TRUE(bullet->isAlive) << "the pattern still runs";
    // The turns carry on from 50 without a gap and run slightly past the wait of 100, leaving
    // steps for the pattern to end and the edge check to take effect.
    for (int t = 50; t <= 102; ++t) {
        manager().turn = t;
        bullet->move(0);
    }
    EXPECT_FALSE(bullet->isAlive) << "pattern over, off screen";
}

TEST_F(Binding, MissingPatternFileGivesNoDocumentAndABossThatFiresNothing) {
    EXPECT_EQ(BulletMLManager::getInstance()->parseML("no_such_pattern.xml"), nullptr);
    // A null document is a valid argument here: the boss is still created and can be moved, it
    // just has no pattern to run.
    Boss* boss = bossWith(nullptr);
    for (int t = 0; t < 300; ++t) {
        manager().turn = t;
        boss->move(0);
    }
    EXPECT_EQ(manager().objects.size(), 1u) << "only the boss";
    EXPECT_TRUE(boss->isAlive);
}

TEST_F(Binding, MalformedPatternFileIsLoggedAndGivesNoDocument) {
    // The text has an unknown element and never closes its root.
    const std::string path = write("broken.xml", "<bulletml><action><fire><bullet/></fire></action><wrong/>");
    EXPECT_EQ(BulletMLManager::getInstance()->parseML(path), nullptr);
    EXPECT_TRUE(logContains("[bulletml] BulletMLManager::parseML:"));
    // The length is given because the text starts with a zero byte; built from the bare literal,
    // the string would be empty.
    const std::string notXml = write("binary.xml", std::string("\x00\x01\x02garbage", 10));
    EXPECT_EQ(BulletMLManager::getInstance()->parseML(notXml), nullptr);
}

TEST_F(Binding, PatternThatFailsWhileRunningStopsWithoutTakingTheGameDown) {
    // A fire without a bullet only fails once executed.
    BulletMLParser* parser = document(R"(
        <action label="top"><wait>3</wait><fire><direction>0</direction></fire></action>)");
    ASSERT_NE(parser, nullptr) << "the document is well formed; it fails only when run";
    Boss* boss = bossWith(parser);
    // Ten moves go well past the wait of 3, so the boss is also moved after its pattern has
    // failed.
    for (int t = 0; t < 10; ++t) {
        manager().turn = t;
        boss->move(0);
    }
    EXPECT_TRUE(boss->runner->hasFailed());
    EXPECT_TRUE(logContains("[bulletml] pattern stopped while running"));
    // The boss started at x 240, so a different x shows that its own movement does not depend on
    // the runner.
    EXPECT_NE(boss->position.x, 240) << "the boss keeps moving";
}

} // namespace
} // namespace kt_game_skyrift::testing
