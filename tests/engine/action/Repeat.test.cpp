/*
 * Checks that Repeat and RepeatForever start their inner action again on the right frame, lose no
 * time between runs and count the runs correctly. Most timing tests use countingRun(), whose
 * callback raises the shared counter at the end of each run; the others read the node's position,
 * opacity or angle. Long single steps show that time left over from one run flows into the next.
 */
#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"

using namespace e2d;
using e2d::test::FRAME;

namespace {

class RepeatTest : public e2d::test::ActionFixture {
protected:
    // A sequence of `seconds` that counts each completed run.
    Sequence* countingRun(float seconds) {
        return Sequence::create(DelayTime::create(seconds), CallFunc::create([this] { ++runs; }));
    }
    // Raised through the captured fixture pointer, so a test that plays several repeats has to set
    // it back to 0 between them.
    int runs = 0;
};

TEST_F(RepeatTest, RunsExactlyTheGivenNumberOfTimesInTheExactFrames) {
    struct Case {
        unsigned times;
        float seconds;
        int frames;
    };
    // The frame count is times x seconds x 60, for example 4 x 0.2 x 60 = 48. A repeat that
    // dropped time or waited a frame between runs would need more steps.
    const Case cases[] = {{1, 0.5f, 30}, {3, 0.5f, 90}, {4, 0.2f, 48}, {10, 0.1f, 60}, {2, 1.0f, 120}};
    for (const Case& c : cases) {
        runs = 0;
        Repeat* repeat = start(Repeat::create(countingRun(c.seconds), c.times));
        EXPECT_EQ(stepsUntilDone(repeat), c.frames) << c.times << " x " << c.seconds;
        EXPECT_EQ(runs, static_cast<int>(c.times));
    }
}

TEST_F(RepeatTest, EachRunContinuesFromWhereThePreviousLeftTheNode) {
    Repeat* repeat = start(Repeat::create(MoveBy::create(0.5f, Vec2(10, 5)), 3));
    stepFrames(repeat, 45);
    // 45 frames are 0.75 s, or one and a half runs: 10 + 5 = 15. The second run must begin at x =
    // 10 for this to hold.
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3f);
    EXPECT_EQ(repeat->getCompletedRuns(), 1u);
    stepsUntilDone(repeat);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 15, 1e-3f);
}

// One long frame that spans several runs must still count every run.
TEST_F(RepeatTest, AFrameSpanningSeveralRunsCountsThemAll) {
    Repeat* repeat = start(Repeat::create(countingRun(0.1f), 5));
    // 0.35 s holds three whole runs of 0.1 s and half of a fourth. The next step offers far more
    // time than is left, and the count must still stop at 5.
    repeat->step(0.35f);
    EXPECT_EQ(runs, 3);
    repeat->step(1.0f);
    EXPECT_EQ(runs, 5);
    EXPECT_TRUE(repeat->isDone());
}

TEST_F(RepeatTest, InstantInnerActionRunsAllItsTimesOnTheFirstStep) {
    Repeat* repeat = start(Repeat::create(CallFunc::create([this] { ++runs; }), 4));
    // A callback takes no time, so the number of runs cannot come from elapsed time; all four
    // happen within the single step.
    EXPECT_EQ(stepsUntilDone(repeat), 1);
    EXPECT_EQ(runs, 4);
}

TEST_F(RepeatTest, ZeroTimesDoesNothing) {
    Repeat* repeat = start(Repeat::create(CallFunc::create([this] { ++runs; }), 0));
    stepsUntilDone(repeat);
    EXPECT_EQ(runs, 0);
}

TEST_F(RepeatTest, ReverseAndCloneKeepTheCount) {
    Repeat* repeat = Repeat::create(MoveBy::create(0.25f, Vec2(4, 0)), 3);
    // The original is never started, only its reverse and then its clone. Three runs of -4 lead to
    // -12, and the clone's three runs of +4 lead back to 0.
    Repeat* back = start(repeat->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getTimes(), 3u);
    stepsUntilDone(back);
    EXPECT_NEAR(node->getPositionX(), -12, 1e-3f);
    Repeat* copy = start(repeat->clone());
    stepsUntilDone(copy);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3f);
    // A repeat can be reversed only if its inner action can, and MoveTo cannot.
    EXPECT_EQ(Repeat::create(MoveTo::create(1, Vec2()), 2)->reverse(), nullptr);
}

// Inherits the counter and countingRun() but reports its tests under a separate name.
class RepeatForeverTest : public RepeatTest {};

TEST_F(RepeatForeverTest, RestartsOnTheExactFrameEveryTimeAndIsNeverDone) {
    RepeatForever* forever = start(RepeatForever::create(countingRun(0.4f)));
    for (int run = 1; run <= 10; ++run) {
        // A run of 0.4 s is 24 frames: 23 must not complete it and the next one must. Doing so ten
        // times in a row would expose rounding error that builds up.
        stepFrames(forever, 23);
        EXPECT_EQ(runs, run - 1) << "run " << run;
        forever->step(FRAME);
        EXPECT_EQ(runs, run) << "run " << run;
    }
    EXPECT_FALSE(forever->isDone());
    EXPECT_EQ(forever->getCompletedRuns(), 10u);
}

// The blink used for badges: fade out then in, forever. After a whole number
// of cycles the node is back at full opacity, and half way it is transparent.
TEST_F(RepeatForeverTest, FadeCycleStaysInPhase) {
    node->setOpacity(255);
    RepeatForever* blink =
        start(RepeatForever::create(Sequence::create(FadeTo::create(0.2f, 0), FadeTo::create(0.2f, 255))));
    for (int cycle = 0; cycle < 50; ++cycle) {
        // ASSERT ends the test at the first bad cycle; once out of phase, all the later ones would
        // probably fail too.
        stepFrames(blink, 12);
        ASSERT_EQ(node->getOpacity(), 0) << "cycle " << cycle;
        stepFrames(blink, 12);
        ASSERT_EQ(node->getOpacity(), 255) << "cycle " << cycle;
    }
}

TEST_F(RepeatForeverTest, CarriesTheOverflowOfALongFrameIntoTheNextRun) {
    RepeatForever* spin = start(RepeatForever::create(RotateBy::create(2.0f, 360)));
    spin->step(2.5f);
    // 2.5 s is one run of 2 s plus a quarter of the next, so 360 + 90 = 450. After 6.5 s in all,
    // three runs are complete.
    EXPECT_NEAR(node->getRotation(), 450, 1e-2f);
    spin->step(4.0f); // two more whole runs and a quarter
    EXPECT_NEAR(node->getRotation(), 450 + 720, 1e-2f);
    EXPECT_EQ(spin->getCompletedRuns(), 3u);
}

TEST_F(RepeatForeverTest, StopStopsTheInnerAction) {
    RepeatForever* forever = start(RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
    stepFrames(forever, 10);
    forever->stop();
    // The inner action has a target of its own, which must be cleared along with the outer one.
    EXPECT_EQ(forever->getInnerAction()->getTarget(), nullptr);
    EXPECT_EQ(forever->getTarget(), nullptr);
}

} // namespace
