/*
 * Checks how running actions are timed, ordered, paused and released when whole frames of a
 * headless app drive the action manager. Tests start actions on nodes, advance the app by a number
 * of 1/60 s frames, and then look at positions, action counts and the names that callbacks
 * appended to a shared list. Much of the attention goes to callbacks that change the manager's
 * actions while it is stepping them. Lifetimes are observed through a node whose destructor sets a
 * flag. The last test combines these edits at random and then checks that no action or node is
 * left over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessApp.h"

using namespace e2d;
using e2d::test::HeadlessApp;

namespace {

// A node that notes its destruction, to see when the manager lets go of it.
class WatchedNode : public Node {
public:
    // The caller gets no reference of its own: autorelease leaves the node to the pool, so it
    // survives the frame only if a parent or the manager holds it. The flag is written from the
    // destructor and must therefore outlive the node.
    static WatchedNode* create(bool* destroyed) {
        auto* node = new WatchedNode();
        node->destroyed_ = destroyed;
        node->autorelease();
        return node;
    }
    ~WatchedNode() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

class ActionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = app.runScene(Scene::create());
        node = Node::create();
        scene->addChild(node);
    }
    ActionManager& manager() { return *Director::getInstance()->getActionManager(); }
    // The name is captured by copy because the callback runs frames after this call has returned.
    // A step that must not run is detected by its name missing from calls.
    CallFunc* record(const std::string& what) {
        return CallFunc::create([this, what] { calls.push_back(what); });
    }

    HeadlessApp app;
    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ActionManagerTest, ARunningActionTakesExactlyItsFramesThenLeavesTheNode) {
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    app.advance(59);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // 60 units in 60 frames is one unit per frame, so the position doubles as a count of the steps
    // taken.
    EXPECT_NEAR(node->getPositionX(), 59, 1e-3f);
    app.advance(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

// Wherever an action is started from (outside the frame, or by another action
// during the manager's own step), it takes the same number of frames.
TEST_F(ActionManagerTest, ActionsStartedDuringTheStepBeginOnTheNextFrame) {
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([other] {
                                         other->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
                                     })));
    // The delay ends in frame 30 and the callback runs within that same step, so the new move is
    // registered but has not advanced. Had it also been stepped in that frame, it would finish
    // after 29 more frames instead of 30.
    app.advance(30);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0);
    app.advance(29);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    app.advance(1);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(other->getPositionX(), 30);
}

// No frame is advanced here, so tags must work as soon as runAction has returned. Stopping a tag
// that no action carries changes nothing.
TEST_F(ActionManagerTest, TagsFindAndStopOneAction) {
    Action* slow = node->runAction(MoveBy::create(2, Vec2(1, 0)));
    slow->setTag(7);
    Action* blink = node->runAction(RepeatForever::create(Blink::create(1, 2)));
    blink->setTag(9);
    EXPECT_EQ(node->getActionByTag(7), slow);
    EXPECT_EQ(node->getActionByTag(9), blink);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    node->stopActionByTag(9);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, StoppingAnActionLetsItTidyUp) {
    node->setVisible(true);
    Action* blink = node->runAction(Blink::create(1, 1));
    // Ten frames are about 0.17 s into a single one-second blink. Stopping there has to restore
    // visibility, or the node would stay hidden with no action left to show it again.
    app.advance(10); // hidden half
    ASSERT_FALSE(node->isVisible());
    node->stopAction(blink);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, APausedTargetKeepsItsActionsWithoutTime) {
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    app.advance(30);
    node->pause();
    EXPECT_TRUE(manager().isTargetPaused(node));
    // The pause lasts longer than the 30 frames the move still needs, so any time leaking through
    // would finish it.
    app.advance(100);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->resume();
    app.advance(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, AnActionRunOnANodeOutsideTheSceneWaitsUntilItEnters) {
    Node* offstage = Node::create();
    // This reference keeps the node alive while it has no parent; it is given back at the end,
    // when the scene holds the node.
    offstage->retain();
    offstage->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    // Twice the length of the move, yet no time is counted for it until addChild puts the node
    // into the running scene.
    app.advance(60);
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 0);
    scene->addChild(offstage);
    app.advance(30);
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 10);
    offstage->release();
}

// Stopping an action from a callback while the manager steps: a later action
// of another node is not stepped again, and the callback's own sequence ends
// at once without running its remaining steps.
TEST_F(ActionManagerTest, RemovalsDuringTheStepTakeEffectAtOnce) {
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([&] { other->stopAllActions(); }), record("after other")));
    other->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    Node* self = Node::create();
    scene->addChild(self);
    self->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([self] { self->stopAllActions(); }), record("after self")));
    app.advance(30);
    const float stoppedAt = other->getPositionX();
    // The move covers one unit per frame, so the limit accepts 29 or 30 steps, whichever of the
    // two nodes is stepped first. The exact comparison after 30 more frames is what proves the
    // stop.
    EXPECT_LT(stoppedAt, 31);
    app.advance(30);
    EXPECT_FLOAT_EQ(other->getPositionX(), stoppedAt);
    // The first sequence stopped only another node's actions and so continues to its last step;
    // the second stopped itself and must not reach "after self".
    EXPECT_EQ(calls, (std::vector<std::string>{"after other"}));
    EXPECT_EQ(self->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, RemoveSelfEndsTheNodeOnlyAfterTheFrame) {
    bool destroyed = false;
    WatchedNode* doomed = WatchedNode::create(&destroyed);
    scene->addChild(doomed);
    doomed->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), record("after removal")));
    // A second action on the same node, so that clean-up has to drop more than the sequence that
    // is currently running.
    doomed->runAction(MoveBy::create(1.0f, Vec2(5, 5)));
    app.advance(5);
    EXPECT_FALSE(destroyed);
    app.advance(1); // removes itself with clean-up during the action step
    EXPECT_TRUE(destroyed);
    // Only the fixture's own node is left.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_TRUE(calls.empty()); // clean-up stopped the rest of its sequence
}

TEST_F(ActionManagerTest, TheManagerHoldsATargetUntilItsActionsEnd) {
    bool destroyed = false;
    WatchedNode* loose = WatchedNode::create(&destroyed);
    // Entering by hand makes the node count as running without a parent; otherwise its action
    // would wait as it does for a node outside the scene. The pool lets go after the first frame,
    // so from then on the manager's reference is the one keeping it alive.
    loose->onEnter(); // running, but owned by nobody but the pool
    loose->runAction(MoveBy::create(0.5f, Vec2(1, 0)));
    app.advance(29);
    EXPECT_FALSE(destroyed);
    app.advance(1); // the action ends; the pool drained at the end of the frame lets it go
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, RemovingEverythingFromACallbackIsSafe) {
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(MoveBy::create(1, Vec2(1, 0)));
    node->runAction(Sequence::create(DelayTime::create(0.2f),
                                     CallFunc::create([this] { manager().removeAllActions(); }),
                                     record("never")));
    // The callback fires in frame 12, which leaves eight frames to step a manager that was emptied
    // in the middle of its own step. The move started afterwards shows that it still accepts work.
    app.advance(20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(calls.empty());
    node->runAction(MoveBy::create(0.5f, Vec2(0, 10)));
    app.advance(30);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
}

// The order goes by target, not by action: "second again" was added last but runs before "first",
// because its node was registered earlier.
TEST_F(ActionManagerTest, TargetsAreSteppedInTheOrderTheirFirstActionArrived) {
    Node* second = Node::create();
    scene->addChild(second);
    second->runAction(record("second"));
    node->runAction(record("first"));
    second->runAction(record("second again"));
    app.advance(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "second again", "first"}));
}

// Callbacks that stop, start, pause and remove actions and nodes at random
// while the manager steps. Nothing may crash (the sanitizer build watches the
// memory), a removed node must be gone once its frame is over, and when the
// storm ends every finite action must have run out.
TEST_F(ActionManagerTest, RandomEditsDuringStepsKeepTheBooksStraight) {
    constexpr int NODES = 24;
    bool destroyed[NODES] = {};
    std::vector<WatchedNode*> nodes;
    for (int i = 0; i < NODES; ++i) {
        nodes.push_back(WatchedNode::create(&destroyed[i]));
        scene->addChild(nodes.back());
    }
    // The fixed seed gives the same series of draws on every run, so a failure can be repeated.
    std::mt19937 random(20261222u);
    bool storming = true;
    int removed = 0;
    auto pick = [&]() -> WatchedNode* {
        int i = static_cast<int>(random() % NODES);
        // destroyed is tested first because the pointer dangles once the node is gone. Null also
        // covers a node that was removed but not yet destroyed, and callers then skip their edit.
        return destroyed[i] || !nodes[i]->getParent() ? nullptr : nodes[i];
    };
    // Declared before edit because the two lambdas use each other; it is assigned below, before
    // the first action is made. Both capture locals by reference, so no callback may run after
    // this test returns.
    std::function<FiniteTimeAction*()> makeAction;
    auto edit = [&] {
        // Once the storm is over, callbacks still waiting in sequences do nothing, so no new
        // actions appear while the rest run out.
        if (!storming) return;
        WatchedNode* node = pick();
        if (!node) return;
        switch (random() % 6) {
        case 0:
            node->stopAllActions();
            break;
        case 1:
            node->stopActionByTag(static_cast<int>(random() % 3));
            break;
        case 2:
            // Tags are drawn from 0 to 2, the same range that case 1 stops, so stops often find a
            // match.
            node->runAction(makeAction())->setTag(static_cast<int>(random() % 3));
            break;
        case 3:
            node->pause();
            break;
        case 4:
            node->resume();
            break;
        case 5:
            // At most 12 of the 24 nodes are removed, which leaves survivors to check at the end.
            // pick returns only nodes with a parent, so no node is counted twice.
            if (removed < NODES / 2) {
                node->removeFromParentAndCleanup(true);
                ++removed;
            }
            break;
        }
    };
    makeAction = [&]() -> FiniteTimeAction* {
        // Between 1 and 30 frames. The longest action is therefore the Repeat below, with three
        // rounds of 30 frames.
        const float seconds = static_cast<float>(random() % 30 + 1) / 60.0f;
        switch (random() % 3) {
        case 0:
            return MoveBy::create(seconds, Vec2(1, 1));
        case 1:
            return Sequence::create(DelayTime::create(seconds), CallFunc::create(edit),
                                    CallFunc::create(edit));
        default:
            return Repeat::create(Sequence::create(CallFunc::create(edit), DelayTime::create(seconds)), 3);
        }
    };
    for (WatchedNode* node : nodes)
        for (int k = 0; k < 3; ++k)
            node->runAction(makeAction());
    for (int frame = 0; frame < 600; ++frame) {
        app.advance(1);
        // A node without a parent that still exists after the frame is being held by something,
        // such as an action that was not cleaned up.
        for (int i = 0; i < NODES; ++i)
            if (!destroyed[i] && !nodes[i]->getParent())
                ADD_FAILURE() << "node " << i << " outlived its removal";
        // Actions run out or get stopped, so one is added every 20 frames to keep the manager
        // busy.
        if (frame % 20 == 0)
            if (WatchedNode* node = pick()) node->runAction(makeAction());
    }
    storming = false;
    // A paused node would keep its actions however many frames pass, so the survivors are resumed
    // before the final run.
    for (int i = 0; i < NODES; ++i)
        if (!destroyed[i]) nodes[i]->resume();
    app.advance(200); // longer than any action left
    int alive = 0;
    for (int i = 0; i < NODES; ++i) {
        if (destroyed[i]) continue;
        ++alive;
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), 0u) << "node " << i;
    }
    // Each removed node must be gone, and no other node may have died along the way.
    EXPECT_EQ(alive, NODES - removed);
    // Guards against a run in which no node was removed and the lifetime checks had nothing to
    // prove.
    EXPECT_GT(removed, 0);
    // Nobody holds on to the survivors either (and none dies after `destroyed` is gone).
    scene->removeAllChildren();
    // References left to the pool are dropped at the end of a frame, so one more is needed before
    // the flags are read.
    app.advance(1);
    for (int i = 0; i < NODES; ++i)
        EXPECT_TRUE(destroyed[i]) << "node " << i;
}

} // namespace
