/*
 * Drives a Director frame by frame through a headless app and checks when scene changes, scheduled
 * callbacks, drawing and the release of pooled objects take effect. Logged scenes append each
 * life-cycle step to one shared list, which the tests compare with the exact order they expect.
 * Together the tests pin the order within a frame: scheduled updates, then a requested scene
 * change, then drawing, then after-draw callbacks, then the pool drain. Because the list is
 * global, the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/app/View.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessApp.h"

using namespace e2d;
using e2d::test::HeadlessApp;

namespace {

std::vector<std::string> events;

// A scene that records its life cycle and counts its frames.
class LoggedScene : public Scene {
public:
    static LoggedScene* create(const std::string& name) {
        // The new scene's first reference goes to the autorelease pool, so the returned pointer
        // outlives the frame only if something else, such as the director, retains it.
        auto* scene = new LoggedScene();
        scene->init();
        scene->setName(name);
        scene->autorelease();
        events.push_back(name + ".built");
        return scene;
    }
    // The name can still be read here because the base part of the scene is destroyed only after
    // this body has run.
    ~LoggedScene() override { events.push_back(getName() + ".destroyed"); }
    void onEnter() override {
        events.push_back(getName() + ".enter");
        Scene::onEnter();
    }
    void onExit() override {
        events.push_back(getName() + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        events.push_back(getName() + ".cleanup");
        Scene::cleanup();
    }
    // Only logs and leaves the renderer alone, so one ".draw" entry stands for one drawn frame of
    // this scene.
    void draw(Renderer&, const AffineTransform&) override { events.push_back(getName() + ".draw"); }
};

// Makes the moment of destruction visible by raising the caller's counter. It keeps a reference,
// so the counter must outlive the object.
class Counted : public Ref {
public:
    explicit Counted(int& deaths) : deaths_(deaths) {}
    ~Counted() override { ++deaths_; }

private:
    int& deaths_;
};

class DirectorTest : public ::testing::Test {
protected:
    // The fixture's app is destroyed after TearDown, so anything a scene logs at that point is
    // removed here, before the next test looks at the list.
    void SetUp() override { events.clear(); }
    void TearDown() override { events.clear(); }

    // Must stay declared before director_, which is initialised from it.
    HeadlessApp app_{""};
    Director& director_ = app_.director();
};

} // namespace

TEST_F(DirectorTest, DesignSizeAndFullScreenNodes) {
    EXPECT_EQ(director_.getWinSize(), Size(480, 800));
    EXPECT_EQ(director_.getVisibleSize(), Size(480, 800));
    EXPECT_EQ(director_.getVisibleOrigin(), Vec2::ZERO);
    // Ignoring the anchor point puts the lower left corner, not the anchor, at the node's
    // position. That is why the bounding box starts at (0, 0) whatever the anchor is.
    for (Node* node : {static_cast<Node*>(Scene::create()), static_cast<Node*>(Layer::create())}) {
        EXPECT_EQ(node->getContentSize(), Size(480, 800));
        EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
        EXPECT_EQ(node->getBoundingBox(), Rect(0, 0, 480, 800));
    }
    EXPECT_DOUBLE_EQ(director_.getAnimationInterval(), 1.0 / 60);
}

TEST_F(DirectorTest, RunWithSceneStartsOnTheNextFrame) {
    LoggedScene* a = LoggedScene::create("A");
    // Only records the request; the scene becomes the running one during the next frame, early
    // enough to be drawn in that same frame.
    director_.runWithScene(a);
    EXPECT_EQ(director_.getRunningScene(), nullptr);
    app_.advance(1);
    EXPECT_EQ(director_.getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"A.built", "A.enter", "A.draw"}));
}

// A change asked for from a callback lets the rest of the update run in the
// old scene; the old scene exits and is cleaned up before the new one enters,
// and the frame draws the new one.
TEST_F(DirectorTest, ReplaceSceneTakesEffectAfterTheUpdate) {
    LoggedScene* a = LoggedScene::create("A");
    app_.runScene(a);
    app_.advance(1); // the pool lets go of A: only the director holds it now
    int aUpdates = 0;
    int laterUpdates = 0;
    // Both schedules belong to A and "tick" is added first, so "later" runs after the replacement
    // has been requested and shows whether the update was cut short.
    a->schedule(
        [&](float) {
            ++aUpdates;
            events.push_back("A.update");
            director_.replaceScene(LoggedScene::create("B"));
            // The request must not switch scenes on the spot, as this callback belongs to A and is
            // still running.
            EXPECT_EQ(director_.getRunningScene(), a);
        },
        0, "tick");
    a->schedule([&](float) { ++laterUpdates; }, 0, "later");
    events.clear();
    app_.advance(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A.update", "B.built", "A.exit", "A.cleanup", "A.destroyed",
                                                "B.enter", "B.draw"}));
    EXPECT_EQ(laterUpdates, 1) << "the rest of the update still ran";
    EXPECT_EQ(director_.getRunningScene()->getName(), "B");
    app_.advance(1);
    // Cleanup removed A's schedules along with A, so the counter stays at 1 in B's frames.
    EXPECT_EQ(aUpdates, 1);
}

TEST_F(DirectorTest, PushSuspendsAndPopResumesTheSceneBelow) {
    LoggedScene* a = LoggedScene::create("A");
    app_.runScene(a);
    int aTicks = 0;
    a->schedule([&aTicks](float) { ++aTicks; }, 0, "tick");
    // The push waits for the next frame like a replacement does. That frame still updates A, which
    // gives its single tick, and then enters B.
    director_.pushScene(LoggedScene::create("B"));
    app_.advance(1);
    EXPECT_EQ(director_.getRunningScene()->getName(), "B");
    EXPECT_EQ(director_.getSceneStackSize(), 2u);
    app_.advance(5);
    EXPECT_EQ(aTicks, 1) << "only the frame before the push";
    EXPECT_TRUE(a->isScheduled("tick")) << "a pushed-under scene is not cleaned up";
    events.clear();
    // The popped scene is cleaned up and destroyed, while A is entered again without being
    // rebuilt.
    director_.popScene();
    app_.advance(1);
    EXPECT_EQ(director_.getRunningScene(), a);
    EXPECT_EQ(events, (std::vector<std::string>{"B.exit", "B.cleanup", "B.destroyed", "A.enter", "A.draw"}));
    app_.advance(3);
    // The frame that performs the pop updates before A is back, so it adds no tick: 1 from before
    // plus the 3 frames after it make 4.
    EXPECT_EQ(aTicks, 4);
    // A is the last scene on the stack, so popping it ends the director instead of uncovering
    // another scene.
    director_.popScene();
    EXPECT_TRUE(director_.isEnding());
    app_.advance(1);
    EXPECT_EQ(director_.getRunningScene(), nullptr);
}

TEST_F(DirectorTest, AutoreleasePoolIsDrainedOncePerFrame) {
    app_.runScene(Scene::create());
    int deaths = 0;
    Counted* kept = nullptr;
    // Interval, repeat and delay are all 0, so this runs once, in the next update, and the second
    // frame below makes no new objects.
    director_.getScheduler()->schedule(
        [&](float) {
            (new Counted(deaths))->autorelease();
            if (!kept) {
                kept = new Counted(deaths);
                kept->autorelease();
                // Adds a second reference, so the drain at the end of the frame leaves one and the
                // object lives until the explicit release below.
                kept->retain();
            }
            EXPECT_EQ(deaths, 0) << "alive for the rest of the frame that made it";
        },
        this, 0, 0, 0, false, "maker");
    // Makes an object as late in the frame as a callback can. Its death by the end of that frame
    // shows that the pool is drained after these callbacks.
    director_.addAfterDrawCallback([&deaths] { (new Counted(deaths))->autorelease(); });
    EXPECT_EQ(deaths, 0);
    app_.advance(1);
    EXPECT_EQ(deaths, 2) << "the update's object and the after-draw object, not the retained one";
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    app_.advance(1);
    EXPECT_EQ(deaths, 2);
    kept->release();
    EXPECT_EQ(deaths, 3);
}

TEST_F(DirectorTest, StoppedAnimationNeitherUpdatesNorDraws) {
    LoggedScene* a = LoggedScene::create("A");
    app_.runScene(a);
    int ticks = 0;
    a->schedule([&ticks](float) { ++ticks; }, 0, "tick");
    app_.advance(2);
    Renderer* renderer = director_.getRenderer();
    const uint64_t drawn = renderer->getFrameCount();
    // While stopped, the 10 frames asked for below leave the tick count, the renderer's count and
    // the director's total where they were, and starting again continues from those values.
    director_.stopAnimation();
    EXPECT_FALSE(director_.isAnimating());
    app_.advance(10);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(renderer->getFrameCount(), drawn);
    EXPECT_EQ(director_.getTotalFrames(), 2u);
    director_.startAnimation();
    app_.advance(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(renderer->getFrameCount(), drawn + 1);
    EXPECT_EQ(director_.getTotalFrames(), 3u);
}

TEST_F(DirectorTest, AfterDrawCallbacksRunOnceAfterTheNextDraw) {
    LoggedScene* a = LoggedScene::create("A");
    app_.runScene(a);
    events.clear();
    director_.addAfterDrawCallback([&] {
        events.push_back("after");
        // A callback added while the callbacks are running waits for the following draw. The first
        // frame therefore logs only "after", the second runs the nested one, and the third draws
        // with nothing left to run.
        director_.addAfterDrawCallback([] { events.push_back("after, added by after"); });
    });
    app_.advance(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A.draw", "after"}));
    app_.advance(2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"A.draw", "after", "A.draw", "after, added by after", "A.draw"}));
}

TEST_F(DirectorTest, FrameTimeAndActionsGoThroughTheScheduler) {
    app_.runScene(Scene::create());
    float seen = 0;
    director_.getScheduler()->scheduleUpdate([&seen](float dt) { seen = dt; }, this, 0, false);
    // Runs one frame with a chosen delta, which must reach both the director and the scheduled
    // update unchanged.
    director_.mainLoop(0.02f);
    EXPECT_FLOAT_EQ(director_.getDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(seen, 0.02f);
    EXPECT_EQ(director_.getTotalFrames(), 1u);
    // The callback writes to a local variable, so it has to be gone before that variable is.
    director_.getScheduler()->unscheduleUpdate(this);
}

TEST_F(DirectorTest, ResetGivesAFreshDirector) {
    LoggedScene* a = LoggedScene::create("A");
    app_.runScene(a);
    director_.setAnimationInterval(1.0 / 30);
    // These frames drain the pool, leaving the director with the last reference to A, so the reset
    // itself destroys it.
    app_.advance(3);
    events.clear();
    Director::resetForTests();
    EXPECT_EQ(events, (std::vector<std::string>{"A.exit", "A.cleanup", "A.destroyed"}));
    // Asked for again because director_ was bound to the instance from before the reset.
    Director* fresh = Director::getInstance();
    EXPECT_EQ(fresh->getRunningScene(), nullptr);
    EXPECT_EQ(fresh->getTotalFrames(), 0u);
    EXPECT_DOUBLE_EQ(fresh->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(fresh->getView(), nullptr);
}

TEST_F(DirectorTest, BadAnimationIntervalIsIgnored) {
    // Zero and negative intervals leave the previous value in place instead of being clamped.
    director_.setAnimationInterval(0);
    director_.setAnimationInterval(-1);
    EXPECT_DOUBLE_EQ(director_.getAnimationInterval(), 1.0 / 60);
}
