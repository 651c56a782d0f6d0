// The controller's step: physics contacts between boss, craft and shots, enemy
// hits through the grid, moving and removing objects, and tearing a level down.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "bulletml/BulletMLParser.h"
#include "bulletml/BulletMLState.h"
#include "game/ActionBullet.h"
#include "game/BossManager.h"
#include "game/BulletMLManager.h"
#include "game/BulletRun.h"
#include "game/GameFixture.h"
#include "game/MyContactListener.h"
#include "game/Shot.h"
#include "game/SimpleBullet.h"

namespace kt_game_skyrift::testing {
namespace {

// The tests lay out small levels by hand, start the controller and call its update one fixed step
// at a time, then read hit points, lists and state. Placement and bodies decide which path is
// tried: boss, craft and shots with bodies meet through the Box2D world, while enemy bullets and a
// boss without a body reach the craft through the grid. Simple bullets can sit in the controller's
// pool or in its object list, and countObjects adds up both. The controller is one shared
// instance, so teardown resets it for the next test.
constexpr float STEP = 1.0f / 60.0f;

// Fixture that owns the pattern a test parses and has helpers to place bullets and shots. Speed is
// 0 unless a test asks for more, so a hit depends on placement alone.
class Controller : public GameFixture {
protected:
    void TearDown() override {
        // Order matters: bullets and bosses may carry pattern states built on the parser, so the
        // controller drops them before the parser is destroyed.
        manager().reset();
        parser_.reset();
        GameFixture::TearDown();
    }

    // Wraps the body in a vertical BulletML document, writes it to the sandbox and parses it from
    // there. The fixture keeps ownership: the returned pointer lasts until the next call, which
    // replaces the parser, so do not call this again while a bullet still runs the earlier
    // pattern.
    BulletMLParser* document(const std::string& body) {
        const std::string path = write("pattern.xml", "<?xml version=\"1.0\" ?><bulletml type=\"vertical\">" +
                                                          body + "</bulletml>");
        parser_.reset(BulletMLManager::getInstance()->parseML(path));
        return parser_.get();
    }

    // A motionless boss far from the craft, so that bullets have pictures to fall back to.
    Boss* distantBoss() { return addBoss(8, e2d::Vec2(240, 700), e2d::Size(100, 100)); }

    // The bullet goes to the controller's pool and not to its objects, so there is no pointer to
    // hand back; tests look at it through getSimpleBullets() or countObjects().
    void fireSimple(const e2d::Vec2& at, double speed = 0) {
        manager().addEnermyBullet(OBJECT_SIMPLE_BULLET, nullptr, at, 0, speed, "",
                                  MovingSprite::TextureResType::PLIST);
    }

    // A simple bullet as an object of the controller's list, as a caller that
    // makes its own bullet adds it (a pattern's go to the pool).
    SimpleBullet* addSimpleObject(const e2d::Vec2& at, double speed = 0) {
        SimpleBullet* bullet =
            SimpleBullet::create(at, 0, speed, SIMPLE_FRAME, MovingSprite::TextureResType::PLIST);
        EXPECT_NE(bullet, nullptr);
        manager().addEnermyBullet(bullet);
        return bullet;
    }

    // Fires a bullet that runs actionBody. The document starts with an empty action, so index 1
    // picks the one labelled b.
    ActionBullet* fireAction(const e2d::Vec2& at, const std::string& actionBody) {
        BulletMLParser* parser =
            document("<action label=\"top\"/><action label=\"b\">" + actionBody + "</action>");
        EXPECT_NE(parser, nullptr);
        if (parser == nullptr) return nullptr;
        std::vector<BulletMLNode*> nodes{parser->getActionRef(1)};
        manager().addEnermyBullet(OBJECT_ACTION_BULLET, new BulletMLState(parser, nodes, nullptr), at, 0, 0,
                                  "", MovingSprite::TextureResType::PLIST);
        // Relies on the new bullet being the last entry of the list right after the call. The
        // pointer is not retained, so it is good only while the bullet stays listed.
        return static_cast<ActionBullet*>(manager().objects.back());
    }

    // Speed 0 keeps the shot where it is put, so its position alone settles whether it hits.
    Shot* shotAt(const e2d::Vec2& at, int damage) {
        BulletInfo info;
        info.id = 1;
        info.textureId = 1;
        info.speed = {0};
        info.damage = {damage};
        info.reload = {1};
        Shot* shot = Shot::create(info, 1);
        shot->setPosition(at);
        manager().addShot(shot);
        return shot;
    }

    std::unique_ptr<BulletMLParser> parser_;
};

// A physics contact hurts on its first step and then every 20 steps while it lasts, 5 points a
// time: 100 - 3 x 5 = 85 after 45 steps.
TEST_F(Controller, CraftPressedAgainstTheBossLosesHitPointsOnSteps1_21_41) {
    addBoss(8, e2d::Vec2(240, 400), e2d::Size(100, 100), true);
    // Bodies overlap (craft box y 335..355, boss 350..450) but the dead point is below the boss's box.
    SpaceCraft* craft = addCraft(e2d::Vec2(240, 345), 100, true);
    manager().start();
    std::vector<int> hitSteps;
    int hp = craft->hp;
    for (int step = 1; step <= 45; ++step) {
        manager().update(STEP);
        if (craft->hp != hp) hitSteps.push_back(step);
        hp = craft->hp;
    }
    EXPECT_EQ(hitSteps, (std::vector<int>{1, 21, 41}));
    EXPECT_EQ(craft->hp, 85);
    EXPECT_TRUE(craft->isTouchingBoss);

    // Leaving ends the contact; touching again hits at once.
    craft->setPosition(240, 200);
    // Two steps are needed: the first runs the world with the body still at the old place and only
    // then moves it, the second lets the world see that the contact has ended.
    manager().update(STEP);
    manager().update(STEP);
    EXPECT_FALSE(craft->isTouchingBoss);
    craft->setPosition(240, 345);
    manager().update(STEP);
    EXPECT_EQ(craft->hp, 85) << "the body follows the sprite after the world step";
    // This is step 49, while the old rhythm would have hit next at 61: a new contact starts its
    // own count, so 85 drops to 80 at once.
    manager().update(STEP);
    EXPECT_EQ(craft->hp, 80);
}

// The craft and the bullets it meets share one grid cell (y 100..200): the grid
// files objects by position only, so a bullet one cell away is never tested.
TEST_F(Controller, SimpleBulletThatHitsDisappearsInTheSameStep) {
    distantBoss();
    SpaceCraft* craft = addCraft(e2d::Vec2(240, 150));
    fireSimple(e2d::Vec2(240, 152));
    SimpleBullet* object = addSimpleObject(e2d::Vec2(240, 152));
    // The update takes the bullet out of play, which may drop the last other reference; this one
    // keeps getRun() readable below.
    object->retain();
    // Exactly one in the pool shows that the two bullets went different ways. Each costs 5, so the
    // craft ends at 90 only if both pool and object list are tested for hits.
    ASSERT_EQ(manager().getSimpleBullets().size(), 1u);
    manager().start();
    manager().update(STEP);
    EXPECT_EQ(craft->hp, 90) << "the pooled bullet and the object both hit";
    EXPECT_EQ(countObjects(OBJECT_SIMPLE_BULLET), 0u);
    EXPECT_EQ(object->getRun(), nullptr) << "off the field";
    object->release();
}

TEST_F(Controller, ActionBulletDamagesOncePerContinuousOverlap) {
    distantBoss();
    SpaceCraft* craft = addCraft(e2d::Vec2(240, 150));
    // The wait outlasts the 12 steps taken here, so the pattern does nothing else to the bullet
    // meanwhile.
    ActionBullet* bullet = fireAction(e2d::Vec2(240, 152), "<wait>1000</wait>");
    ASSERT_NE(bullet, nullptr);
    manager().start();
    for (int i = 0; i < 10; ++i)
        manager().update(STEP);
    EXPECT_EQ(craft->hp, 95);
    EXPECT_TRUE(bullet->isAlive) << "it stays in play";
    // At y 180 the bullet is still in the craft's cell, so it is tested and found apart. That
    // clears the overlap flag and lets the next touch hurt again: 95 - 5 = 90.
    bullet->setPosition(240, 180);
    manager().update(STEP);
    EXPECT_FALSE(bullet->isOverlapping);
    bullet->setPosition(240, 152);
    manager().update(STEP);
    EXPECT_EQ(craft->hp, 90);
}

// Neither has a body, so the damage comes from the boss's box covering the dead point and not from
// a contact. There is no pause between these hits: 3 steps x 5 = 15, where a contact would have
// cost 5.
TEST_F(Controller, BossOverTheDeadPointDamagesEveryStep) {
    addBoss(8, e2d::Vec2(240, 100), e2d::Size(100, 100));
    SpaceCraft* craft = addCraft(e2d::Vec2(240, 100));
    manager().start();
    for (int i = 0; i < 3; ++i)
        manager().update(STEP);
    EXPECT_EQ(craft->hp, 85);
}

// Two hits of 5 use up the 10 points, yet three bullets lie on the craft: hit points end at 0, not
// -5. The fourth bullet is far away and shows that the end also clears bullets that hit nothing.
TEST_F(Controller, LastHitOnTheCraftEndsTheLevelLost) {
    distantBoss();
    SpaceCraft* craft = addCraft(e2d::Vec2(240, 150), 10);
    fireSimple(e2d::Vec2(240, 152));
    fireSimple(e2d::Vec2(240, 152));
    fireSimple(e2d::Vec2(240, 152));
    fireSimple(e2d::Vec2(100, 700), 1);
    manager().start();
    manager().update(STEP);
    EXPECT_EQ(craft->hp, 0);
    EXPECT_EQ(manager().state, STATE_ENDED);
    EXPECT_FALSE(manager().isWin);
    EXPECT_FALSE(manager().result.isWin);
    EXPECT_EQ(manager().result.gold + manager().result.bonus + manager().result.stars, 0);
    EXPECT_EQ(countObjects(OBJECT_SIMPLE_BULLET), 0u) << "the end clears every bullet";
    const int turn = manager().turn;
    manager().update(STEP);
    EXPECT_EQ(manager().turn, turn) << "no steps after the end";
}

TEST_F(Controller, ShotsHurtTheBossAndTheLastOneWins) {
    Boss* boss = addBoss(8, e2d::Vec2(240, 600), e2d::Size(100, 100), true);
    addCraft(e2d::Vec2(240, 100), 100, true);
    manager().start();
    shotAt(e2d::Vec2(240, 600), 60);
    manager().update(STEP);
    EXPECT_EQ(boss->hp, 40);
    EXPECT_EQ(countObjects(OBJECT_SHOT), 0u) << "a shot that hit is removed in the same step";
    EXPECT_TRUE(manager().contactListener->contacts.empty()) << "its body and contact went with it";

    // The boss has 40 left, so a hit of 60 ends at 0 and not at -20. The second shot touches
    // nothing; it goes because the end of the level clears shots too.
    shotAt(e2d::Vec2(240, 600), 60);
    shotAt(e2d::Vec2(10, 10), 60);
    manager().update(STEP);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_FALSE(boss->isAlive);
    EXPECT_EQ(manager().state, STATE_ENDED);
    EXPECT_TRUE(manager().result.isWin);
    EXPECT_EQ(countObjects(OBJECT_SHOT), 0u);
    EXPECT_EQ(countObjects(OBJECT_BOSS), 1u) << "the boss stays on screen";
}

// Direction 90 points right in a vertical pattern, so a bullet born at x 240 with speed 2 stands
// at 242 if it moves in the step that fired it, and at 240 if it has to wait for the next.
TEST_F(Controller, BulletsFiredDuringTheWalkMoveInTheSameStep) {
    BulletMLParser* parser = document(R"(<action label="top">
        <fire><direction type="absolute">90</direction><speed>2</speed><bullet/></fire></action>)");
    ASSERT_NE(parser, nullptr);
    // Put together by hand because addBoss makes a boss without a pattern. It has to be entered in
    // the layer, in the object list and as the controller's boss.
    Boss* boss = BossManager::createBoss(parser, 8);
    boss->simpleBulletTexture = SIMPLE_FRAME;
    boss->setPosition(240, 600);
    layer_->addChild(boss);
    manager().addMovingObject(boss);
    manager().boss = boss;
    manager().start();
    manager().update(STEP);
    ASSERT_EQ(countObjects(OBJECT_SIMPLE_BULLET), 1u);
    EXPECT_FLOAT_EQ(manager().getSimpleBullets().positionAt(0).x, 242);
    EXPECT_EQ(manager().turn, 1);
}

// The vanish only marks the bullet dead in its own step; the next step finds it dead and takes it
// out. The pointer is therefore read after the first update but not after the second.
TEST_F(Controller, VanishRemovesTheBulletInTheNextStep) {
    distantBoss();
    ActionBullet* bullet = fireAction(e2d::Vec2(240, 400), "<vanish/>");
    ASSERT_NE(bullet, nullptr);
    manager().start();
    manager().update(STEP);
    EXPECT_FALSE(bullet->isAlive);
    EXPECT_EQ(countObjects(OBJECT_ACTION_BULLET), 1u);
    manager().update(STEP);
    EXPECT_EQ(countObjects(OBJECT_ACTION_BULLET), 0u);
}

TEST_F(Controller, PauseStopsTheStepAndResumeRestartsIt) {
    distantBoss();
    fireSimple(e2d::Vec2(240, 400), 1);
    manager().start();
    manager().update(STEP);
    manager().pause();
    EXPECT_EQ(manager().state, STATE_PAUSED);
    manager().update(STEP);
    EXPECT_EQ(manager().turn, 1);
    manager().resume();
    manager().update(STEP);
    EXPECT_EQ(manager().turn, 2);
}

TEST_F(Controller, ResetLeavesNothingOfTheLevelBehind) {
    addBoss(8, e2d::Vec2(240, 400), e2d::Size(100, 100), true);
    addCraft(e2d::Vec2(240, 345), 100, true);
    fireSimple(e2d::Vec2(100, 100));
    shotAt(e2d::Vec2(240, 400), 1);
    manager().start();
    manager().update(STEP);
    // Checked first, so that the empty contact list after the reset proves something: boss, craft
    // and shot overlap here and do leave contacts.
    ASSERT_FALSE(manager().contactListener->contacts.empty());
    manager().reset();
    EXPECT_EQ(manager().state, STATE_READY);
    EXPECT_TRUE(manager().objects.empty());
    EXPECT_TRUE(manager().contactListener->contacts.empty());
    EXPECT_EQ(manager().world->GetBodyCount(), 0);
    EXPECT_EQ(manager().craft, nullptr);
    EXPECT_EQ(manager().boss, nullptr);
    EXPECT_EQ(manager().objectLayer, nullptr);
    // The layer outlives the reset because the fixture holds its own reference; the controller
    // empties it and lets go of its pointer.
    EXPECT_TRUE(layer_->getChildren().empty());
    for (int cell = 0; cell < grid().getCellCount(); ++cell)
        EXPECT_TRUE(grid().getObjectsInCell(cell).empty());
}

// The object layer's children at z 0 and above, a bullet run as the bullets it
// draws: "shot", "b0", "b1", ... for bullets by the order they were fired.
std::vector<std::string> drawOrder(const e2d::Node& layer, const std::vector<EnemyBullet*>& fired) {
    std::vector<std::string> order;
    for (const e2d::Node* child : layer.getChildren()) {
        // Leaves out what is drawn below the bullets, such as the distant boss, which would
        // otherwise show up as "other".
        if (child->getLocalZOrder() < 0) continue;
        const auto* run = dynamic_cast<const BulletRun*>(child);
        if (run == nullptr) {
            order.push_back(dynamic_cast<const Shot*>(child) ? "shot" : "other");
            continue;
        }
        std::string bullets = "[";
        for (const EnemyBullet* bullet : run->getBullets()) {
            const auto at = std::find(fired.begin(), fired.end(), bullet);
            // A length above 1 means a bullet already follows the opening bracket, so a space is
            // due. The number is the bullet's index in fired.
            bullets += (bullets.size() > 1 ? " b" : "b") + std::to_string(at - fired.begin());
        }
        order.push_back(bullets + "]");
    }
    return order;
}

// Neighbouring bullets share a run, and a shot added between them starts a new one, so that b0 is
// drawn below the shot and b1 and b2 above it.
TEST_F(Controller, BulletsKeepTheirDrawPlaceAmongShotsAndLeaveWithTheirRuns) {
    distantBoss();
    std::vector<EnemyBullet*> fired;
    // Held here, so that no later bullet takes a gone one's address.
    const auto fire = [&](float x) {
        fired.push_back(addSimpleObject(e2d::Vec2(x, 400)));
        fired.back()->retain();
    };
    fire(100);
    shotAt(e2d::Vec2(240, 300), 1);
    fire(120);
    fire(140);
    EXPECT_EQ(drawOrder(*layer_, fired), (std::vector<std::string>{"[b0]", "shot", "[b1 b2]"}));

    manager().start();
    // Marks one bullet that is alone in its run and one that shares it, to cover both a run that
    // empties and one that only shrinks.
    fired[0]->isAlive = false;
    fired[2]->isAlive = false;
    manager().update(STEP);
    EXPECT_EQ(drawOrder(*layer_, fired), (std::vector<std::string>{"shot", "[b1]"}))
        << "a run left empty leaves the layer";
    // The run of b1 is still the topmost child, so the new bullet joins it instead of opening
    // another.
    fire(160);
    EXPECT_EQ(drawOrder(*layer_, fired), (std::vector<std::string>{"shot", "[b1 b3]"}));

    // Clears the shot as well as the bullets: the expected order is empty.
    manager().clearAllBullets();
    EXPECT_EQ(drawOrder(*layer_, fired), std::vector<std::string>{});
    for (EnemyBullet* bullet : fired) {
        EXPECT_EQ(bullet->getRun(), nullptr);
        bullet->release();
    }
}

// The controller's list after steps, for a list laid out by letters: 'o'
// leaves the screen on its first move, 'h' lies on the craft's dead point, any
// other letter stays put; a letter met again is the same bullet listed again.
// However the leavers are found, the first listing of each goes and the rest
// keep their order.
TEST_F(Controller, LeaversGoFromTheListAndTheRestKeepTheirOrder) {
    struct Case {
        const char* layout;
        int steps;
        const char* left;
    };
    // In "aoboc" the first o moves out and is marked dead, then its second listing is found dead
    // in the same walk. Removal takes the first listing, leaving "aboc"; the second step finds the
    // remaining o dead and leaves "abc".
    const Case cases[] = {
        {"aobhc", 1, "aobc"}, // the hit goes in its step; the leaver is found dead in the next
        {"aobhc", 2, "abc"},
        {"aoboc", 1, "aboc"}, // moved out at its first listing, found dead at its second
        {"ahbhc", 1, "abhc"}, // one hit, listed twice
        {"aoboc", 2, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " after " + std::to_string(c.steps));
        // The reset also clears the controller's layer pointer, and without a layer no enemy
        // bullet is taken, so it is set again for each case.
        manager().reset();
        manager().objectLayer = layer_;
        distantBoss();
        addCraft(e2d::Vec2(240, 150));
        std::map<char, MovingBody*> bullets;
        std::map<MovingBody*, char> letters;
        for (const char* letter = c.layout; *letter; ++letter) {
            // Indexing the map with a new letter inserts a null pointer, so the first meeting
            // falls through to create the bullet and later ones list the same one again.
            if (MovingBody* known = bullets[*letter]) {
                manager().addMovingObject(known);
                continue;
            }
            if (*letter == 'o') {
                // From 799, a move of 2 ends at 801, past the top of the 800 high view.
                addSimpleObject(e2d::Vec2(100, 799), 2);
            } else if (*letter == 'h') {
                addSimpleObject(e2d::Vec2(240, 152));
            } else {
                addSimpleObject(e2d::Vec2(static_cast<float>(20 * (*letter - 'a') + 20), 400));
            }
            bullets[*letter] = manager().objects.back();
            letters[manager().objects.back()] = *letter;
        }
        manager().start();
        for (int step = 0; step < c.steps; ++step)
            manager().update(STEP);
        std::string left;
        for (MovingBody* object : manager().objects) {
            // Boss and craft are in the same list but have no letter, so they are passed over.
            if (letters.count(object)) left += letters[object];
        }
        EXPECT_EQ(left, c.left);
    }
}

// The boss is there to provide a picture, so the layer is the only thing lacking. The bullet is
// then dropped, not kept for later.
TEST_F(Controller, EnemyBulletsNeedAnObjectLayer) {
    distantBoss();
    manager().objectLayer = nullptr;
    fireSimple(e2d::Vec2(240, 400));
    EXPECT_EQ(countObjects(OBJECT_SIMPLE_BULLET), 0u);
}

} // namespace
} // namespace kt_game_skyrift::testing
