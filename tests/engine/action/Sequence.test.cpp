/*
 * Tests how Sequence passes time and control from child to child, and how Spawn runs its children
 * side by side. Callbacks made by record() append their names to a shared list, which shows both
 * the order and the frame in which they fired, while moves show where each child began. Steps are
 * mostly single frames, so that durations can be checked to the frame; a few long steps cross from
 * one child to the next. Reversing, cloning and stopping are checked on the same kinds of
 * sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Hide.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/action/Spawn.h"

using namespace e2d;
using e2d::test::FRAME;

namespace {

class SequenceTest : public e2d::test::ActionFixture {
protected:
    // The name is captured by value because the callback runs long after the argument is gone.
    CallFunc* record(const std::string& what) {
        return CallFunc::create([this, what] { calls.push_back(what); });
    }
    std::vector<std::string> calls;
};

TEST_F(SequenceTest, TakesTheSumOfItsChildrenInFrames) {
    struct Case {
        std::vector<float> durations;
        int frames;
    };
    // Children without duration add no frame, so 1 + 0 + 1 s is still 120. A sequence made only of
    // them needs one step, since it is not done before it has been stepped.
    const Case cases[] = {
        {{0.5f, 0.5f}, 60}, {{0.2f, 0.2f, 0.5f}, 54}, {{1.0f, 0.0f, 1.0f}, 120},
        {{0.1f}, 6},        {{0.0f, 0.0f}, 1},
    };
    for (const Case& c : cases) {
        std::vector<FiniteTimeAction*> children;
        for (float d : c.durations)
            children.push_back(DelayTime::create(d));
        Sequence* sequence = start(Sequence::create(children));
        EXPECT_EQ(stepsUntilDone(sequence), c.frames) << "first child " << c.durations[0];
    }
}

// The time a frame carries past the end of one child belongs to the next.
TEST_F(SequenceTest, HandsTheLeftoverOfAFrameToTheNextChild) {
    Sequence* sequence =
        start(Sequence::create(MoveBy::create(0.25f, Vec2(100, 0)), MoveBy::create(0.25f, Vec2(0, 100))));
    sequence->step(0.3f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3f); // 0.05 s of 0.25 s
    // The two steps add up to exactly 0.5 s. Had the first step's extra 0.05 s been lost, the
    // second move would still be short of its end here.
    sequence->step(0.2f);
    EXPECT_TRUE(sequence->isDone());
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3f);
}

TEST_F(SequenceTest, StartsEachChildFromWhereThePreviousLeftTheNode) {
    node->setPosition(0, 0);
    // Every child must read its start position when its turn comes. If MoveBy took it when the
    // sequence starts, it would run from (0, 0) to (0, 30) instead of going up from x = 40.
    Sequence* sequence =
        start(Sequence::create(MoveTo::create(0.5f, Vec2(40, 0)), MoveBy::create(0.5f, Vec2(0, 30)),
                               MoveTo::create(0.5f, Vec2(0, 0))));
    stepFrames(sequence, 30);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4f);
    stepFrames(sequence, 30);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-4f);
    stepFrames(sequence, 30);
    EXPECT_TRUE(sequence->isDone());
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(SequenceTest, InstantChildrenRunInOrderOnTheFrameTheirTurnComes) {
    Sequence* sequence = start(Sequence::create(record("a"), DelayTime::create(0.5f), record("b"),
                                                record("c"), DelayTime::create(0.5f), record("d")));
    sequence->step(FRAME);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    // With the first step this makes 29 frames, one short of the delay's end.
    stepFrames(sequence, 28);
    EXPECT_EQ(calls.size(), 1u);
    sequence->step(FRAME); // frame 30 reaches 0.5 s
    // Both callbacks between the delays fire in the step that ends the first delay. They use up no
    // time, so the second delay also ends after exactly 30 more frames.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    stepFrames(sequence, 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(SequenceTest, AOneStepSequenceRunsOnItsFirstStep) {
    Sequence* sequence = start(Sequence::create(record("only")));
    // Starting must not fire the callback; only a step may.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(stepsUntilDone(sequence), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
}

TEST_F(SequenceTest, NullEntriesAreSkippedAndAnEmptySequenceEndsAtOnce) {
    Sequence* withNull = start(Sequence::create(record("x"), nullptr));
    // The null is left out of the child list instead of being stored as an empty slot.
    EXPECT_EQ(withNull->getActions().size(), 1u);
    Sequence* empty = start(Sequence::create(std::vector<FiniteTimeAction*>{}));
    // With nothing to run the sequence still takes one step to become done, like one whose
    // children are all instant.
    EXPECT_EQ(stepsUntilDone(empty), 1);
}

TEST_F(SequenceTest, NestedSequencesKeepExactTiming) {
    Sequence* inner = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), record("inner"));
    Sequence* outer = start(Sequence::create(inner, MoveBy::create(0.5f, Vec2(0, 10)), record("outer")));
    // The inner sequence ends on frame 30, callback included, and the outer move then gets its
    // full 30 frames. A frame lost at the inner end would make the total 61.
    stepFrames(outer, 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner"}));
    EXPECT_EQ(stepsUntilDone(outer), 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, ReverseRunsTheReversedChildrenBackwards) {
    Sequence* forward = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), Hide::create(),
                                         MoveBy::create(0.5f, Vec2(0, 20)));
    Sequence* back = forward->reverse();
    ASSERT_NE(back, nullptr);
    // Starts hidden so that the Show in the middle has a visible effect.
    node->setVisible(false);
    start(back);
    // A single step of 0.5 s finishes the first reversed move and also fires the instant Show
    // behind it, but leaves no time for the last move, so x is still 0.
    back->step(FRAME * 30);
    // The first reversed child undoes the last move.
    EXPECT_NEAR(node->getPositionY(), -20, 1e-3f);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3f);
    EXPECT_TRUE(node->isVisible()); // Hide reversed is Show
    stepsUntilDone(back);
    EXPECT_NEAR(node->getPositionX(), -10, 1e-3f);
}

TEST_F(SequenceTest, ReverseIsNullWhenAChildCannotBeReversed) {
    Sequence* sequence = Sequence::create(MoveTo::create(0.5f, Vec2(1, 1)), DelayTime::create(1));
    // One child without a reverse is enough to make the whole result null rather than a sequence
    // with a gap.
    EXPECT_EQ(sequence->reverse(), nullptr);
}

TEST_F(SequenceTest, CloneRunsIndependentlyOfTheOriginal) {
    Sequence* original = start(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), record("done")));
    stepFrames(original, 10);
    // Cloned ten frames into the original's run, yet the copy must have the full length and start
    // from the beginning.
    Sequence* copy = original->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    Node* other = Node::create();
    // Started directly, because start() would aim it at the fixture's node, which the original is
    // moving.
    copy->startWithTarget(other);
    stepsUntilDone(copy);
    EXPECT_NEAR(other->getPositionX(), 10, 1e-3f);
    // The one entry comes from the copy: the original has had only 10 of its 30 frames.
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(original->isDone());
}

TEST_F(SequenceTest, StopStopsTheRunningChild) {
    Sequence* sequence = start(Sequence::create(MoveBy::create(1.0f, Vec2(60, 0)), record("never")));
    stepFrames(sequence, 30);
    sequence->stop();
    // Stopping has to reach the child in progress, and it must not fire the callbacks still
    // waiting.
    EXPECT_EQ(sequence->getActions()[0]->getTarget(), nullptr);
    EXPECT_TRUE(calls.empty());
}

// Needs no callback list, since both of its tests read the node's position.
class SpawnTest : public e2d::test::ActionFixture {};

TEST_F(SpawnTest, RunsChildrenTogetherAndLastsAsLongAsTheLongest) {
    Spawn* spawn = start(Spawn::create(MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(1.0f, Vec2(0, 60))));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    // The short move ends here with x at 30, while the long one is half way. In the remaining 30
    // frames only y may change.
    stepFrames(spawn, 30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f);
    EXPECT_EQ(stepsUntilDone(spawn), 30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3f);
}

// The shorter child, reversed, must wait so that it undoes its part at the
// mirrored time (at the end, not at the start).
TEST_F(SpawnTest, ReverseDelaysShorterChildrenToMirrorTheOriginal) {
    Spawn* spawn = Spawn::create(MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(1.0f, Vec2(0, 60)));
    Spawn* back = start(spawn->reverse());
    // Forwards, x moves in the first half only, so backwards it has to move in the second half
    // only. After 30 frames x is untouched and y has gone half of -60.
    stepFrames(back, 30);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), -30, 1e-3f);
    stepsUntilDone(back);
    EXPECT_NEAR(node->getPositionX(), -30, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), -60, 1e-3f);
}

} // namespace
