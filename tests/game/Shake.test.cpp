// Screen shake: bounded, dampened jitters that leave the target where it was.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/Shake.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessApp.h"

namespace kt_game_skyrift::testing {
namespace {

// Gives each test a node at (100, 200). Most tests call update() on the shake by hand, with t from
// 0 to 1 as the share of the duration that has passed.
class ShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed gives the same jitters on every run, so the checks on random offsets cannot
        // pass one time and fail the next.
        e2d::Random::seed(7);
        node_ = e2d::Node::create();
        // Outside a scene nothing else holds the node, so the fixture keeps its own reference
        // until TearDown.
        node_->retain();
        node_->setPosition(100, 200);
    }
    void TearDown() override { e2d::safeRelease(node_); }

    e2d::test::HeadlessApp app_{""};
    e2d::Node* node_ = nullptr;
};

TEST_F(ShakeTest, DampenedShakeStaysWithinStrengthAndTakesBackItsLastOffset) {
    Shake* shake = Shake::actionWithDuration(2.5f, e2d::Vec2(8, 6));
    // Driven by hand, the shake is held by no running node, so the test has to keep it alive
    // itself.
    shake->retain();
    shake->startWithTarget(node_);
    // Distance the node has moved by itself. Taking it away from the position leaves only the
    // shake's offset.
    float own = 0;
    bool moved = false;
    for (int i = 1; i <= 150; ++i) {
        const float t = i / 150.0f;
        shake->update(t);
        const e2d::Vec2 offset = node_->getPosition() - e2d::Vec2(100 + own, 200);
        // The limit shrinks evenly with time: halfway through, x may be off by 4 points and y by
        // 3, and at the end by nothing. The small slack covers float rounding.
        EXPECT_LE(std::fabs(offset.x), 8 * (1 - t) + 1e-4f);
        EXPECT_LE(std::fabs(offset.y), 6 * (1 - t) + 1e-4f);
        moved = moved || offset != e2d::Vec2::ZERO;
        // The node's own movement in between survives the shake.
        node_->setPosition(node_->getPosition() + e2d::Vec2(0.5f, 0));
        own += 0.5f;
    }
    EXPECT_TRUE(moved);
    // At t = 1 the offset has shrunk to zero, so going back to 0.5 gives stop() a real offset to
    // take back.
    shake->update(0.5f);
    shake->stop();
    EXPECT_NEAR(node_->getPositionX(), 100 + own, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 200, 1e-3);
    shake->release();
}

TEST_F(ShakeTest, ShakeCountSpacesTheJumps) {
    // The last two arguments turn the dampening off and ask for five jumps over the duration, so
    // the updates between two jumps must leave the node still.
    Shake* shake = Shake::actionWithDuration(1.0f, e2d::Vec2(8, 8), false, 5);
    shake->retain();
    shake->startWithTarget(node_);
    int jumps = 0;
    e2d::Vec2 last = node_->getPosition();
    for (int i = 0; i < 100; ++i) {
        shake->update(i / 100.0f);
        if (node_->getPosition() != last) ++jumps;
        last = node_->getPosition();
    }
    // Due at 0, 0.2, 0.4, 0.6 and 0.8 (a jump can land on the same spot, hardly ever).
    EXPECT_EQ(jumps, 5);
    shake->stop();
    EXPECT_EQ(node_->getPosition(), e2d::Vec2(100, 200));
    shake->release();
}

TEST_F(ShakeTest, ZeroStrengthNeverMoves) {
    Shake* shake = Shake::actionWithDuration(1.0f, e2d::Vec2(0, 0));
    shake->retain();
    shake->startWithTarget(node_);
    for (int i = 0; i <= 10; ++i) {
        shake->update(i / 10.0f);
        EXPECT_EQ(node_->getPosition(), e2d::Vec2(100, 200));
    }
    shake->stop();
    shake->release();
}

TEST_F(ShakeTest, CloneBeforeStartShakesWithTheConfiguredStrength) {
    Shake* original = Shake::actionWithDuration(1.0f, e2d::Vec2(8, 6), false, 0);
    Shake* copy = original->clone();
    copy->retain();
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.0f);
    copy->startWithTarget(node_);
    float largest = 0;
    for (int i = 0; i < 200; ++i) {
        copy->update(0.5f);
        largest = std::max(largest, std::fabs(copy->getLastOffset().x));
        EXPECT_LE(std::fabs(copy->getLastOffset().y), 6.0f);
    }
    // Dampening would cap the offset at 4 halfway through, so a larger one shows that the copy
    // took over both the strength and the undampened setting.
    EXPECT_GT(largest, 4.0f) << "undampened: the full 8 points are in reach at t = 0.5";
    copy->stop();
    EXPECT_EQ(node_->getPosition(), e2d::Vec2(100, 200));
    copy->release();
}

// Counts the jumps a shake makes over 1000 evenly spaced updates.
int jumpsOver(Shake* shake, e2d::Node* node) {
    shake->startWithTarget(node);
    int jumps = 0;
    e2d::Vec2 last = node->getPosition();
    for (int i = 0; i < 1000; ++i) {
        shake->update(i / 1000.0f);
        if (node->getPosition() != last) ++jumps;
        last = node->getPosition();
    }
    // Stopping takes the last offset back, so the same node can be handed to the next shake.
    shake->stop();
    return jumps;
}

// A clone that worked its count back out of the interval and cut it to a whole number would lose a
// jump, making 5 into 4. Both shakes are counted, the clone first, to show that they agree.
TEST_F(ShakeTest, CloneJumpsAsOftenAsTheOriginal) {
    // 1 / (1 / n) falls just short of n in float for these counts.
    for (int count : {5, 7, 13, 14, 26}) {
        Shake* original = Shake::actionWithDuration(1.0f, e2d::Vec2(8, 8), false, count);
        original->retain();
        Shake* copy = original->clone();
        copy->retain();
        EXPECT_EQ(jumpsOver(copy, node_), count) << "shake count " << count;
        EXPECT_EQ(jumpsOver(original, node_), count) << "shake count " << count;
        copy->release();
        original->release();
    }
}

TEST_F(ShakeTest, RunsAsAnActionAndEndsWhereItStarted) {
    e2d::Scene* scene = e2d::Scene::create();
    app_.runScene(scene);
    scene->addChild(node_);
    node_->runAction(Shake::actionWithDuration(0.3f, e2d::Vec2(10, 10)));
    // 0.3 s are 18 frames at 60 a second, so 30 frames run well past the end and the finished
    // action has been removed.
    for (int frame = 0; frame < 30; ++frame)
        app_.advance();
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node_->getPositionX(), 100, 1e-4);
    EXPECT_NEAR(node_->getPositionY(), 200, 1e-4);
}

} // namespace
} // namespace kt_game_skyrift::testing
