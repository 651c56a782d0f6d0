/*
 * Checks how Animation times, collects and clones its frames, and how AnimationCache files
 * animations under names. The fixture loads sheet.plist into the shared SpriteFrameCache before
 * each test, so a test fetches its frames by name through frame(). Both caches are reached through
 * getInstance() and outlive a single test, which is why the cache test empties the animation cache
 * when it is done.
 */
#include "engine/scene/Animation.h"

#include "engine/scene/AnimationCache.h"
#include "engine/scene/SheetFixture.h"

namespace e2d::testing {
namespace {

class AnimationTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));
    }
    static SpriteFrame* frame(const char* name) {
        return SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
};

TEST_F(AnimationTest, DurationIsTheDelayUnitsTimesTheDelayPerUnit) {
    Animation* animation = Animation::createWithSpriteFrames({frame("red.png"), frame("green.png")}, 0.1f, 3);
    EXPECT_EQ(animation->getFrameCount(), 2u);
    // Two frames of one unit each at 0.1 s give 0.2 s; the loop count of 3 does not enter into it.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    EXPECT_EQ(animation->getLoops(), 3u);
    animation->addFrame(AnimationFrame::create(frame("trimmed.png"), 2.5f));
    // 2 units plus the new frame's 2.5 make 4.5, and 4.5 x 0.1 s is 0.45 s.
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 4.5f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.45f);
    EXPECT_EQ(animation->getFrames()[2]->getSpriteFrame(), frame("trimmed.png"));
}

TEST_F(AnimationTest, MissingFramesAreSkipped) {
    LogCounter log;
    Animation* animation = Animation::create();
    animation->addSpriteFrame(nullptr);
    animation->addSpriteFrameWithFile("nope.png");
    animation->addSpriteFrameWithFile("sheet.png");
    ASSERT_EQ(animation->getFrameCount(), 1u);
    // A frame made from a file covers the whole 64 x 32 picture.
    EXPECT_EQ(animation->getFrames()[0]->getSpriteFrame()->getRect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(log.count("\"nope.png\""), 2u);
}

TEST_F(AnimationTest, ClonesShareFramesButNotSettings) {
    Animation* animation = Animation::createWithSpriteFrames({frame("red.png")}, 0.25f);
    animation->setRestoreOriginalFrame(true);
    Animation* copy = animation->clone();
    copy->setDelayPerUnit(1);
    EXPECT_TRUE(copy->getRestoreOriginalFrame());
    EXPECT_EQ(copy->getFrames()[0]->getSpriteFrame(), frame("red.png"));
    // Had the clone shared its settings, the copy's delay of 1 would make this 1 s.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.25f);
}

TEST_F(AnimationTest, CacheKeepsAnimationsByName) {
    AnimationCache& cache = AnimationCache::getInstance();
    Animation* first = Animation::createWithSpriteFrames({frame("red.png")}, 0.1f);
    Animation* second = Animation::createWithSpriteFrames({frame("green.png")}, 0.1f);
    cache.addAnimation(first, "boss");
    EXPECT_EQ(cache.getAnimation("boss"), first);
    // A second animation under a used name replaces the first instead of being refused.
    cache.addAnimation(second, "boss");
    EXPECT_EQ(cache.getAnimation("boss"), second);
    EXPECT_EQ(cache.getAnimation("craft"), nullptr);
    cache.removeAnimation("boss");
    EXPECT_EQ(cache.getAnimation("boss"), nullptr);
    cache.removeAllAnimations();
}

} // namespace
} // namespace e2d::testing
