#include <gtest/gtest.h>

#include <vector>

#include "ActionTestSupport.h"
#include "engine/action/CallFunc.h"
#include "engine/action/CallFuncN.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"

using namespace e2d;
using e2d::test::FRAME;

namespace {

class ActionIntervalTest : public e2d::test::ActionFixture {};

struct FramesCase {
    float duration;
    int frames; // steps of 1/60 s until done
};

// Durations that are whole numbers of frames must end on exactly that frame,
// even where float rounding of the duration or of the frame step would
// otherwise carry them into the next one.
TEST_F(ActionIntervalTest, FinishesOnTheExactFrameUnderTheFixedStep) {
    const FramesCase cases[] = {{1.0f, 60},         {0.5f, 30},         {0.2f, 12},  {0.3f, 18},
                                {0.1f, 6},          {2.5f, 150},        {2.0f, 120}, {1.0f / 3.0f, 20},
                                {0.7f, 42},         {1.1f, 66},         {3.0f, 180}, {0.25f, 15},
                                {241 / 60.0f, 241}, {482 / 60.0f, 482}, {0.0f, 1},   {0.001f, 1}};
    for (const FramesCase& c : cases) {
        DelayTime* delay = start(DelayTime::create(c.duration));
        EXPECT_FALSE(delay->isDone()) << c.duration;
        EXPECT_EQ(stepsUntilDone(delay), c.frames) << "duration " << c.duration;
    }
}

TEST_F(ActionIntervalTest, MoveToPassesThroughLinearPointsAndEndsExactly) {
    node->setPosition(10, 20);
    MoveTo* move = start(MoveTo::create(1.0f, Vec2(70.3f, -40.7f)));
    stepFrames(move, 30);
    EXPECT_NEAR(node->getPositionX(), 40.15f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), -10.35f, 1e-3f);
    EXPECT_FALSE(move->isDone());
    stepFrames(move, 30);
    EXPECT_TRUE(move->isDone());
    EXPECT_EQ(node->getPosition(), Vec2(70.3f, -40.7f));
}

// A frame that overshoots the end must not overshoot the position.
TEST_F(ActionIntervalTest, ALongFrameClampsProgressToTheEnd) {
    MoveBy* move = start(MoveBy::create(0.5f, Vec2(100, 0)));
    move->step(2.0f);
    EXPECT_TRUE(move->isDone());
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

// MoveBy keeps what others do to the node while it runs.
TEST_F(ActionIntervalTest, MoveByStacksWithOtherMovement) {
    MoveBy* move = start(MoveBy::create(1.0f, Vec2(60, 0)));
    stepFrames(move, 30);
    node->setPosition(node->getPosition() + Vec2(0, 25));
    stepFrames(move, 30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 25, 1e-3f);
}

TEST_F(ActionIntervalTest, MoveByReverseAndCloneAreIndependentCopies) {
    MoveBy* move = MoveBy::create(0.5f, Vec2(12, -8));
    MoveBy* back = start(move->reverse());
    stepsUntilDone(back);
    EXPECT_EQ(node->getPosition(), Vec2(-12, 8));
    EXPECT_FLOAT_EQ(back->getDuration(), 0.5f);

    MoveBy* copy = start(move->clone());
    stepsUntilDone(copy);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4f);
}

TEST_F(ActionIntervalTest, CallFuncRunsOnceOnItsFirstStepAndCloneCallsTheSameFunction) {
    int calls = 0;
    CallFunc* call = start(CallFunc::create([&calls] { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(stepsUntilDone(call), 1);
    EXPECT_EQ(calls, 1);
    CallFunc* copy = start(call->clone());
    stepsUntilDone(copy);
    EXPECT_EQ(calls, 2);
}

// The message bridge runs such a call on a node, or directly with no node.
TEST_F(ActionIntervalTest, CallFuncNPassesTheNodeItRunsOnOrNullWhenExecutedDirectly) {
    std::vector<Node*> seen;
    CallFuncN* call = start(CallFuncN::create([&seen](Node* target) { seen.push_back(target); }));
    stepsUntilDone(call);
    CallFuncN* direct = CallFuncN::create([&seen](Node* target) { seen.push_back(target); });
    direct->execute();
    EXPECT_EQ(seen, (std::vector<Node*>{node, nullptr}));
}

TEST_F(ActionIntervalTest, RestartingAnActionStartsItsTimeAgain) {
    DelayTime* delay = start(DelayTime::create(0.5f));
    stepsUntilDone(delay);
    delay->startWithTarget(node);
    EXPECT_FALSE(delay->isDone());
    EXPECT_EQ(stepsUntilDone(delay), 30);
}

} // namespace
