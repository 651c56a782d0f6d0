/*
 * Checks the scene graph node: its transform, child order, reference counts, inherited opacity and
 * colour, and its life inside a running scene. Geometry and opacity are driven by tables of worked
 * cases, while the life-cycle tests run a headless app and step it frame by frame. Recording nodes
 * write their enter, exit, cleanup, draw and destruction events to one shared log, whose order the
 * tests compare. Stepping a frame also drops the references of the autorelease pool, so several
 * tests step once to leave the tree as sole owner, or retain a node to keep it past that point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "NodeTestNodes.h"
#include "engine/action/MoveBy.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessApp.h"

using namespace e2d;
using e2d::test::HeadlessApp;
using e2d::test::nodeLog;
using e2d::test::RecordingNode;

namespace {

// Absolute tolerance, wide enough for the sine and cosine of float angles and for table values
// rounded to four decimals, such as 70.7107.
constexpr float EPS = 1e-3f;

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, EPS);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, EPS);
    EXPECT_NEAR(actual.size.width, expected.size.width, EPS);
    EXPECT_NEAR(actual.size.height, expected.size.height, EPS);
}

void expectPoint(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
}

struct TransformCase {
    // Also becomes the gtest case name once its punctuation is replaced, so it must stay unique
    // among the rows.
    const char* what;
    Vec2 anchor;
    // When set, the position gives the content's bottom-left corner, and scaling works about that
    // corner too, whatever the anchor says.
    bool ignoreAnchor;
    Vec2 position;
    Size size;
    float scaleX, scaleY, rotation;
    // The upright box around the turned and scaled content, in the parent's coordinates.
    Rect boundingBox;
    // Where the content's bottom-right corner lands in the parent.
    Vec2 bottomRightInParent;
};

// Scaling comes before the clockwise turn. In "turn and scale" the corner (10, 10) becomes (20,
// 30) and then (30, -20), so the box is x 0..30, y -20..0. In "uneven scale" the height 50 x 0.5 =
// 25 is centred on y 100, so the box starts at 87.5.
const TransformCase TRANSFORM_CASES[] = {
    {"origin anchor", {0, 0}, false, {10, 20}, {100, 50}, 1, 1, 0, {10, 20, 100, 50}, {110, 20}},
    {"centre anchor", {0.5f, 0.5f}, false, {100, 100}, {100, 50}, 1, 1, 0, {50, 75, 100, 50}, {150, 75}},
    {"top-right anchor", {1, 1}, false, {100, 100}, {40, 20}, 1, 1, 0, {60, 80, 40, 20}, {100, 80}},
    {"uniform scale about the anchor",
     {0.5f, 0.5f},
     false,
     {100, 100},
     {100, 50},
     2,
     2,
     0,
     {0, 50, 200, 100},
     {200, 50}},
    {"uneven scale",
     {0.5f, 0.5f},
     false,
     {100, 100},
     {100, 50},
     2,
     0.5f,
     0,
     {0, 87.5f, 200, 25},
     {200, 87.5f}},
    {"mirrored in x", {0.5f, 0.5f}, false, {100, 100}, {100, 50}, -1, 1, 0, {50, 75, 100, 50}, {50, 75}},
    // Clockwise: the content's +x edge turns to point down the screen.
    {"quarter turn clockwise about the origin",
     {0, 0},
     false,
     {0, 0},
     {100, 50},
     1,
     1,
     90,
     {0, -100, 50, 100},
     {0, -100}},
    {"quarter turn about the centre",
     {0.5f, 0.5f},
     false,
     {100, 100},
     {100, 50},
     1,
     1,
     90,
     {75, 50, 50, 100},
     {75, 50}},
    {"eighth turn: hull of a diamond",
     {0.5f, 0.5f},
     false,
     {0, 0},
     {100, 100},
     1,
     1,
     45,
     {-70.7107f, -70.7107f, 141.4214f, 141.4214f},
     {0, -70.7107f}},
    {"turn and scale", {0, 0}, false, {0, 0}, {10, 10}, 2, 3, 90, {0, -20, 30, 20}, {0, -20}},
    {"half turn", {0.5f, 0.5f}, false, {0, 0}, {100, 50}, 1, 1, 180, {-50, -25, 100, 50}, {-50, 25}},
    {"anticlockwise for negative degrees",
     {0, 0},
     false,
     {0, 0},
     {100, 50},
     1,
     1,
     -90,
     {-50, 0, 50, 100},
     {0, 100}},
    {"ignored anchor puts the origin at the position",
     {0.5f, 0.5f},
     true,
     {10, 20},
     {100, 50},
     1,
     1,
     0,
     {10, 20, 100, 50},
     {110, 20}},
    {"ignored anchor scales about the origin",
     {0.5f, 0.5f},
     true,
     {10, 20},
     {100, 50},
     2,
     2,
     0,
     {10, 20, 200, 100},
     {210, 20}},
    {"zero size", {0.5f, 0.5f}, false, {30, 40}, {0, 0}, 1, 1, 30, {30, 40, 0, 0}, {30, 40}},
};

} // namespace

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, BoundingBoxIsTheHullOfTheContentInTheParent) {
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setAnchorPoint(c.anchor);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->setPosition(c.position);
    node->setContentSize(c.size);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    expectRect(node->getBoundingBox(), c.boundingBox);
    // The box alone cannot tell a mirrored node from a plain one: "centre anchor" and "mirrored in
    // x" share the box {50, 75, 100, 50}, but this corner moves from (150, 75) to (50, 75).
    expectPoint(node->getNodeToParentTransform().apply(Vec2(c.size.width, 0)), c.bottomRightInParent);
}

TEST_P(NodeTransform, WorldAndNodeSpaceAreInverse) {
    const TransformCase& c = GetParam();
    Node* parent = Node::create();
    // The parent is moved, turned and scaled, so a conversion that left out the parent, or applied
    // the two transforms in the wrong order, would miss the expected points.
    parent->setPosition(50, -30);
    parent->setRotation(30);
    parent->setScale(1.5f);
    Node* node = Node::create();
    parent->addChild(node);
    node->setAnchorPoint(c.anchor);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->setPosition(c.position);
    node->setContentSize(c.size);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    // A zero scale flattens the content onto a line or point, so there is no way back from world
    // to node space.
    if (c.scaleX == 0 || c.scaleY == 0) return;
    // Some of these points lie outside the content: conversion applies to the whole plane and does
    // not stop at the node's size.
    for (const Vec2& p : {Vec2(0, 0), Vec2(7, -3), Vec2(120, 44)}) {
        expectPoint(node->convertToNodeSpace(node->convertToWorldSpace(p)), p);
        // The world point is reached by the node's own transform first and the parent's second.
        expectPoint(node->convertToWorldSpace(p),
                    parent->convertToWorldSpace(node->getNodeToParentTransform().apply(p)));
    }
    parent->removeAllChildren();
}

// gtest accepts only letters, digits and underscores in these names, so "half turn" becomes
// "half_turn". Two rows that end up with the same name would be rejected.
INSTANTIATE_TEST_SUITE_P(Cases, NodeTransform, ::testing::ValuesIn(TRANSFORM_CASES), [](const auto& info) {
    std::string name = info.param.what;
    // The cast to unsigned char below is needed because isalnum is undefined for negative values,
    // which a plain char may hold.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(NodeConversion, ThroughTwoParents) {
    Node* root = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    root->addChild(parent);
    parent->addChild(child);
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);
    child->setPosition(10, 0);
    // Child origin: (10, 0) in the parent, scaled to (20, 0), turned clockwise to (0, -20).
    expectPoint(child->convertToWorldSpace(Vec2::ZERO), Vec2(100, 80));
    expectPoint(child->convertToNodeSpace(Vec2(100, 80)), Vec2::ZERO);
    // (0, 5) in the child is (10, 5) in the parent, scaled to (20, 10), turned clockwise to (10,
    // -20) and moved by (100, 100) to (110, 80).
    expectPoint(child->convertToWorldSpace(Vec2(0, 5)), Vec2(110, 80));
}

TEST(NodeConversion, ArVariantsMeasureFromTheAnchor) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setPosition(200, 300);
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(10, 10);
    // The anchor sits at the child's position in the parent.
    expectPoint(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(210, 310));
    // The anchor of a 40 x 20 node is (20, 10) from its corner, so the corner lies at (210 - 20,
    // 310 - 10).
    expectPoint(child->convertToWorldSpace(Vec2::ZERO), Vec2(190, 300));
    // The same world point is (5, 2) from the anchor at (210, 310) and (25, 12) from the corner at
    // (190, 300).
    expectPoint(child->convertToNodeSpaceAR(Vec2(215, 312)), Vec2(5, 2));
    expectPoint(child->convertToNodeSpace(Vec2(215, 312)), Vec2(25, 12));
}

TEST(NodeConversion, TransformFollowsLaterChanges) {
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    // Reading the box between the changes matters: a transform kept from an earlier read and not
    // refreshed by a setter would show up in the next check.
    expectRect(node->getBoundingBox(), Rect(0, 0, 10, 10));
    node->setPosition(5, 5);
    expectRect(node->getBoundingBox(), Rect(5, 5, 10, 10));
    node->setAnchorPoint(Vec2(1, 0));
    expectRect(node->getBoundingBox(), Rect(-5, 5, 10, 10));
    node->setContentSize(Size(20, 10));
    // The anchor (1, 0) holds the right edge at x 5, so a width of 20 starts at 5 - 20 = -15.
    // Halving the scale then shrinks the box towards that edge, back to -5.
    expectRect(node->getBoundingBox(), Rect(-15, 5, 20, 10));
    node->setScale(0.5f);
    expectRect(node->getBoundingBox(), Rect(-5, 5, 10, 5));
}

// ---- tree and z-order ----------------------------------------------------------------

namespace {
// Joins the names in list order, so a whole child order can be compared as one string.
std::string childNames(const Node& node) {
    std::string names;
    for (const Node* child : node.getChildren())
        names += child->getName();
    return names;
}
} // namespace

TEST(NodeTree, ChildrenSortByZThenArrival) {
    struct Add {
        const char* name;
        int z;
    };
    const Add adds[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 2}, {"e", -1}, {"f", 0}, {"g", 2}, {"h", -5}};
    Node* parent = Node::create();
    for (const Add& add : adds)
        parent->addChild(Node::create(), add.z, add.name);
    // Groups by z: h at -5, then b e at -1, a c f at 0 and d g at 2, each group in the order of
    // arrival.
    EXPECT_EQ(childNames(*parent), "hbeacfdg");
}

TEST(NodeTree, ReorderedChildGoesAfterItsNewEquals) {
    Node* parent = Node::create();
    for (const char* name : {"a", "b", "c"})
        parent->addChild(Node::create(), 0, name);
    // Unlike setLocalZOrder further down, reorderChild with an unchanged z still counts as a new
    // arrival and moves the child behind its equals.
    parent->reorderChild(parent->getChildByName("a"), 0);
    EXPECT_EQ(childNames(*parent), "bca");
    parent->getChildByName("c")->setLocalZOrder(-1);
    EXPECT_EQ(childNames(*parent), "cba");
    EXPECT_EQ(parent->getChildByName("c")->getLocalZOrder(), -1);
    parent->getChildByName("c")->setLocalZOrder(3);
    EXPECT_EQ(childNames(*parent), "bac");
    // No change of z means no new arrival, so b stays in front of a.
    parent->getChildByName("b")->setLocalZOrder(0);
    EXPECT_EQ(childNames(*parent), "bac") << "setting the same z keeps the place";
}

TEST(NodeTree, AddChildUsesTheChildsOwnZ) {
    Node* parent = Node::create();
    Node* top = Node::create();
    top->setName("top");
    top->setLocalZOrder(5);
    // Without a z argument the child keeps the 5 it was given beforehand, so "mid", added later at
    // 0, sorts before it.
    parent->addChild(top);
    parent->addChild(Node::create(), 0, "mid");
    EXPECT_EQ(childNames(*parent), "midtop");
}

TEST(NodeTree, TagsNamesAndRemoval) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    // The type of the third argument decides its meaning: a number is the tag, a string is the
    // name.
    parent->addChild(tagged, 0, 7);
    parent->addChild(Node::create(), 0, "named");
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(tagged->getParent(), parent);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->getChildByName("named")->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    Node* stranger = Node::create();
    parent->removeChild(stranger); // not a child: nothing happens
    EXPECT_EQ(stranger->getParent(), nullptr);
}

TEST(NodeTree, ParentHoldsAReferenceToEachChild) {
    Node* parent = Node::create();
    parent->retain();
    Node* child = Node::create();
    // A fresh node already carries the pool's reference, so the checks compare against this count
    // instead of a fixed number.
    const unsigned before = child->getReferenceCount();
    parent->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), before + 1);
    // Keeps the child alive on the test's own account, so its count and parent can still be read
    // after the removal.
    child->retain();
    parent->removeChild(child);
    EXPECT_EQ(child->getReferenceCount(), before + 1)
        << "only the test's own reference is left beside the pool's";
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
    parent->release();
}

// ---- colour and opacity --------------------------------------------------------------

struct OpacityCase {
    const char* what;
    // A node's cascade flag governs what it passes down to its children, not whether it takes on
    // its parent's value.
    bool parentCascades;
    uint8_t parentOpacity;
    bool childCascades;
    uint8_t childOpacity;
    uint8_t expectedChild;
    uint8_t expectedGrandchild;
};

class NodeOpacity : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(NodeOpacity, DisplayedOpacityMultipliesDownCascadingLinks) {
    const OpacityCase& c = GetParam();
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    // Set after the tree is joined, so every value has to travel down links that already exist.
    parent->setCascadeOpacityEnabled(c.parentCascades);
    child->setCascadeOpacityEnabled(c.childCascades);
    parent->setOpacity(c.parentOpacity);
    child->setOpacity(c.childOpacity);
    EXPECT_EQ(parent->getDisplayedOpacity(), c.parentOpacity);
    // In the "both" case the child shows 128 x 128/255, about 64, and passes it on, so the
    // grandchild shows 64 too. In "parent only" the child shows 128 but keeps it to itself, and
    // the grandchild stays at 255.
    EXPECT_EQ(child->getDisplayedOpacity(), c.expectedChild);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), c.expectedGrandchild);
    // The child's own opacity stays as set; only the displayed one is affected by the parent.
    EXPECT_EQ(child->getOpacity(), c.childOpacity);
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeOpacity,
                         ::testing::Values(OpacityCase{"no cascade", false, 128, false, 255, 255, 255},
                                           OpacityCase{"parent only", true, 128, false, 255, 128, 255},
                                           OpacityCase{"both", true, 128, true, 128, 64, 64},
                                           OpacityCase{"child only", false, 0, true, 51, 51, 51},
                                           OpacityCase{"transparent parent", true, 0, true, 255, 0, 0}));

TEST(NodeOpacityChanges, TurningCascadeOnAndOffUpdatesChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(100);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    // Switching the cascade on must reach the child at once, without another setOpacity call.
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    parent->setOpacity(51);
    EXPECT_EQ(child->getDisplayedOpacity(), 51);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
}

TEST(NodeOpacityChanges, ChildAddedLaterInheritsAndColoursCascadeToo) {
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(102);
    parent->setColor(Color3B(255, 128, 0));
    Node* child = Node::create();
    child->setColor(Color3B(128, 255, 255));
    // The parent's values were set before this, so joining the tree has to hand them to the child.
    parent->addChild(child);
    EXPECT_EQ(child->getDisplayedOpacity(), 102);
    // Channel by channel: 255 x 128/255 = 128, 128 x 255/255 = 128 and 0 x 255/255 = 0.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getColor(), Color3B(128, 255, 255));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));
}

// ---- life cycle, schedules, actions, listeners (a running scene) ------------------------

namespace {

// A node that, as it leaves the scene, detaches another node of the tree.
struct Remover : RecordingNode {
    // A plain pointer that holds no reference, so the victim must still be alive when this node
    // exits.
    Node* victim = nullptr;
    void onExit() override {
        RecordingNode::onExit();
        // Runs while the parent is still walking its children, so the child list changes in the
        // middle of that walk.
        if (victim) victim->removeFromParent();
    }
};

} // namespace

class NodeInScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the tests. Members such as app_ are destroyed after TearDown, so
        // anything logged at that stage has to be cleared before the next test.
        nodeLog().clear();
        scene_ = app_.runScene(Scene::create());
    }
    void TearDown() override { nodeLog().clear(); }

    HeadlessApp app_{""};
    Scene* scene_ = nullptr;
};

TEST_F(NodeInScene, EnterAndExitReachTheWholeSubtree) {
    RecordingNode* parent = RecordingNode::create("p");
    parent->addChild(RecordingNode::create("c"));
    EXPECT_FALSE(parent->isRunning());
    scene_->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    EXPECT_EQ(parent->getScene(), scene_);
    // The parent enters before its children, and below it leaves and cleans up before them as
    // well.
    EXPECT_EQ(nodeLog(), (std::vector<std::string>{"p.enter", "c.enter"}));
    nodeLog().clear();
    // Removal drops the scene's reference, so the test takes its own to go on using the node.
    parent->retain();
    // Passing false makes the nodes leave without cleanup, so no cleanup entry appears and the
    // node can be added again.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(nodeLog(), (std::vector<std::string>{"p.exit", "c.exit"}));
    EXPECT_FALSE(parent->getChildren()[0]->isRunning());
    EXPECT_EQ(parent->getScene(), nullptr);
    nodeLog().clear();
    scene_->addChild(parent);
    // The scene holds the node again, so the test can give up its own reference.
    parent->release();
    nodeLog().clear();
    parent->removeFromParent();
    // The exits of the whole subtree come before the first cleanup.
    EXPECT_EQ(nodeLog(), (std::vector<std::string>{"p.exit", "c.exit", "p.cleanup", "c.cleanup"}));
    // The removed nodes are destroyed by the time a frame has passed. The child goes last, because
    // the parent's reference to it ends only when the parent itself is destroyed.
    app_.advance(1);
    EXPECT_EQ(nodeLog().back(), "c.destroyed");
}

TEST_F(NodeInScene, SchedulesRunOnlyWhileTheNodeIsRunning) {
    Node* node = Node::create();
    // The node has no parent while frames pass, so without this reference it would be gone before
    // the scene takes it.
    node->retain();
    int runs = 0;
    // An interval of 0 runs the callback once per frame, so the count equals the frames spent
    // running.
    node->schedule([&runs](float) { ++runs; }, 0, "tick");
    app_.advance(3);
    EXPECT_EQ(runs, 0) << "a node outside the running scene schedules paused";
    scene_->addChild(node);
    app_.advance(3);
    EXPECT_EQ(runs, 3);
    node->removeFromParentAndCleanup(false);
    app_.advance(3);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(node->isScheduled("tick"));
    scene_->addChild(node);
    app_.advance(2);
    // 3 + 2: the old schedule goes on after the second entry, and the frames spent outside are not
    // made up for.
    EXPECT_EQ(runs, 5);
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick")) << "cleanup removes schedules";
    node->release();
}

TEST_F(NodeInScene, PauseAndResumeCoverSchedulesActionsAndListeners) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 100));
    scene_->addChild(node);
    int updates = 0;
    node->schedule([&updates](float) { ++updates; }, 0, "tick");
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&touches](Touch*, Event*) {
        ++touches;
        // Returning true claims the touch for this listener.
        return true;
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    // One call has to halt three separate services: the scheduler, the action manager and the
    // event dispatcher.
    node->pause();
    app_.advance(10);
    app_.tap(Vec2(50, 50));
    EXPECT_EQ(updates, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(touches, 0);

    node->resume();
    app_.advance(30);
    app_.tap(Vec2(50, 50));
    EXPECT_EQ(updates, 30);
    // 30 frames of 1/60 s are half of the one-second move, so 60 x 0.5 = 30. The tolerance of 1 is
    // the distance of a single frame, in case the action starts one frame early or late.
    EXPECT_NEAR(node->getPositionX(), 30, 1.0f);
    EXPECT_EQ(touches, 1);
}

TEST_F(NodeInScene, CleanupStopsActionsSchedulesAndListenersRecursively) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene_->addChild(parent);
    child->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    child->scheduleUpdate();
    child->schedule([](float) {}, 0.5f, "later");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    child->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    // Keeps the parent, and through it the child, alive so that the child can be questioned after
    // the removal.
    parent->retain();
    // Only the parent is removed, so the child's work ends only if cleanup descends into the
    // subtree.
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("later"));
    EXPECT_FALSE(child->getEventDispatcher()->hasEventListener(listener));
    parent->release();
}

TEST_F(NodeInScene, ActionsAndUpdateAreReachedThroughTheNode) {
    struct Counter : Node {
        int updates = 0;
        float time = 0;
        void update(float dt) override {
            ++updates;
            time += dt;
        }
    };
    auto* counter = new Counter();
    // Hands the first reference to the pool, which leaves the scene as owner once a frame has
    // passed.
    counter->autorelease();
    scene_->addChild(counter);
    counter->scheduleUpdate();
    Action* move = counter->runAction(MoveBy::create(0.5f, Vec2(0, 30)));
    // runAction returns the action it was given, so it can be tagged after it has started.
    move->setTag(4);
    EXPECT_EQ(counter->getActionByTag(4), move);
    app_.advance(60);
    EXPECT_EQ(counter->updates, 60);
    EXPECT_NEAR(counter->time, 1.0f, 1e-4f);
    // The move ends after 30 of the 60 frames; the node must rest at its target and not drift on.
    EXPECT_NEAR(counter->getPositionY(), 30, 1e-3f);
    EXPECT_EQ(counter->getActionByTag(4), nullptr) << "a finished action leaves the node";
    counter->unscheduleUpdate();
    app_.advance(1);
    EXPECT_EQ(counter->updates, 60);
}

TEST_F(NodeInScene, VisitDrawsNegativeChildrenThenSelfThenTheRest) {
    RecordingNode* root = RecordingNode::create("root");
    root->addChild(RecordingNode::create("front"), 1);
    root->addChild(RecordingNode::create("back"), -1);
    root->addChild(RecordingNode::create("level"), 0);
    RecordingNode* hidden = RecordingNode::create("hidden");
    hidden->addChild(RecordingNode::create("underHidden"));
    // Hiding a node takes its whole subtree out of the drawing, so neither "hidden" nor
    // "underHidden" may appear in the log.
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    RecordingNode* deeper = RecordingNode::create("deepBack");
    // A z value ranks a node only among its siblings. Despite its -3, deepBack is drawn just
    // before its parent "front" and long after "back" with -1.
    root->getChildByName("front")->addChild(deeper, -3);
    scene_->addChild(root);
    // Adding the root to the running scene has already logged the enter events, which would spoil
    // the comparison.
    nodeLog().clear();
    Renderer* renderer = app_.director().getRenderer();
    ASSERT_NE(renderer, nullptr);
    root->visit(*renderer, AffineTransform::identity(), true);
    EXPECT_EQ(nodeLog(), (std::vector<std::string>{"back.draw", "root.draw", "level.draw", "deepBack.draw",
                                                   "front.draw"}));
}

TEST_F(NodeInScene, AZOrderChangedAfterInsertionChangesTheDrawOrder) {
    // The boss's case: added behind the craft, then given a z above it.
    RecordingNode* root = RecordingNode::create("root");
    RecordingNode* boss = RecordingNode::create("boss");
    root->addChild(boss, -1);
    root->addChild(RecordingNode::create("craft"), 0);
    root->addChild(RecordingNode::create("bullet"), 0);
    scene_->addChild(root);
    Renderer* renderer = app_.director().getRenderer();
    ASSERT_NE(renderer, nullptr);
    struct Case {
        int z;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {1, {"root.draw", "craft.draw", "bullet.draw", "boss.draw"}},
        {0, {"root.draw", "craft.draw", "bullet.draw", "boss.draw"}}, // arrives after its new equals
        {-2, {"boss.draw", "root.draw", "craft.draw", "bullet.draw"}},
    };
    for (const Case& c : cases) {
        // The same boss moves on from the previous case, so it goes from -1 to 1, then to 0 and
        // then to -2. Negative values put it before the root's own drawing.
        boss->setLocalZOrder(c.z);
        nodeLog().clear();
        root->visit(*renderer, AffineTransform::identity(), true);
        EXPECT_EQ(nodeLog(), c.drawn) << "boss at z " << c.z;
    }
}

TEST_F(NodeInScene, VisitPassesTheWorldTransform) {
    struct Probe : Node {
        AffineTransform seen;
        // Keeps the transform it is handed, so the test can look at it after the visit.
        void draw(Renderer&, const AffineTransform& t) override { seen = t; }
    };
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    auto* probe = new Probe();
    probe->autorelease();
    probe->setPosition(10, 0);
    probe->setRotation(90);
    parent->addChild(probe);
    scene_->addChild(parent);
    parent->visit(*app_.director().getRenderer(), AffineTransform::identity(), true);
    // (1, 0) turns clockwise to (0, -1); adding the probe's (10, 0) and the parent's (100, 50)
    // gives (110, 49).
    expectPoint(probe->seen.apply(Vec2(1, 0)), Vec2(110, 49));
    EXPECT_TRUE(probe->seen == probe->getNodeToWorldTransform());
}

TEST_F(NodeInScene, ANodeDestroyedWithoutCleanupLeavesNoScheduleBehind) {
    Node* node = Node::create();
    scene_->addChild(node);
    int runs = 0;
    node->schedule([&runs](float) { ++runs; }, 0, "tick");
    node->scheduleUpdate();
    // This frame runs the callback once and also drops the pool's reference, so the scene is left
    // as the sole owner.
    app_.advance(1);
    EXPECT_EQ(runs, 1);
    // Taken while the node lives and used afterwards only as a key, since the pointer must not be
    // followed once the node is gone.
    const void* address = node;
    node->removeFromParentAndCleanup(false); // the scene held the last reference
    EXPECT_FALSE(app_.director().getScheduler()->isScheduled("tick", address));
    // A schedule left behind would call into a destroyed node here, or raise the count above 1.
    app_.advance(2);
    EXPECT_EQ(runs, 1);
}

// A paused node that drops its schedules and makes new ones (a reset while the
// game is paused) stays paused until resumed; its pause ends with the node.
TEST_F(NodeInScene, APausedNodeStaysPausedWhenItsSchedulesAreReplaced) {
    Node* node = Node::create();
    scene_->addChild(node);
    int runs = 0;
    node->schedule([](float) {}, 0, "old");
    node->pause();
    // Nothing is scheduled for the node after this, so its pause has to be remembered apart from
    // its schedules, or the next one would start running.
    node->unscheduleAllCallbacks();
    node->schedule([&runs](float) { ++runs; }, 0, "tick");
    app_.advance(3);
    EXPECT_EQ(runs, 0);
    node->resume();
    app_.advance(2);
    // The new callback runs only in the two frames after the resume; the three paused frames are
    // not made up for.
    EXPECT_EQ(runs, 2);

    Scheduler* scheduler = app_.director().getScheduler();
    node->pause();
    const void* address = node;
    node->removeFromParentAndCleanup(false); // the scene held the last reference
    // A pause mark left on this address would also stop a later node that happens to be allocated
    // there.
    EXPECT_FALSE(scheduler->isTargetPaused(address));
}

TEST_F(NodeInScene, ChildrenMayDetachSiblingsWhileLeaving) {
    Node* parent = Node::create();
    auto* remover = new Remover();
    remover->setName("remover");
    remover->autorelease();
    RecordingNode* victim = RecordingNode::create("victim");
    remover->victim = victim;
    // Added first, so it exits first and takes the victim away before the victim's own turn comes.
    parent->addChild(remover);
    parent->addChild(victim);
    scene_->addChild(parent);
    app_.advance(1); // only the tree holds the children now
    nodeLog().clear();
    parent->removeFromParent();
    // Exactly one exit: zero would mean that the changed list made the walk skip the victim, two
    // that both the remover and the parent had sent it out.
    EXPECT_EQ(std::count(nodeLog().begin(), nodeLog().end(), "victim.exit"), 1);
    // No frame is stepped after the removal: with the tree as sole owner, the victim dies as soon
    // as the removal lets go of it.
    EXPECT_EQ(std::count(nodeLog().begin(), nodeLog().end(), "victim.destroyed"), 1);
    EXPECT_EQ(std::count(nodeLog().begin(), nodeLog().end(), "remover.exit"), 1);
}

TEST_F(NodeInScene, ManyChildrenLeaveTogetherAsEachWouldAlone) {
    Node* parent = Node::create();
    scene_->addChild(parent);
    // These pointers own nothing. After the removal only kids[0] and kids[2] still point to live
    // nodes, and only those two are compared.
    std::vector<Node*> kids;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        kids.push_back(RecordingNode::create(name));
        parent->addChild(kids.back());
    }
    auto* remover = new Remover();
    remover->setName("remover");
    remover->autorelease();
    remover->victim = kids[4];
    parent->addChild(remover);
    app_.advance(1); // only the tree holds the children now
    nodeLog().clear();
    // Created after the frame was stepped, so the pool still holds it and its parent can be
    // checked at the end.
    Node* stranger = RecordingNode::create("stranger");
    // "e" is taken out by the remover's own exit before its turn comes; "b" is
    // named twice; the stranger is no child at all.
    parent->removeChildren({kids[1], remover, kids[3], kids[1], stranger, kids[4], nullptr});
    // Of a, b, c, d, e and the remover, only a and c remain, in their old order; the repeated
    // name, the stranger and the null must not remove anything further.
    ASSERT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(parent->getChildren()[0], kids[0]);
    EXPECT_EQ(parent->getChildren()[1], kids[2]);
    // Each leaving node goes through its exit and destruction once, whether it was taken out by
    // the list, named twice or detached early by the remover.
    for (const char* name : {"b", "d", "e", "remover"}) {
        EXPECT_EQ(std::count(nodeLog().begin(), nodeLog().end(), std::string(name) + ".exit"), 1) << name;
        EXPECT_EQ(std::count(nodeLog().begin(), nodeLog().end(), std::string(name) + ".destroyed"), 1)
            << name;
    }
    EXPECT_EQ(std::count(nodeLog().begin(), nodeLog().end(), "b.cleanup"), 1);
    // The stranger was never in the tree and "a" was not named, so neither may be told to leave.
    EXPECT_EQ(std::count(nodeLog().begin(), nodeLog().end(), "stranger.exit"), 0);
    EXPECT_EQ(std::count(nodeLog().begin(), nodeLog().end(), "a.exit"), 0);
    EXPECT_EQ(stranger->getParent(), nullptr);
}
