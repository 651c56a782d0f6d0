/*
 * Feeds a Scheduler fixed time steps by hand, without a director, and checks when its callbacks
 * run, with which delta and in what order. Timers are identified by a key together with a target
 * and run when their interval has passed; per-frame updates belong to a target and have a
 * priority. Further tests cover pausing by target and changes made from inside a running callback.
 * Expected counts follow from frames of 1/60 s, so half a second is 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Scheduler.h"
#include "engine/base/MainThreadQueue.h"

using namespace e2d;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

void runFrames(Scheduler& scheduler, int frames, float dt = FRAME) {
    for (int i = 0; i < frames; ++i)
        scheduler.update(dt);
}

// Opaque targets: the scheduler only compares their addresses.
int targetA, targetB;

// One timer setup: its interval, the number of frames to run, and how many runs with which delta
// should come out.
struct IntervalCase {
    float interval;
    int frames;
    int expectedRuns;
    float expectedDt;
};

class SchedulerInterval : public ::testing::TestWithParam<IntervalCase> {};

} // namespace

// A schedule runs at most once a frame, once its interval has passed, and is
// told the time since its previous run rather than its interval.
TEST_P(SchedulerInterval, RunsOncePerDueFrameWithTheTimeSinceItsPreviousRun) {
    const IntervalCase& c = GetParam();
    Scheduler scheduler;
    std::vector<float> dts;
    scheduler.schedule([&dts](float dt) { dts.push_back(dt); }, &targetA, c.interval, false, "timer");
    runFrames(scheduler, c.frames);
    // The count is checked first, since the loop below would pass without checking anything if the
    // timer had never run.
    ASSERT_EQ(static_cast<int>(dts.size()), c.expectedRuns);
    for (float dt : dts)
        EXPECT_NEAR(dt, c.expectedDt, 1e-4f);
}

// The last case shows that time beyond the interval is not carried over. 0.025 s is one and a half
// frames, so the timer is due on every second frame and starts again from zero, giving 30 runs.
// Keeping the remainder would give 40 runs.
INSTANTIATE_TEST_SUITE_P(Cases, SchedulerInterval,
                         ::testing::Values(IntervalCase{0, 60, 60, FRAME},          // every frame
                                           IntervalCase{1.0f / 240, 60, 60, FRAME}, // faster than a frame
                                           IntervalCase{FRAME, 60, 60, FRAME},      // exactly a frame
                                           IntervalCase{0.1f, 60, 10, 0.1f},        // every sixth frame
                                           IntervalCase{0.5f, 60, 2, 0.5f},         // twice a second
                                           IntervalCase{0.5f, 59, 1, 0.5f},         // not yet the second run
                                           IntervalCase{1.0f, 60, 1, 1.0f},         // once a second
                                           IntervalCase{0.025f, 60, 30, 2 * FRAME})); // every other frame

TEST(SchedulerTiming, LongFramesAreReportedWhole) {
    Scheduler scheduler;
    std::vector<float> dts;
    scheduler.schedule([&dts](float dt) { dts.push_back(dt); }, &targetA, 0.5f, false, "timer");
    // The elapsed time is 0.3 after the first frame and 0.6 after the second, which passes 0.5 and
    // is reported as it is. The third frame brings only another 0.3.
    runFrames(scheduler, 3, 0.3f);
    // Exact comparison works here because 0.3f added to itself is exactly 0.6f.
    EXPECT_EQ(dts, (std::vector<float>{0.6f}));
}

TEST(SchedulerTiming, DelayThenRepeatRunsRepeatPlusOneTimes) {
    Scheduler scheduler;
    std::vector<int> frames;
    int frame = 0;
    // The numbers are interval 0.1, repeat 2 and delay 0.5. The delay ends at frame 30, and each
    // repeat follows 6 frames later, at 36 and 42; repeats are counted on top of the first run.
    scheduler.schedule([&](float) { frames.push_back(frame); }, &targetA, 0.1f, 2, 0.5f, false, "burst");
    // The callback captures this same variable by reference, so what it records is the number of
    // the current frame.
    for (frame = 1; frame <= 120; ++frame)
        scheduler.update(FRAME);
    EXPECT_EQ(frames, (std::vector<int>{30, 36, 42}));
    EXPECT_FALSE(scheduler.isScheduled("burst", &targetA)) << "a finished schedule is gone";
}

TEST(SchedulerTiming, OnceAfterADelay) {
    Scheduler scheduler;
    std::vector<float> dts;
    // The delay of 0.25 s is 15 frames: nothing after 14, one run on the next, and with a repeat
    // of 0 none in the remaining 29.
    scheduler.schedule([&dts](float dt) { dts.push_back(dt); }, &targetA, 0, 0, 0.25f, false, "once");
    runFrames(scheduler, 14);
    EXPECT_TRUE(dts.empty());
    runFrames(scheduler, 30);
    ASSERT_EQ(dts.size(), 1u);
    // The first run reports the time since scheduling, so the delay is included.
    EXPECT_NEAR(dts[0], 0.25f, 1e-4f);
}

TEST(SchedulerTiming, TimeScaleStretchesEveryDelta) {
    Scheduler scheduler;
    scheduler.setTimeScale(0.5f);
    std::vector<float> timer;
    float updated = 0;
    scheduler.schedule([&timer](float dt) { timer.push_back(dt); }, &targetA, 1.0f, false, "timer");
    scheduler.scheduleUpdate([&updated](float dt) { updated += dt; }, &targetB, 0, false);
    // At half speed 60 frames amount to 0.5 s, too little for the timer of 1 s, which needs 120
    // frames. The deltas passed on are the scaled ones.
    runFrames(scheduler, 60);
    EXPECT_TRUE(timer.empty());
    EXPECT_NEAR(updated, 0.5f, 1e-4f);
    runFrames(scheduler, 60);
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_NEAR(timer[0], 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(scheduler.getTimeScale(), 0.5f);
}

TEST(SchedulerKeys, SameKeyAndTargetReplacesTheCallbackAndKeepsTheTiming) {
    Scheduler scheduler;
    std::string calls;
    scheduler.schedule([&calls](float) { calls += "a"; }, &targetA, 0.5f, false, "k");
    runFrames(scheduler, 20);
    // Scheduled after 20 of the 30 frames needed. Timer "b" takes over the elapsed time and fires
    // 10 frames later, at frame 30, while "c" has another target, starts from zero and fires at
    // frame 50.
    scheduler.schedule([&calls](float) { calls += "b"; }, &targetA, 0.5f, false, "k");
    scheduler.schedule([&calls](float) { calls += "c"; }, &targetB, 0.5f, false, "k");
    runFrames(scheduler, 10);
    EXPECT_EQ(calls, "b") << "the replacement fires when the original would have, the other target later";
    runFrames(scheduler, 20);
    EXPECT_EQ(calls, "bc");
    // Needs both key and target to match, so the timer with the same key on the other target
    // stays.
    scheduler.unschedule("k", &targetA);
    EXPECT_FALSE(scheduler.isScheduled("k", &targetA));
    EXPECT_TRUE(scheduler.isScheduled("k", &targetB));
}

TEST(SchedulerKeys, UnscheduleAllForTargetLeavesOthers) {
    Scheduler scheduler;
    int a = 0, b = 0;
    scheduler.schedule([&a](float) { ++a; }, &targetA, 0, false, "one");
    scheduler.schedule([&a](float) { ++a; }, &targetA, 0, false, "two");
    scheduler.scheduleUpdate([&a](float) { ++a; }, &targetA, 0, false);
    scheduler.schedule([&b](float) { ++b; }, &targetB, 0, false, "one");
    // Removes both timers and the per-frame update of this target, while the equal key "one" on
    // the other target is left alone.
    scheduler.unscheduleAllForTarget(&targetA);
    runFrames(scheduler, 2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    scheduler.unscheduleAll();
    runFrames(scheduler, 2);
    EXPECT_EQ(b, 2);
}

TEST(SchedulerOrder, UpdatesByAscendingPriorityThenTimersInOrderAdded) {
    Scheduler scheduler;
    std::string order;
    // Never given values, as only the addresses matter; separate targets keep the entries
    // independent of each other.
    int targets[6];
    scheduler.schedule([&order](float) { order += "T1 "; }, &targets[0], 0, false, "t");
    scheduler.scheduleUpdate([&order](float) { order += "5a "; }, &targets[1], 5, false);
    scheduler.scheduleUpdate([&order](float) { order += "-3 "; }, &targets[2], -3, false);
    scheduler.scheduleUpdate([&order](float) { order += "0 "; }, &targets[3], 0, false);
    scheduler.scheduleUpdate([&order](float) { order += "5b "; }, &targets[4], 5, false);
    scheduler.schedule([&order](float) { order += "T2 "; }, &targets[5], 0, false, "t");
    scheduler.update(FRAME);
    // The updates run before the timers even though T1 was added first, and the two of priority 5
    // keep the order in which they were added.
    EXPECT_EQ(order, "-3 0 5a 5b T1 T2 ");
}

TEST(SchedulerOrder, PostedFunctionsRunFirst) {
    Scheduler scheduler;
    std::string order;
    // The smallest possible priority makes this the earliest of updates, and the posted function
    // still comes before it.
    scheduler.scheduleUpdate([&order](float) { order += "update "; }, &targetA, INT32_MIN, false);
    MainThreadQueue::getInstance().post([&order] { order += "posted "; });
    scheduler.update(FRAME);
    EXPECT_EQ(order, "posted update ");
}

TEST(SchedulerPause, PausedTargetsNeitherRunNorAccumulateTime) {
    Scheduler scheduler;
    int timerRuns = 0, updates = 0, others = 0;
    scheduler.schedule([&timerRuns](float) { ++timerRuns; }, &targetA, 0.5f, false, "t");
    scheduler.scheduleUpdate([&updates](float) { ++updates; }, &targetA, 0, false);
    scheduler.schedule([&others](float) { ++others; }, &targetB, 0, false, "t");
    runFrames(scheduler, 20);
    // The timer has 20 of its 30 frames behind it and keeps them during the pause. After resuming
    // it needs 10 more, so 9 frames give nothing and the tenth fires it.
    scheduler.pauseTarget(&targetA);
    EXPECT_TRUE(scheduler.isTargetPaused(&targetA));
    runFrames(scheduler, 60);
    EXPECT_EQ(timerRuns, 0);
    EXPECT_EQ(updates, 20);
    // The other target runs through the pause: 20 frames before it and 60 during it.
    EXPECT_EQ(others, 80);
    scheduler.resumeTarget(&targetA);
    runFrames(scheduler, 9);
    EXPECT_EQ(timerRuns, 0) << "the paused minute did not count towards the interval";
    runFrames(scheduler, 1);
    EXPECT_EQ(timerRuns, 1);
    EXPECT_EQ(updates, 30);
}

TEST(SchedulerPause, SchedulingPausedHoldsTheTargetUntilResumed) {
    Scheduler scheduler;
    int runs = 0;
    // The flag before the key is the paused one. It holds back even a timer with interval 0, and
    // the frames spent waiting are not made up after the resume.
    scheduler.schedule([&runs](float) { ++runs; }, &targetA, 0, true, "t");
    runFrames(scheduler, 3);
    EXPECT_EQ(runs, 0);
    scheduler.resumeTarget(&targetA);
    runFrames(scheduler, 3);
    EXPECT_EQ(runs, 3);
}

TEST(SchedulerPause, UnschedulingEverythingKeepsTheTargetPaused) {
    Scheduler scheduler;
    int runs = 0;
    scheduler.schedule([](float) {}, &targetA, 0, false, "old");
    scheduler.pauseTarget(&targetA);
    // The pause belongs to the target and not to its entries, so it survives when none are left.
    scheduler.unscheduleAllForTarget(&targetA);
    EXPECT_TRUE(scheduler.isTargetPaused(&targetA));
    // Passing false for paused does not lift an earlier pause; only resuming the target does.
    scheduler.schedule([&runs](float) { ++runs; }, &targetA, 0, false, "new");
    runFrames(scheduler, 3);
    EXPECT_EQ(runs, 0);
    scheduler.resumeTarget(&targetA);
    runFrames(scheduler, 3);
    EXPECT_EQ(runs, 3);
}

// ---- changes from inside a callback ---------------------------------------------------

TEST(SchedulerReentry, ScheduleAddedDuringAFrameFirstRunsOnTheNext) {
    Scheduler scheduler;
    std::string calls;
    scheduler.schedule(
        [&](float) {
            calls += "outer ";
            // Added while timers are being run, behind the one now running, yet it must wait for
            // the next frame. The same holds for the update added below.
            scheduler.schedule([&calls](float) { calls += "inner "; }, &targetB, 0, false, "inner");
            scheduler.scheduleUpdate([&calls](float) { calls += "update "; }, &targetB, -1, false);
        },
        &targetA, 0, 0, 0, false, "outer");
    scheduler.update(FRAME);
    EXPECT_EQ(calls, "outer ");
    EXPECT_TRUE(scheduler.isScheduled("inner", &targetB));
    // The outer timer had a repeat of 0 and is finished, so this frame runs only the two new
    // entries, the update ahead of the timer.
    scheduler.update(FRAME);
    EXPECT_EQ(calls, "outer update inner ");
}

TEST(SchedulerReentry, RemovalDuringAFrameStopsLaterEntriesAtOnce) {
    Scheduler scheduler;
    std::string calls;
    scheduler.schedule(
        [&](float) {
            calls += "first ";
            // Removes the entry whose callback is running, and then one that is still due in this
            // frame. The second must not run any more, while the third must not be skipped because
            // of the removals.
            scheduler.unschedule("first", &targetA);
            scheduler.unschedule("second", &targetB);
        },
        &targetA, 0, false, "first");
    scheduler.schedule([&calls](float) { calls += "second "; }, &targetB, 0, false, "second");
    scheduler.schedule([&calls](float) { calls += "third "; }, &targetB, 0, false, "third");
    runFrames(scheduler, 2);
    EXPECT_EQ(calls, "first third third ");
}

TEST(SchedulerReentry, ACallbackMayReplaceOrClearEverything) {
    Scheduler scheduler;
    std::string calls;
    int captured = 42;
    scheduler.schedule(
        [&, captured](float) {
            // Replaces the callback that is running under its own key. The new one takes over from
            // the next frame, and the old one has to stay alive until it returns.
            scheduler.schedule([&calls](float) { calls += "replaced "; }, &targetA, 0, false, "self");
            calls += std::to_string(captured) + " "; // the running callback's captures are still intact
        },
        &targetA, 0, false, "self");
    scheduler.update(FRAME);
    scheduler.update(FRAME);
    EXPECT_EQ(calls, "42 replaced ");
    // Priority -10 puts this update ahead of the timers, so clearing everything stops "self" from
    // running in this very frame. The update also removes itself while it runs.
    scheduler.scheduleUpdate([&](float) { scheduler.unscheduleAll(); }, &targetB, -10, false);
    scheduler.update(FRAME);
    EXPECT_EQ(calls, "42 replaced ");
    EXPECT_FALSE(scheduler.isScheduled("self", &targetA));
}
