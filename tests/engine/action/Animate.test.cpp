/*
 * Plays sprite-frame animations in fixed steps and checks which frame the sprite shows after each
 * one. The fixture cuts six frames from one texture and gives the sprite the last of them. Most
 * tests then start an Animate by hand and let play() turn the run into a string of digits, so that
 * a switch one step early or late shows up as a changed character. One test goes through
 * runAction() and the app's own frames instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationFrame.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "support/HeadlessApp.h"

using namespace e2d;
using e2d::test::HeadlessApp;

namespace {

constexpr float FRAME = HeadlessApp::FRAME_SECONDS;

class AnimateTest : public ::testing::Test {
protected:
    // A failed ASSERT here returns from SetUp at once and the test body is skipped, but TearDown
    // still runs.
    void SetUp() override {
        Image image;
        ASSERT_TRUE(image.initWithRawData(64, 8));
        Texture2D* texture = Texture2D::createWithImage(image);
        ASSERT_NE(texture, nullptr);
        for (int i = 0; i < 6; ++i) {
            SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(i * 8.0f, 0, 8, 8));
            ASSERT_NE(frame, nullptr);
            frame->retain(); // advancing frames drains the pool
            frames.push_back(frame);
        }
        // No animation below uses frame 5, so seeing it again after a run can only mean that the
        // original was restored.
        sprite = Sprite::createWithSpriteFrame(frames[5]);
        sprite->retain();
    }
    void TearDown() override {
        // The sprite is still null when SetUp stopped at one of its assertions.
        if (sprite) sprite->release();
        for (SpriteFrame* frame : frames) frame->release();
    }

    Animation* animation(int count, float delay, unsigned loops = 1) {
        // Needs count to be at most 6, since the range is taken from the vector unchecked.
        std::vector<SpriteFrame*> used(frames.begin(), frames.begin() + count);
        return Animation::createWithSpriteFrames(used, delay, loops);
    }
    // Index of the frame the sprite shows, or -1.
    int shown() const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (sprite->getSpriteFrame() == frames[i]) return static_cast<int>(i);
        return -1;
    }
    // The frame shown after each of `steps` steps, as digits.
    std::string play(Action* action, int steps) {
        std::string shownFrames;
        for (int i = 0; i < steps; ++i) {
            action->step(FRAME);
            // One character per step works because the indices stay below 10; an unknown frame
            // (-1) would appear as '/'.
            shownFrames += static_cast<char>('0' + shown());
        }
        return shownFrames;
    }

    // Being a member, the app exists before SetUp runs and outlives TearDown.
    HeadlessApp app;
    std::vector<SpriteFrame*> frames;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
    Animate* animate = Animate::create(animation(4, 0.1f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    animate->startWithTarget(sprite);
    // A frame changes on the step that reaches its start time: 0.1 s is step 6, so frame 0 fills
    // only steps 1 to 5. The last frame gets 7 digits because step 24 stays on it.
    EXPECT_EQ(play(animate, 24), "000001111112222223333333");
    EXPECT_TRUE(animate->isDone());
    animate->stop();
    EXPECT_EQ(shown(), 3);
}

TEST_F(AnimateTest, DelayUnitsStretchSingleFrames) {
    Animation* uneven = Animation::create();
    uneven->setDelayPerUnit(0.05f);
    uneven->addFrame(AnimationFrame::create(frames[0], 1));
    uneven->addFrame(AnimationFrame::create(frames[1], 4));
    uneven->addFrame(AnimationFrame::create(frames[2], 1));
    Animate* animate = Animate::create(uneven);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    animate->startWithTarget(sprite);
    // Six units of 0.05 s make 18 steps. Frame 1 starts at 0.05 s (step 3) and frame 2 at 0.25 s
    // (step 15).
    EXPECT_EQ(play(animate, 18), "001111111111112222");
}

TEST_F(AnimateTest, LoopsRestartTheFrames) {
    Animate* animate = Animate::create(animation(2, 0.05f, 3));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    animate->startWithTarget(sprite);
    // A loop starts on the step that reaches its start time (steps 6 and 12).
    EXPECT_EQ(play(animate, 18), "00111"
                                 "000111"
                                 "000111"
                                 "1");
    EXPECT_TRUE(animate->isDone());
}

// The boss's ping-pong loop: the animation, then the same reversed, forever.
TEST_F(AnimateTest, ReversePlaysBackwardsForAPingPongLoop) {
    Animate* forth = Animate::create(animation(3, 0.1f));
    Animate* back = forth->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), forth->getDuration());
    RepeatForever* loop = RepeatForever::create(Sequence::create(forth, back));
    loop->retain();
    loop->startWithTarget(sprite);
    // 18 steps forth (0, 1, 2), 18 back (2, 1, 0), then forth again.
    EXPECT_EQ(play(loop, 42), "000001111112222222"
                              "222221111110000000"
                              "000001");
    loop->stop();
    loop->release();
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    Animation* restoring = animation(3, 0.1f);
    restoring->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(restoring);
    animate->startWithTarget(sprite);
    // Eight steps are about 0.13 s, inside the second frame, so the restore is tested on a run
    // stopped midway.
    play(animate, 8);
    EXPECT_EQ(shown(), 1);
    animate->stop();
    EXPECT_EQ(shown(), 5);
}

TEST_F(AnimateTest, RunsThroughTheActionManagerAndLeavesNonSpritesAlone) {
    sprite->onEnter();
    sprite->runAction(Animate::create(animation(4, 0.1f)));
    // Step 11 is the last one on frame 1, as frame 2 begins at 0.2 s (step 12). The 13 further
    // frames complete the 24 of the whole run, after which the manager must have dropped the
    // action.
    app.advance(11);
    EXPECT_EQ(shown(), 1);
    app.advance(13);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    sprite->onExit();

    Node* plain = Node::create();
    Animate* animate = Animate::create(animation(2, 0.1f));
    // On a node that is not a sprite the time still passes and the action finishes, but no frame
    // is ever chosen.
    animate->startWithTarget(plain);
    animate->step(0.2f);
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(animate->getCurrentFrameIndex(), -1);
}

} // namespace
