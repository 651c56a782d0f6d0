// The harness every scene test stands on: its input must arrive as the window
// loop would deliver it, and its clock must be the frame clock.
#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"

using namespace e2d;
using e2d::test::HeadlessApp;

namespace {

// Three parallel lists: entry i of each describes the same touch event, with its phase, its
// location and the director's frame count on arrival.
struct Heard {
    std::vector<std::string> phases;
    std::vector<Vec2> points;
    std::vector<uint64_t> frames;
};

// Registers a listener that writes to the caller's record by reference, so the record must last as
// long as touches are being sent.
void listenToTouches(Heard& heard) {
    auto* listener = EventListenerTouchOneByOne::create();
    auto record = [&heard](const char* phase, Touch* touch) {
        heard.phases.push_back(phase);
        heard.points.push_back(touch->getLocation());
        heard.frames.push_back(Director::getInstance()->getTotalFrames());
    };
    // The recorder is copied into each callback because it is a local of this function; the copies
    // still write to the same record.
    listener->onTouchBegan = [record](Touch* t, Event*) {
        record("began", t);
        // Accepts the touch, so that this listener goes on to hear its moved, ended or cancelled
        // phase.
        return true;
    };
    listener->onTouchMoved = [record](Touch* t, Event*) { record("moved", t); };
    listener->onTouchEnded = [record](Touch* t, Event*) { record("ended", t); };
    listener->onTouchCancelled = [record](Touch* t, Event*) { record("cancelled", t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
}

} // namespace

TEST(HeadlessAppTest, BootsFreshWithTheAssetsFolderAsRoot) {
    // Leaves a changed setting behind on purpose, so that the check below can tell a real reset
    // from defaults that were never touched.
    Director::getInstance()->setAnimationInterval(0.5);
    HeadlessApp app;
    EXPECT_DOUBLE_EQ(app.director().getAnimationInterval(), 1.0 / 60) << "the previous state is gone";
    EXPECT_EQ(FileUtils::getInstance().getResourceRoot(), HeadlessApp::defaultAssetsDir() + "/");
    EXPECT_EQ(app.director().getWinSize(), Size(480, 800));
}

TEST(HeadlessAppTest, RunSceneEntersAtOnceAndReplaces) {
    HeadlessApp app("");
    Scene* first = app.runScene(Scene::create());
    EXPECT_EQ(app.runningScene(), first);
    EXPECT_TRUE(first->isRunning());
    // Entering the scene is not counted as a frame, so tests that count frames start from 0.
    EXPECT_EQ(app.director().getTotalFrames(), 0u);
    Scene* second = app.runScene(Scene::create());
    EXPECT_EQ(app.runningScene(), second);
    // The second scene takes the first one's place; had it been pushed on top, the size would be
    // 2.
    EXPECT_EQ(app.director().getSceneStackSize(), 1u);
}

TEST(HeadlessAppTest, AdvanceRunsWholeSixtiethsOfASecond) {
    HeadlessApp app("");
    app.runScene(Scene::create());
    float time = 0;
    int frames = 0;
    app.runningScene()->schedule(
        [&](float dt) {
            time += dt;
            ++frames;
        },
        0, "clock");
    app.advance(3);
    // Half a second is 30 frames of 1/60, which with the 3 before makes 33.
    app.advanceSeconds(0.5f);
    EXPECT_EQ(frames, 33);
    // The sum of 33 rounded float deltas is only close to 0.55, hence the tolerance.
    EXPECT_NEAR(time, 33.0f / 60, 1e-5f);
    // 0.01 s is 0.6 of a frame, so a positive time is not rounded down to no frames at all.
    app.advanceSeconds(0.01f); // less than a frame still runs one
    EXPECT_EQ(frames, 34);
}

TEST(HeadlessAppTest, TouchesArriveInDesignPointsWithTheirPhases) {
    HeadlessApp app("");
    app.runScene(Scene::create());
    Heard heard;
    listenToTouches(heard);
    app.tap(Vec2(100, 700));
    // Three steps split the way into thirds: moves to (10, 20), (20, 40) and (30, 60), then the
    // end at the last of these points.
    app.drag(Vec2(0, 0), Vec2(30, 60), 3);
    app.touchBegan(Vec2(5, 5));
    app.touchCancelled(Vec2(6, 6));
    EXPECT_EQ(heard.phases, (std::vector<std::string>{"began", "ended", "began", "moved", "moved", "moved",
                                                      "ended", "began", "cancelled"}));
    const std::vector<Vec2> points{{100, 700}, {100, 700}, {0, 0}, {10, 20}, {20, 40},
                                   {30, 60},   {30, 60},   {5, 5}, {6, 6}};
    // Stops the test on a mismatch, as the loop and the frame checks below index into these lists.
    ASSERT_EQ(heard.points.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_TRUE(heard.points[i].fuzzyEquals(points[i], 1e-4f)) << i;
    // A tap has no frame between its phases; each drag step is one frame apart.
    EXPECT_EQ(heard.frames[0], heard.frames[1]);
    // Entry 2 is the drag's began and entries 3 to 5 are its moves. A frame passes before the
    // first move too, so the third move comes 3 frames after began.
    EXPECT_EQ(heard.frames[3], heard.frames[2] + 1);
    EXPECT_EQ(heard.frames[5], heard.frames[2] + 3);
}

// Listens for both presses and releases, so that the single recorded entry also proves that no
// press was sent.
TEST(HeadlessAppTest, BackIsAKeyRelease) {
    HeadlessApp app("");
    app.runScene(Scene::create());
    std::vector<std::pair<EventKeyboard::KeyCode, bool>> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&keys](EventKeyboard::KeyCode code, Event*) { keys.emplace_back(code, true); };
    listener->onKeyReleased = [&keys](EventKeyboard::KeyCode code, Event*) {
        keys.emplace_back(code, false);
    };
    // A fixed priority needs no node, so the listener works with an empty scene.
    app.director().getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    app.pressBack();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].first, EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_FALSE(keys[0].second);
}

TEST(HeadlessAppTest, SaveFrameWritesTheDesignArea) {
    HeadlessApp app("");
    app.runScene(Scene::create());
    const std::string png = std::string(SKYRIFT_BINARY_DIR) + "/headless_app_frame.png";
    // Removes a picture left by an earlier run, which could otherwise pass the checks below even
    // if nothing was written now.
    std::remove(png.c_str());
    ASSERT_TRUE(app.saveFrame(png));
    Image image;
    // Reads the file back through the engine's own decoder, which checks that it is a readable
    // image as well as its size.
    ASSERT_TRUE(image.initWithImageFile(png));
    EXPECT_EQ(image.getWidth(), 480);
    EXPECT_EQ(image.getHeight(), 800);
    std::remove(png.c_str());
}

TEST(HeadlessAppTest, CentreOfANodeInDesignPoints) {
    HeadlessApp app("");
    Scene* scene = app.runScene(Scene::create());
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    // With the anchor at the top right corner, the 40 by 20 node covers (10, 30) to (50, 50) in
    // its parent. Its centre there is (30, 40), and the parent's offset of (100, 200) makes that
    // (130, 240).
    node->setAnchorPoint(Vec2(1, 1));
    node->setPosition(50, 50);
    parent->addChild(node);
    scene->addChild(parent);
    EXPECT_TRUE(HeadlessApp::centerOf(*node).fuzzyEquals(Vec2(130, 240), 1e-4f));
}
