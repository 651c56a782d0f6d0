/*
 * Drives the timed actions on a plain node and compares opacity, scale, rotation, colour,
 * visibility and position with values worked out by hand. Each test sets the node's state first,
 * because the actions read their starting values from it when start() is called. It then steps
 * part of the way, checks an intermediate value, and runs on to the end. Ends that must be hit
 * exactly use EXPECT_EQ, while values that carry float error get a tolerance. Reversed actions
 * start from where the forward run ended, or from a state set to match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ActionTestSupport.h"
#include "engine/action/BezierBy.h"
#include "engine/action/BezierTo.h"
#include "engine/action/Blink.h"
#include "engine/action/EaseCircleActionIn.h"
#include "engine/action/EaseCircleActionOut.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/TintTo.h"

using namespace e2d;
using e2d::test::FRAME;

namespace {

class IntervalActionsTest : public e2d::test::ActionFixture {};

TEST_F(IntervalActionsTest, FadesStartFromTheCurrentOpacityAndEndExactly) {
    struct Case {
        const char* what;
        uint8_t from;
        // A captureless lambda converts to this pointer only if it returns exactly FadeTo*, which
        // is why the FadeIn and FadeOut rows spell out their return type.
        FadeTo* (*make)();
        uint8_t half;
        uint8_t end;
    };
    const Case cases[] = {
        {"FadeTo 55", 255, [] { return FadeTo::create(1, 55); }, 155, 55},
        {"FadeIn", 0, []() -> FadeTo* { return FadeIn::create(1); }, 128, 255}, // 127.5 rounds up
        {"FadeOut", 200, []() -> FadeTo* { return FadeOut::create(1); }, 100, 0},
        {"FadeTo same", 80, [] { return FadeTo::create(1, 80); }, 80, 80},
    };
    // Thirty steps are half of each one-second fade: from 255 to 55 the half-way value is 255 -
    // 200 / 2 = 155. All rows share one node, so the opacity has to be set before start() for
    // each.
    for (const Case& c : cases) {
        node->setOpacity(c.from);
        FadeTo* fade = start(c.make());
        stepFrames(fade, 30);
        EXPECT_EQ(node->getOpacity(), c.half) << c.what;
        stepFrames(fade, 30);
        EXPECT_TRUE(fade->isDone()) << c.what;
        EXPECT_EQ(node->getOpacity(), c.end) << c.what;
    }
}

TEST_F(IntervalActionsTest, FadeInAndFadeOutReverseEachOther) {
    node->setOpacity(255);
    // A reversed FadeIn must end at 0 and a reversed FadeOut at 255. The second fade begins at the
    // 0 the first one left, so both have a real distance to cover.
    FadeTo* out = FadeIn::create(0.5f)->reverse();
    ASSERT_NE(out, nullptr);
    start(out);
    stepsUntilDone(out);
    EXPECT_EQ(node->getOpacity(), 0);
    FadeTo* in = FadeOut::create(0.5f)->reverse();
    start(in);
    stepsUntilDone(in);
    EXPECT_EQ(node->getOpacity(), 255);
    // A plain FadeTo knows only its target, not the opacity it will start from, so it has no
    // reverse.
    EXPECT_EQ(FadeTo::create(1, 3)->reverse(), nullptr);
}

TEST_F(IntervalActionsTest, ScaleToAndScaleByEndOnTheExactScale) {
    node->setScale(2);
    ScaleTo* to = start(ScaleTo::create(0.5f, 0.5f, 3.0f));
    stepFrames(to, 15);
    // Half way from 2 the axes have moved apart: (2 + 0.5) / 2 = 1.25 and (2 + 3) / 2 = 2.5.
    EXPECT_NEAR(node->getScaleX(), 1.25f, 1e-4f);
    EXPECT_NEAR(node->getScaleY(), 2.5f, 1e-4f);
    stepsUntilDone(to);
    EXPECT_EQ(node->getScaleX(), 0.5f);
    EXPECT_EQ(node->getScaleY(), 3.0f);

    // ScaleBy multiplies the scale it finds, so 0.5 and 3 become 2 and 12, and its reverse brings
    // them back. The earlier ScaleTo has to be finished for these numbers to hold.
    ScaleBy* by = start(ScaleBy::create(0.5f, 4));
    stepsUntilDone(by);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 12.0f);
    ScaleBy* back = start(by->reverse());
    stepsUntilDone(back);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
    // No factor can undo a scale by zero, so the reverse is null.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
}

TEST_F(IntervalActionsTest, RotateToTurnsTheShortWayRound) {
    struct Case {
        float from;
        float to;
        float half;
        float end;
    };
    // The turn is the difference brought to the short side: 350 to 10 is +20, giving 360 and then
    // 370, not a swing back through 180. Whole turns already on the node stay, so 720 to 90 ends
    // at 810.
    const Case cases[] = {
        {0, 90, 45, 90}, {350, 10, 360, 370}, {10, 350, 0, -10}, {0, -90, -45, -90}, {720, 90, 765, 810},
    };
    for (const Case& c : cases) {
        node->setRotation(c.from);
        RotateTo* rotate = start(RotateTo::create(1, c.to));
        stepFrames(rotate, 30);
        EXPECT_NEAR(node->getRotation(), c.half, 1e-3f) << c.from << " -> " << c.to;
        stepsUntilDone(rotate);
        EXPECT_NEAR(node->getRotation(), c.end, 1e-3f) << c.from << " -> " << c.to;
        // Whatever the number of turns, the end must point the same way as the target: -10 - 350 +
        // 720 = 360, remainder 0.
        EXPECT_NEAR(std::fmod(node->getRotation() - c.to + 720, 360.0f), 0, 1e-3f);
    }
}

TEST_F(IntervalActionsTest, RotateByAddsToTheStartAngleAndReversesBack) {
    node->setRotation(30);
    // Unlike RotateTo, the angle is neither shortened nor wrapped: 30 + 3690 = 3720, more than ten
    // turns.
    RotateBy* rotate = start(RotateBy::create(2, 3690));
    stepsUntilDone(rotate);
    EXPECT_NEAR(node->getRotation(), 3720, 1e-2f);
    RotateBy* back = start(rotate->reverse());
    stepsUntilDone(back);
    EXPECT_NEAR(node->getRotation(), 30, 1e-2f);
}

TEST_F(IntervalActionsTest, TintToMovesEveryChannelFromTheCurrentColour) {
    node->setColor(Color3B(0, 100, 255));
    TintTo* tint = start(TintTo::create(1, 200, 100, 55));
    stepFrames(tint, 30);
    // Red rises, green stays and blue falls, so each direction is covered: 0 to 200 gives 100, and
    // 255 to 55 gives 155.
    EXPECT_EQ(node->getColor(), Color3B(100, 100, 155));
    stepsUntilDone(tint);
    EXPECT_EQ(node->getColor(), Color3B(200, 100, 55));
}

TEST_F(IntervalActionsTest, BlinkTogglesPerSliceAndRestoresVisibility) {
    node->setVisible(true);
    Blink* blink = start(Blink::create(1.0f, 4)); // slices of 15 frames: hidden first, shown second
    int appearances = 0;
    bool wasVisible = true;
    std::string samples;
    // Stops one step short of the end, so that the last step, which finishes the blink and sets
    // the final visibility, is checked separately.
    for (int frame = 1; frame < 60; ++frame) {
        blink->step(FRAME);
        if (node->isVisible() && !wasVisible) ++appearances;
        wasVisible = node->isVisible();
        // Samples lie well inside the hidden and shown halves, which switch about 7.5 frames into
        // each slice. Frames 3 and 11 fall in slice one, 18 and 26 in slice two, 48 and 56 in
        // slice four.
        if (frame == 3 || frame == 11 || frame == 18 || frame == 26 || frame == 48 || frame == 56)
            samples += node->isVisible() ? '#' : '.';
    }
    EXPECT_EQ(samples, ".#.#.#");
    EXPECT_EQ(appearances, 4);
    blink->step(FRAME);
    EXPECT_TRUE(blink->isDone());
    EXPECT_TRUE(node->isVisible());

    node->setVisible(false);
    // Two blinks in 60 frames give slices of 30, so frame 20 is visible although the node began
    // hidden. Stopping there must bring back the hidden state rather than leave the node as the
    // blink had it.
    Blink* stopped = start(Blink::create(1.0f, 2));
    stepFrames(stopped, 20); // in a shown half
    EXPECT_TRUE(node->isVisible());
    stopped->stop();
    EXPECT_FALSE(node->isVisible());
}

TEST_F(IntervalActionsTest, BezierToEndsExactlyOnTheEndPointAndFollowsTheCurve) {
    node->setPosition(10, 10);
    // For BezierTo these points are absolute positions; the curve itself starts at the node's
    // position, (10, 10).
    const BezierConfig config{Vec2(60, 110), Vec2(160, 160), Vec2(240.5f, 700.25f)};
    BezierTo* flight = start(BezierTo::create(1.0f, config));
    stepFrames(flight, 30);
    // B(0.5) = (p0 + 3 p1 + 3 p2 + p3) / 8
    EXPECT_NEAR(node->getPositionX(), (10 + 180 + 480 + 240.5f) / 8, 1e-2f);
    EXPECT_NEAR(node->getPositionY(), (10 + 330 + 480 + 700.25f) / 8, 1e-2f);
    stepsUntilDone(flight);
    EXPECT_EQ(node->getPosition(), config.endPosition);
}

TEST_F(IntervalActionsTest, BezierByIsRelativeAndItsReverseFliesBack) {
    node->setPosition(100, 50);
    // Here the points are offsets from the start, so the curve runs from (100, 50) to (160, 50)
    // through the controls (100, 130) and (140, 170).
    const BezierConfig config{Vec2(0, 80), Vec2(40, 120), Vec2(60, 0)};
    BezierBy* flight = start(BezierBy::create(0.5f, config));
    stepsUntilDone(flight);
    EXPECT_NEAR(node->getPositionX(), 160, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);
    // Checking only the end would also accept a straight flight home, so the middle of the way
    // back is compared with the curve as well.
    BezierBy* back = start(flight->reverse());
    back->step(0.25f);
    // Half way back is the forward curve's half-way point.
    const Vec2 half = bezierPoint(Vec2(100, 50), Vec2(100, 130), Vec2(140, 170), Vec2(160, 50), 0.5f);
    EXPECT_NEAR(node->getPositionX(), half.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), half.y, 1e-3f);
    stepsUntilDone(back);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);
}

TEST_F(IntervalActionsTest, CircularEaseCurveValues) {
    struct Case {
        float t;
        float out;
        float in;
    };
    // The out column is sqrt(1 - (t - 1)^2) and the in column 1 - sqrt(1 - t^2). They mirror each
    // other: in(0.25) = 1 - out(0.75) = 1 - 0.968246 = 0.031754.
    const Case cases[] = {{0, 0, 0},
                          {0.1f, 0.435890f, 0.005013f},
                          {0.25f, 0.661438f, 0.031754f},
                          {0.5f, 0.866025f, 0.133975f},
                          {0.75f, 0.968246f, 0.338562f},
                          {1, 1, 1}};
    // The inner moves only satisfy create(); ease() is called directly, so neither action is
    // started.
    EaseCircleActionOut* out = EaseCircleActionOut::create(MoveBy::create(1, Vec2()));
    EaseCircleActionIn* in = EaseCircleActionIn::create(MoveBy::create(1, Vec2()));
    for (const Case& c : cases) {
        EXPECT_NEAR(out->ease(c.t), c.out, 1e-5f) << c.t;
        EXPECT_NEAR(in->ease(c.t), c.in, 1e-5f) << c.t;
    }
}

// The wheel of fortune: a long eased turn that must stop on the exact angle.
TEST_F(IntervalActionsTest, EasedRotationMovesFastFirstAndEndsOnTheExactAngle) {
    node->setRotation(0);
    EaseCircleActionOut* turn = start(EaseCircleActionOut::create(RotateBy::create(5, 3600 + 7 * 36)));
    EXPECT_FLOAT_EQ(turn->getDuration(), 5);
    stepFrames(turn, 75); // a quarter of the time
    // At a quarter of the time the ease has already reached 0.661438 of the 3852 degrees, about
    // 2548, where an even turn would be at 963.
    EXPECT_NEAR(node->getRotation(), 3852 * 0.661438f, 0.5f);
    // Easing bends the progress but not the length: 75 + 225 steps are still 5 seconds.
    EXPECT_EQ(stepsUntilDone(turn), 225);
    EXPECT_FLOAT_EQ(node->getRotation(), 3852);
}

TEST_F(IntervalActionsTest, EaseReverseEasesTheReversedInnerTheOtherWay) {
    EaseCircleActionOut* out = EaseCircleActionOut::create(MoveBy::create(1, Vec2(100, 0)));
    ActionEase* back = out->reverse();
    // Played backwards, a curve that slows at its end must be slow at its start, so out turns into
    // in.
    ASSERT_NE(dynamic_cast<EaseCircleActionIn*>(back), nullptr);
    node->setPosition(100, 0);
    start(back);
    stepFrames(back, 30);
    // Half the time gives only 13.4 % of the way back, which leaves the node near x = 86.6.
    EXPECT_NEAR(node->getPositionX(), 100 - 100 * 0.133975f, 1e-2f);
    // The ease has no reverse when its inner action has none, as with MoveTo.
    EXPECT_EQ(EaseCircleActionOut::create(MoveTo::create(1, Vec2()))->reverse(), nullptr);
}

} // namespace
