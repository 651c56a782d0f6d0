// The controller's pool of simple bullets: the straight step, filing, leaving
// the screen and the pool, hits only from the craft's cell and in the order of
// filing among the grid's own objects, and the one node that draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "bulletml/BulletMLParser.h"
#include "bulletml/BulletMLState.h"
#include "game/ActionBullet.h"
#include "game/BulletBatch.h"
#include "game/BulletMLManager.h"
#include "game/GameFixture.h"

namespace kt_game_skyrift::testing {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr double PI = 3.141592653589793;

class Pool : public GameFixture {
protected:
    // The bullets go before the document their runners read.
    void TearDown() override {
        manager().reset();
        parser_.reset();
        GameFixture::TearDown();
    }

    const BulletPool& pool() const { return manager().getSimpleBullets(); }

    void fire(const e2d::Vec2& at, double direction, double speed) {
        manager().addEnermyBullet(OBJECT_SIMPLE_BULLET, nullptr, at, direction, speed, SIMPLE_FRAME,
                                  MovingSprite::TextureResType::PLIST);
    }

    Boss* distantBoss() { return addBoss(8, e2d::Vec2(240, 700), e2d::Size(100, 100)); }

    // An action bullet that waits for a long time, so it just stays where it is put.
    ActionBullet* waitingActionBullet(const e2d::Vec2& at) {
        const std::string path = write("waiting.xml", "<?xml version=\"1.0\" ?><bulletml><action label=\"top\"/>"
                                                      "<action label=\"b\"><wait>100000</wait></action></bulletml>");
        parser_.reset(BulletMLManager::getInstance()->parseML(path));
        if (parser_ == nullptr) return nullptr;
        std::vector<BulletMLNode*> nodes{parser_->getActionRef(1)};
        manager().addEnermyBullet(OBJECT_ACTION_BULLET, new BulletMLState(parser_.get(), nodes, nullptr), at, 0,
                                  0, ACTION_FRAME, MovingSprite::TextureResType::PLIST);
        return static_cast<ActionBullet*>(manager().objects.back());
    }

    std::unique_ptr<BulletMLParser> parser_;
};

// One step of each bullet, as the straight-line step of any moving object
// would take it: the cell it is filed under, or dead past an edge.
TEST_F(Pool, PooledBulletsTakeTheStraightStepAndAreFiledByTheirCell) {
    struct Case {
        e2d::Vec2 from;
        double direction;
        double speed;
        bool alive;
        int cell;
    };
    const Case cases[] = {
        {{100, 97}, 0, 3, true, 0},             // up to (100, 100): still cell 0
        {{97.5f, 100}, PI / 2, 3, true, 1},     // right to (100.5, 100): cell 1
        {{240, 150}, PI, 0.5, true, 7},         // down, within its cell
        {{240, 800}, 0, 2, false, BulletPool::DEAD},  // fired up at the top edge
        {{480, 400}, 0, 1, true, 4 + 5 * 4},    // exactly on the right edge stays
        {{480, 400}, PI / 2, 0.01, false, BulletPool::DEAD},
    };
    manager().state = STATE_PLAYING;
    for (const Case& c : cases) {
        fire(c.from, c.direction, c.speed);
        manager().flySimpleBullets();
        ASSERT_EQ(pool().size(), 1u);
        const float x = static_cast<float>(c.from.x + c.speed * std::sin(c.direction));
        const float y = static_cast<float>(c.from.y + c.speed * std::cos(c.direction));
        EXPECT_EQ(pool().positionAt(0), e2d::Vec2(x, y)) << c.from.x << "," << c.from.y;
        EXPECT_EQ(pool().isAliveAt(0), c.alive) << c.from.x << "," << c.from.y;
        EXPECT_EQ(pool().cellAt(0), c.cell) << c.from.x << "," << c.from.y;
        manager().clearAllBullets();
    }
}

// Crossing cells step by step, edges included: the cell is the definition's at
// every step, whether the step left the last cell or not.
TEST_F(Pool, AFlyingBulletIsRefiledWheneverItCrossesIntoAnotherCell) {
    const auto definition = [](const e2d::Vec2& p) {
        const int column = static_cast<int>(std::ceil(p.x / 100.0f)) - 1;
        const int row = static_cast<int>(std::ceil(p.y / 100.0f)) - 1;
        return std::max(column, 0) + 5 * std::max(row, 0);
    };
    manager().state = STATE_PLAYING;
    fire(e2d::Vec2(0, 0), std::atan2(1.0, 2.0), 0.5);
    int cells = 0;
    int last = -1;
    while (pool().isAliveAt(0)) {
        const e2d::Vec2 p = pool().positionAt(0);
        ASSERT_EQ(pool().cellAt(0), definition(p)) << p.x << "," << p.y;
        cells += pool().cellAt(0) != last ? 1 : 0;
        last = pool().cellAt(0);
        manager().flySimpleBullets();
    }
    EXPECT_GE(cells, 8) << "every row and four columns on the way to the top edge";
}

// A dead bullet is still on the field (and drawn) until the next step's walk
// takes it out; the last bullet takes its place, and every other stays.
TEST_F(Pool, DeadBulletsLeaveAtTheNextWalkAndTheOthersStay) {
    distantBoss();
    std::vector<float> staying;
    for (int i = 0; i < 12; ++i) {
        const float x = 20.0f + 30.0f * static_cast<float>(i);
        const bool leaves = i % 3 == 0;
        fire(e2d::Vec2(x, leaves ? 800.0f : 400.0f), 0, leaves ? 2 : 0);
        if (!leaves) staying.push_back(x);
    }
    manager().start();
    manager().update(STEP);
    EXPECT_EQ(pool().size(), 12u) << "dead, but on the field for this frame";
    manager().update(STEP);
    ASSERT_EQ(pool().size(), staying.size());
    std::set<float> left;
    for (size_t i = 0; i < pool().size(); ++i) {
        EXPECT_TRUE(pool().isAliveAt(i));
        left.insert(pool().positionAt(i).x);
    }
    EXPECT_EQ(left, std::set<float>(staying.begin(), staying.end()));
}

// The grid files by position only: a bullet whose box reaches the dead point
// from the next cell is not tested.
TEST_F(Pool, OnlyBulletsFiledInTheCraftsCellHitIt) {
    struct Case {
        e2d::Vec2 bullet;
        int hp;
    };
    // The craft's dead point is at y 199 (its cell's row is y 100..200); its
    // square reaches y 202, the bullets' 8 x 8 boxes four points each way.
    const Case cases[] = {
        {{240, 199.5f}, 95}, // same cell, overlapping
        {{240, 200.5f}, 100}, // overlapping, but filed in the row above
        {{250, 199.5f}, 100}, // same cell, too far
    };
    for (const Case& c : cases) {
        manager().reset();
        manager().objectLayer = layer_;
        distantBoss();
        SpaceCraft* craft = addCraft(e2d::Vec2(240, 199));
        fire(c.bullet, 0, 0);
        manager().start();
        manager().update(STEP);
        EXPECT_EQ(craft->hp, c.hp) << c.bullet.y;
        EXPECT_EQ(pool().size(), c.hp == 100 ? 1u : 0u) << "a hit bullet is gone in its step";
    }
}

// With hits enough to end the level in one step, the hits come in the order
// the cell filed its enemies, pooled or not: the one that destroys the craft
// is the last examined.
TEST_F(Pool, HitsComeInTheOrderOfFilingAmongTheGridsObjects) {
    for (const bool pooledFirst : {true, false}) {
        manager().reset();
        manager().objectLayer = layer_;
        distantBoss();
        SpaceCraft* craft = addCraft(e2d::Vec2(240, 150), 5);
        if (pooledFirst) fire(e2d::Vec2(240, 152), 0, 0);
        ActionBullet* action = waitingActionBullet(e2d::Vec2(240, 152));
        ASSERT_NE(action, nullptr);
        action->retain();
        if (!pooledFirst) fire(e2d::Vec2(240, 152), 0, 0);
        manager().start();
        manager().update(STEP);
        EXPECT_EQ(craft->hp, 0);
        EXPECT_EQ(manager().state, STATE_ENDED);
        EXPECT_EQ(action->isOverlapping, !pooledFirst) << "examined only when filed before the pooled bullet";
        EXPECT_TRUE(pool().empty()) << "the end clears every bullet";
        action->release();
    }
}

TEST_F(Pool, OneNodeInTheObjectLayerDrawsThemAllUntilTheyAreCleared) {
    distantBoss();
    const auto batches = [&] {
        int n = 0;
        for (const e2d::Node* child : layer_->getChildren())
            n += dynamic_cast<const BulletBatch*>(child) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(batches(), 0);
    for (int i = 0; i < 50; ++i)
        fire(e2d::Vec2(static_cast<float>(5 * i), 400), 0, 0);
    EXPECT_EQ(batches(), 1);
    manager().clearAllBullets();
    EXPECT_EQ(batches(), 0);
    EXPECT_TRUE(pool().empty());
    fire(e2d::Vec2(100, 400), 0, 0);
    EXPECT_EQ(batches(), 1) << "back with the next bullet";
}

TEST_F(Pool, AnUnknownPictureFiresNothing) {
    distantBoss();
    manager().addEnermyBullet(OBJECT_SIMPLE_BULLET, nullptr, e2d::Vec2(240, 400), 0, 1, "no_such_frame.png",
                              MovingSprite::TextureResType::PLIST);
    EXPECT_TRUE(pool().empty());
}

} // namespace
} // namespace kt_game_skyrift::testing
