/*
 * Drives a dispatcher through a headless app and checks which listeners hear each touch, key and
 * custom event, and in what order. The fixture puts a scene on stage, its helpers attach listeners
 * that write to a shared log, and a test plays a string of touch phases and compares the log with
 * the lines it expects. Nodes and listeners are reference counted, so tests that detach or drop
 * one and still need it hold a reference of their own. Later tests edit listeners and nodes from
 * inside callbacks, up to a long random run at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/Director.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessApp.h"

using namespace e2d;
using e2d::test::HeadlessApp;

namespace {

class EventDispatcherTest : public ::testing::Test {
protected:
    // The scene is already running when a test body starts, so a node added to it is on stage at
    // once and its listeners can hear events.
    void SetUp() override { scene = app.runScene(Scene::create()); }

    EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

    // The parent keeps the node alive. A test that detaches the node and goes on using the pointer
    // has to retain it first.
    Node* addNode(Node* parent, int z, const std::string& name) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }

    // A touch listener that logs "<name>.<phase>" and claims when `claims` is set.
    EventListenerTouchOneByOne* touchListener(const std::string& name, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name and the claim are captured by value because the listener outlives this call.
        // The returned flag is the claim itself: without it a listener hears no later phase of
        // that touch.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ".began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ".cancelled"); };
        return listener;
    }
    // Log lines take the node's name as it is now, so the name has to be set before this call.
    // With the defaults the listener claims nothing and logs just the began phase.
    EventListenerTouchOneByOne* listenOn(Node* node, bool claims = false, bool swallows = false) {
        auto* listener = touchListener(node->getName(), claims, swallows);
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    EventListenerTouchOneByOne* listenFixed(const std::string& name, int priority, bool claims = false,
                                            bool swallows = false) {
        auto* listener = touchListener(name, claims, swallows);
        dispatcher().addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    // Plays one finger, a letter per phase: "bme" begins at (10, 10), then moves and ends at (12,
    // 12). Other letters are skipped. The logging listeners ignore the position, so no node needs
    // a size to be asked.
    void touch(const std::string& phases) {
        for (char phase : phases) {
            if (phase == 'b') app.touchBegan(Vec2(10, 10));
            if (phase == 'm') app.touchMoved(Vec2(12, 12));
            if (phase == 'e') app.touchEnded(Vec2(12, 12));
            if (phase == 'c') app.touchCancelled(Vec2(12, 12));
        }
    }

    using Log = std::vector<std::string>;
    HeadlessApp app;
    Scene* scene = nullptr;
    Log log;
};

// ---- ordering -------------------------------------------------------------------

TEST_F(EventDispatcherTest, TheNodeDrawnOnTopIsAskedFirst) {
    // Nobody claims, so the log shows the complete asking order. front has the highest z. back and
    // sameZLater tie at 0, and the one added later is drawn on top. Within back's subtree the
    // child at 0 is drawn over back and the child at -1 beneath it. Registration runs in another
    // order, so it cannot produce this result by itself.
    Node* back = addNode(scene, 0, "back");
    Node* front = addNode(scene, 5, "front");
    Node* sameZLater = addNode(scene, 0, "sameZLater");
    Node* childOfBack = addNode(back, 0, "childOfBack");
    Node* underBack = addNode(back, -1, "underBack");
    for (Node* node : {back, front, sameZLater, childOfBack, underBack})
        listenOn(node);
    touch("b");
    EXPECT_EQ(log,
              (Log{"front.began", "sameZLater.began", "childOfBack.began", "back.began", "underBack.began"}));
}

TEST_F(EventDispatcherTest, ReorderingANodeChangesItsTurn) {
    Node* a = addNode(scene, 0, "a");
    Node* b = addNode(scene, 1, "b");
    listenOn(a);
    listenOn(b);
    // Raises a from 0 to 2, above b at 1, after both listeners are registered. The turn has to
    // follow the z at dispatch, not the one at registration.
    scene->reorderChild(a, 2);
    touch("b");
    EXPECT_EQ(log, (Log{"a.began", "b.began"}));
}

TEST_F(EventDispatcherTest, NegativeFixedPrioritiesComeFirstAndPositiveOnesAfterTheSceneGraph) {
    Node* low = addNode(scene, 0, "low");
    Node* high = addNode(scene, 1, "high");
    // Registered in mixed order, so only sorting can give the expected one: -5, -1, the scene
    // graph from the top down, then 1 and 3.
    listenFixed("+3", 3);
    listenOn(low);
    listenFixed("-1", -1);
    listenFixed("+1", 1);
    listenOn(high);
    listenFixed("-5", -5);
    touch("b");
    EXPECT_EQ(log, (Log{"-5.began", "-1.began", "high.began", "low.began", "+1.began", "+3.began"}));
}

TEST_F(EventDispatcherTest, HiddenAndOffStageNodesAreNotAskedForANewTouch) {
    Node* hiddenParent = addNode(scene, 0, "hiddenParent");
    Node* insideHidden = addNode(hiddenParent, 0, "insideHidden");
    hiddenParent->setVisible(false);
    // This node gets no parent, so nothing else holds it: the test's own reference keeps it alive
    // until the release at the end.
    Node* offstage = Node::create();
    offstage->setName("offstage");
    offstage->retain();
    Node* shown = addNode(scene, 0, "shown");
    for (Node* node : {hiddenParent, insideHidden, offstage, shown})
        listenOn(node, true);
    touch("be");
    EXPECT_EQ(log, (Log{"shown.began", "shown.ended"}));
    offstage->release();
}

// ---- claims and swallowing ---------------------------------------------------------

TEST_F(EventDispatcherTest, ClaimsAndSwallowingDecideWhoHearsTheTouch) {
    struct Case {
        const char* what;
        bool topClaims, topSwallows, bottomClaims;
        Log expected;
    };
    // Only claimers hear the later phases, and swallowing counts only together with a claim. In
    // the third case top swallows but returns false, so bottom is still asked, claims, and alone
    // hears the move and the end.
    const Case cases[] = {
        {"swallowing claimer hides the touch", true, true, true, {"top.began", "top.moved", "top.ended"}},
        {"non-swallowing claimer shares it",
         true,
         false,
         true,
         {"top.began", "bottom.began", "top.moved", "bottom.moved", "top.ended", "bottom.ended"}},
        {"swallowing without claiming passes it on",
         false,
         true,
         true,
         {"top.began", "bottom.began", "bottom.moved", "bottom.ended"}},
        {"nobody claims", false, false, false, {"top.began", "bottom.began"}},
    };
    for (const Case& c : cases) {
        log.clear();
        Node* bottom = addNode(scene, 0, "bottom");
        Node* top = addNode(scene, 1, "top");
        listenOn(top, c.topClaims, c.topSwallows);
        listenOn(bottom, c.bottomClaims, false);
        touch("bme");
        EXPECT_EQ(log, c.expected) << c.what;
        // Takes this case's nodes off stage; otherwise their listeners would answer the next
        // case's touch as well and add lines to its log.
        scene->removeAllChildren();
    }
}

TEST_F(EventDispatcherTest, OnlyTheClaimerHearsCancellationAndAFinishedTouchIsForgotten) {
    Node* node = addNode(scene, 0, "n");
    listenOn(node, true);
    touch("bmc");
    touch("m"); // a stray move after the finger is gone: nobody claimed it
    EXPECT_EQ(log, (Log{"n.began", "n.moved", "n.cancelled"}));
}

TEST_F(EventDispatcherTest, FingersAreClaimedOneByOne) {
    Node* node = addNode(scene, 0, "n");
    int began = 0, moved = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&began](Touch* touch, Event*) {
        ++began;
        return touch->getID() == 1; // only the second finger
    };
    // The weights tell the fingers apart: a sum of 1 means one move from the second finger and
    // none from the first, while 101 would mean both got through.
    listener->onTouchMoved = [&moved](Touch* touch, Event*) { moved += touch->getID() == 1 ? 1 : 100; };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    // Both fingers travel in a single event, which the one-finger helper cannot send, so the
    // events are built by hand. began reaches 2 because the listener is asked once per finger.
    Touch* first = Touch::create(0, 5, 5);
    Touch* second = Touch::create(1, 6, 6);
    EventTouch begin(EventTouch::EventCode::BEGAN, {first, second});
    dispatcher().dispatchTouchEvent(begin);
    EventTouch move(EventTouch::EventCode::MOVED, {first, second});
    dispatcher().dispatchTouchEvent(move);
    EXPECT_EQ(began, 2);
    EXPECT_EQ(moved, 1);
}

// A button hidden while its finger is down must still hear the finger lift,
// or it stays pressed forever.
TEST_F(EventDispatcherTest, AClaimerHiddenMidTouchStillHearsTheEnd) {
    Node* node = addNode(scene, 0, "n");
    listenOn(node, true);
    touch("b");
    // Hiding keeps a node from being asked about new touches, but the claim made by the first
    // phase still stands.
    node->setVisible(false);
    touch("me");
    EXPECT_EQ(log, (Log{"n.began", "n.moved", "n.ended"}));
}

// ---- changes while dispatching ---------------------------------------------------------

TEST_F(EventDispatcherTest, AListenerRemovedDuringDispatchIsNotCalledAgain) {
    Node* bottom = addNode(scene, 0, "bottom");
    Node* top = addNode(scene, 1, "top");
    EventListenerTouchOneByOne* lower = listenOn(bottom, true);
    auto* upper = EventListenerTouchOneByOne::create();
    upper->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top.began");
        // lower sits beneath top and is still waiting for its turn in this same began phase, so
        // the removal has to count at once and not from the next event.
        dispatcher().removeEventListener(lower);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(upper, top);
    touch("be");
    EXPECT_EQ(log, (Log{"top.began"}));
    EXPECT_FALSE(dispatcher().hasEventListener(lower));
}

TEST_F(EventDispatcherTest, AListenerMayRemoveItselfOrItsNodeFromItsOwnCallback) {
    Node* node = addNode(scene, 0, "n");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return true; };
    listener->onTouchEnded = [&, node](Touch*, Event*) {
        log.push_back("ended");
        // The running callback belongs to the listener being dropped, so the dispatcher has to
        // keep that listener alive until the callback returns.
        node->removeFromParentAndCleanup(true); // drops the listener and the node
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    touch("be");
    app.advance(1);
    touch("be");
    EXPECT_EQ(log, (Log{"ended"}));
}

TEST_F(EventDispatcherTest, AListenerAddedDuringDispatchJoinsFromTheNextEvent) {
    Node* node = addNode(scene, 0, "n");
    Node* late = addNode(scene, 1, "late");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("n.began");
        // The size check adds the listener once, on the first touch. late lies above n, yet it
        // misses that touch because the dispatch is already under way. On the second touch it is
        // asked first, which puts its line between the two from n.
        if (log.size() == 1) listenOn(late, false);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    touch("b");
    EXPECT_EQ(log, (Log{"n.began"}));
    touch("b");
    EXPECT_EQ(log, (Log{"n.began", "late.began", "n.began"}));
}

TEST_F(EventDispatcherTest, AClaimerRemovedMidTouchHearsNoMore) {
    Node* node = addNode(scene, 0, "n");
    EventListenerTouchOneByOne* listener = listenOn(node, true);
    touch("bm");
    // The claim goes with the registration: neither the next move nor the end is delivered.
    dispatcher().removeEventListener(listener);
    touch("me");
    EXPECT_EQ(log, (Log{"n.began", "n.moved"}));
}

// ---- nodes ---------------------------------------------------------------------------

TEST_F(EventDispatcherTest, ListenersPauseAndResumeWithTheirNode) {
    Node* node = addNode(scene, 0, "n");
    listenOn(node, false);
    // Pausing silences the listener but keeps it registered, so resuming is enough to bring it
    // back.
    node->pause();
    touch("b");
    EXPECT_TRUE(log.empty());
    node->resume();
    touch("b");
    EXPECT_EQ(log, (Log{"n.began"}));
}

TEST_F(EventDispatcherTest, AListenerOnANodeOutsideTheSceneWaitsUntilItEnters) {
    Node* node = Node::create();
    node->setName("n");
    node->retain();
    listenOn(node, false);
    auto* custom =
        EventListenerCustom::create("event_ok_clicked", [this](EventCustom*) { log.push_back("custom"); });
    dispatcher().addEventListenerWithSceneGraphPriority(custom, node);
    touch("b");
    dispatcher().dispatchCustomEvent("event_ok_clicked");
    EXPECT_TRUE(log.empty());
    scene->addChild(node);
    touch("b");
    dispatcher().dispatchCustomEvent("event_ok_clicked");
    EXPECT_EQ(log, (Log{"n.began", "custom"}));
    node->removeFromParentAndCleanup(false); // exit without clean-up: paused, kept
    touch("b");
    dispatcher().dispatchCustomEvent("event_ok_clicked");
    node->resume(); // by hand, while still outside the scene
    touch("b");
    dispatcher().dispatchCustomEvent("event_ok_clicked");
    // Still the two lines from the time on stage. None of the four dispatches since the exit was
    // heard, not even those after the manual resume.
    EXPECT_EQ(log.size(), 2u);
    node->release();
}

TEST_F(EventDispatcherTest, CleanUpRemovesTheListenersOfTheWholeSubtree) {
    Node* parent = addNode(scene, 0, "parent");
    Node* child = addNode(parent, 0, "child");
    EventListenerTouchOneByOne* onParent = listenOn(parent);
    EventListenerTouchOneByOne* onChild = listenOn(child);
    // Clean-up makes the dispatcher let go of both listeners; these references keep the pointers
    // valid for the queries that follow.
    onParent->retain();
    onChild->retain();
    parent->removeFromParentAndCleanup(true);
    EXPECT_FALSE(dispatcher().hasEventListener(onParent));
    EXPECT_FALSE(dispatcher().hasEventListener(onChild));
    onParent->release();
    onChild->release();
}

TEST_F(EventDispatcherTest, ListenersForATargetCanBePausedRecursively) {
    Node* parent = addNode(scene, 0, "parent");
    Node* child = addNode(parent, 0, "child");
    listenOn(parent);
    listenOn(child);
    dispatcher().pauseEventListenersForTarget(parent, true);
    touch("b");
    EXPECT_TRUE(log.empty());
    // The pause covered the subtree but this resume covers the parent alone, so the child stays
    // silent.
    dispatcher().resumeEventListenersForTarget(parent, false);
    touch("b");
    EXPECT_EQ(log, (Log{"parent.began"}));
}

// A popup: a full-screen layer that claims and swallows every touch; its own
// buttons, above it, still get theirs, and nothing under it does.
TEST_F(EventDispatcherTest, ASwallowingPopupShieldsTheScreenBelowButNotItsButtons) {
    Node* game = addNode(scene, 0, "game");
    Node* popup = addNode(scene, 10, "popup");
    Node* button = addNode(popup, 1, "button");
    // All three claim, so the order decides: the button is a child of the popup and drawn over it,
    // takes the touch first and swallows it. With the button hidden, the popup is next and stops
    // the touch before the game sees it.
    listenOn(game, true);
    listenOn(popup, true, true);
    listenOn(button, true, true);
    touch("be");
    EXPECT_EQ(log, (Log{"button.began", "button.ended"}));
    log.clear();
    button->setVisible(false);
    touch("be");
    EXPECT_EQ(log, (Log{"popup.began", "popup.ended"}));
}

TEST_F(EventDispatcherTest, DisabledListenersAndADisabledDispatcherHearNothing) {
    Node* node = addNode(scene, 0, "n");
    EventListenerTouchOneByOne* listener = listenOn(node, false);
    // Each switch is turned off while the other is on, so each silence has one cause. The single
    // line at the end shows that the registration outlived both.
    listener->setEnabled(false);
    touch("b");
    EXPECT_TRUE(log.empty());
    listener->setEnabled(true);
    dispatcher().setEnabled(false);
    touch("b");
    EXPECT_TRUE(log.empty());
    dispatcher().setEnabled(true);
    touch("b");
    EXPECT_EQ(log, (Log{"n.began"}));
}

TEST_F(EventDispatcherTest, BadRegistrationsAreRefused) {
    // Without a began callback a one-by-one listener could never claim a touch, so it is turned
    // away at registration.
    auto* noBegan = EventListenerTouchOneByOne::create();
    dispatcher().addEventListenerWithFixedPriority(noBegan, 1);
    EXPECT_FALSE(dispatcher().hasEventListener(noBegan));
    EventListenerTouchOneByOne* twice = listenFixed("twice", 2);
    // The second registration is ignored, not moved or doubled: the touch below logs one line,
    // where two registrations would log two.
    dispatcher().addEventListenerWithFixedPriority(twice, 3);
    touch("b");
    EXPECT_EQ(log, (Log{"twice.began"}));
}

// ---- keys and custom events ---------------------------------------------------------------

TEST_F(EventDispatcherTest, TheBackKeyArrivesAsAKeyRelease) {
    Node* node = addNode(scene, 0, "screen");
    std::vector<EventKeyboard::KeyCode> released;
    int pressed = 0;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](EventKeyboard::KeyCode key, Event* event) {
        released.push_back(key);
        EXPECT_EQ(event->getCurrentTarget(), node);
    };
    listener->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) { ++pressed; };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    // The back key produces a release and no press. The one press counted at the end comes from
    // the escape event sent by hand, which in turn adds nothing to the released list.
    app.pressBack();
    EventKeyboard down(EventKeyboard::KeyCode::KEY_ESCAPE, true);
    dispatcher().dispatchKeyboardEvent(down);
    EXPECT_EQ(released, (std::vector<EventKeyboard::KeyCode>{EventKeyboard::KeyCode::KEY_BACK}));
    EXPECT_EQ(pressed, 1);
}

TEST_F(EventDispatcherTest, CustomEventsReachTheListenersOfTheirNameWithTheUserData) {
    int payload = 42;
    std::vector<std::string> heard;
    dispatcher().addCustomEventListener("event_replay_game", [&](EventCustom* event) {
        heard.push_back(event->getEventName());
        // Compares addresses: the pointer must arrive as it was given, not as a copy of the value.
        EXPECT_EQ(event->getUserData(), &payload);
    });
    EventListenerCustom* exit = dispatcher().addCustomEventListener(
        "event_exit_game", [&](EventCustom*) { heard.push_back("exit"); });
    dispatcher().dispatchCustomEvent("event_replay_game", &payload);
    dispatcher().dispatchCustomEvent("event_unknown");
    dispatcher().removeEventListener(exit);
    dispatcher().dispatchCustomEvent("event_exit_game");
    EXPECT_EQ(heard, (std::vector<std::string>{"event_replay_game"}));
}

TEST_F(EventDispatcherTest, CustomListenersOfANameCanAllBeRemovedEvenFromTheirOwnCallback) {
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        dispatcher().addCustomEventListener("event_resume_game", [&](EventCustom*) {
            // The first listener called removes all three, itself included. The other two are
            // dropped before their turn, so the count is 1 and not 3, and the second dispatch
            // finds nobody.
            ++calls;
            dispatcher().removeCustomEventListeners("event_resume_game");
        });
    dispatcher().dispatchCustomEvent("event_resume_game");
    dispatcher().dispatchCustomEvent("event_resume_game");
    EXPECT_EQ(calls, 1);
}

TEST_F(EventDispatcherTest, ACustomListenerBoundToANodeFollowsItsNode) {
    Node* node = addNode(scene, 0, "n");
    int calls = 0;
    auto* listener = EventListenerCustom::create("shop_cell_event", [&](EventCustom* event) {
        ++calls;
        EXPECT_EQ(event->getCurrentTarget(), node);
    });
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher().dispatchCustomEvent("shop_cell_event");
    node->pause();
    dispatcher().dispatchCustomEvent("shop_cell_event");
    // Undoes the pause first, so that the silence after the next line is due to the removal and
    // not to the pause.
    node->resume();
    node->removeFromParentAndCleanup(true);
    dispatcher().dispatchCustomEvent("shop_cell_event");
    EXPECT_EQ(calls, 1);
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheDispatch) {
    // Both listeners share a name and are asked in the order they were added, so this one has to
    // be registered first for the stop to cut off the other.
    dispatcher().addCustomEventListener("event_pause_game", [&](EventCustom* event) {
        log.push_back("first");
        event->stopPropagation();
    });
    dispatcher().addCustomEventListener("event_pause_game", [&](EventCustom*) { log.push_back("second"); });
    dispatcher().dispatchCustomEvent("event_pause_game");
    EXPECT_EQ(log, (Log{"first"}));
}

// Callbacks that add and remove listeners, pause nodes and remove them with
// clean-up at random, in the middle of touches and custom events. Nothing may
// crash (the sanitizer build watches the memory), and once the storm is over
// the dispatcher must hold exactly the listeners of the nodes still standing.
TEST_F(EventDispatcherTest, RandomEditsDuringDispatchLeaveConsistentListeners) {
    // A fixed seed makes the run repeat the same edits, so a failure can be reproduced.
    std::mt19937 random(777u);
    std::vector<Node*> nodes;
    for (int i = 0; i < 16; ++i) {
        // Nodes 0, 1, 3, 5 and so on hang on the scene; each even node from 2 up is a child of the
        // odd one before it, such as 2 under 1. Edits thus hit both single nodes and small
        // subtrees, with z values cycling through 0, 1 and 2.
        nodes.push_back(addNode(i % 2 ? scene : (nodes.empty() ? scene : nodes.back()), i % 3, "n"));
        // Edits take nodes out of the tree and later edits may pick them again, so the test holds
        // each one to the end.
        nodes.back()->retain();
    }
    // Keeps every listener ever created, removed ones too, so that all of them can be questioned
    // after the storm.
    std::vector<EventListener*> made;
    std::unordered_map<const EventListener*, int> addedAt;
    std::unordered_map<const Node*, int> cleanedAt;
    int clock = 0;
    // Stamps the whole subtree, since clean-up reaches the descendants too. It is a std::function
    // because a lambda cannot call itself by name.
    std::function<void(Node*)> noteCleanup = [&](Node* node) {
        cleanedAt[node] = clock;
        for (Node* child : node->getChildren())
            noteCleanup(child);
    };
    // Declared ahead of its body because it and listenRandomly call each other. Callbacks hold it
    // by reference and run whatever it contains at that moment.
    std::function<void()> edit;
    auto listenRandomly = [&](Node* node) {
        if (random() % 2) {
            auto* listener = EventListenerTouchOneByOne::create();
            listener->setSwallowTouches(random() % 2);
            listener->onTouchBegan = [&](Touch*, Event*) {
                edit();
                return random() % 2 == 0;
            };
            listener->onTouchMoved = [&](Touch*, Event*) { edit(); };
            listener->onTouchEnded = [&](Touch*, Event*) { edit(); };
            dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
            made.push_back(listener);
        } else {
            auto* listener = EventListenerCustom::create("event_storm", [&](EventCustom*) { edit(); });
            dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
            made.push_back(listener);
        }
        made.back()->retain();
        addedAt[made.back()] = ++clock;
    };
    edit = [&] {
        Node* node = nodes[random() % nodes.size()];
        // Case 5 dispatches from within a callback, and the listeners it reaches edit again, so
        // dispatches nest. Case 1 may pick a listener that is already gone or the one now running.
        switch (random() % 6) {
        case 0:
            listenRandomly(node);
            break;
        case 1:
            if (!made.empty()) dispatcher().removeEventListener(made[random() % made.size()]);
            break;
        case 2:
            node->pause();
            break;
        case 3:
            node->resume();
            break;
        case 4:
            // Nothing puts a node back, so one taken out stays out. Its child still has it as
            // parent and can be cleaned later, which gives the child a newer stamp.
            if (node->getParent()) {
                // Ticking before the stamp keeps the order strict: a listener added at 7 is older
                // than a clean-up at 8, and one added afterwards gets 9.
                ++clock;
                noteCleanup(node);
                node->removeFromParentAndCleanup(true);
            }
            break;
        case 5:
            dispatcher().dispatchCustomEvent("event_storm");
            break;
        }
    };
    for (Node* node : nodes)
        listenRandomly(node);
    for (int round = 0; round < 300; ++round) {
        touch("bmme");
        dispatcher().dispatchCustomEvent("event_storm");
        if (round % 10 == 0) app.advance(1);
    }
    // Callbacks still registered see this empty body from now on, so nothing changes while the
    // results are checked.
    edit = [] {};
    for (EventListener* listener : made) {
        Node* node = listener->getAssociatedNode();
        if (dispatcher().hasEventListener(listener)) {
            ASSERT_NE(node, nullptr);
            // The nodes all began inside the scene, so one that is outside now was cleaned,
            // directly or through its parent, and has a stamp to compare.
            if (!node->getScene()) {
                // Clean-up took the node's listeners along; this one came after,
                // and it waits for the node to enter a scene again.
                EXPECT_GT(addedAt[listener], cleanedAt[node]);
            }
        } else {
            // The listener's own flag has to agree with the dispatcher's answer.
            EXPECT_FALSE(listener->isRegistered());
        }
        listener->release();
    }
    for (Node* node : nodes)
        node->release();
}

} // namespace
