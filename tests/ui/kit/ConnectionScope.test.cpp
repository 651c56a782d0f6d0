/*
 * Checks that a listener is registered with the connection at most once at a time, that it is
 * removed when its scope ends, and that a failed request becomes the right text and message box.
 * The first tests give the scope a RecordingRegistry, which only logs calls, so the exact order of
 * additions and removals can be compared. Later ones use the shared registry and push a reply
 * through AppConnection to see who hears it. The screen tests work on kitScreen, which
 * ScreenFixture puts on a running scene before each test.
 */
#include "ui/kit/ConnectionScope.h"

#include "ScreenFixture.h"
#include "data/AppConst.h"
#include "engine/scene/Label.h"
#include "online/AppConnection.h"
#include "ui/kit/AppConnectionRegistry.h"

namespace popup_test {
namespace {

using kt_game_skyrift::AppConnectionRegistry;
using kt_game_skyrift::AppConst;
using kt_game_skyrift::ConnectionScope;
using Wording = ConnectionScope::Wording;

class ConnectionScopeTest : public ScreenFixture {
protected:
    // Hands the connection a reply directly, so no server takes part. Listeners hear it before the
    // call returns, which is why the tests can read their counters on the next line.
    static void reply() {
        kt_game_skyrift::AppConnection::getInstance()->_dispatchEventResponse("rift_getshopitem", 0, "", {});
    }
};

TEST_F(ConnectionScopeTest, EachEnterAndExitCountsOnce) {
    RecordingRegistry registry;
    RecordingListener listener;
    {
        // The inner block destroys the scope before the log is read. The doubled enter and exit
        // leave one '+' and one '-', the last enter adds a '+', and the destructor adds the
        // closing '-'.
        ConnectionScope scope(registry, &listener);
        scope.enter();
        scope.enter();
        EXPECT_TRUE(scope.isListening());
        scope.exit();
        scope.exit();
        EXPECT_FALSE(scope.isListening());
        scope.enter();
    }
    using Call = std::pair<char, kt_game_skyrift::IConnectionListener*>;
    const std::vector<Call> expected = {
        {'+', &listener}, {'-', &listener}, {'+', &listener}, {'-', &listener}};
    EXPECT_EQ(registry.calls, expected) << "the last removal is the scope's end";
}

TEST_F(ConnectionScopeTest, NoListenerNeverRegisters) {
    RecordingRegistry registry;
    ConnectionScope scope(registry, nullptr);
    scope.enter();
    EXPECT_FALSE(scope.isListening());
    EXPECT_TRUE(registry.calls.empty());
}

TEST_F(ConnectionScopeTest, ThroughTheConnectionEachReplyArrivesOnce) {
    RecordingListener listener;
    // The scope keeps using the listener until it ends, so the listener is declared first and
    // outlives it.
    ConnectionScope scope(AppConnectionRegistry::shared(), &listener);
    scope.enter();
    scope.enter();
    reply();
    EXPECT_EQ(listener.responses, 1);
    scope.exit();
    reply();
    EXPECT_EQ(listener.responses, 1) << "gone after exit";
}

TEST_F(ConnectionScopeTest, LeavingAfterTheConnectionWasDestroyedBringsNoNewOne) {
    RecordingListener listener;
    ConnectionScope scope(AppConnectionRegistry::shared(), &listener);
    scope.enter();
    kt_game_skyrift::AppConnection::destroyInstance();
    // The scope still counts itself as registered here, but its connection is gone. Leaving must
    // not create a fresh connection merely to remove a listener from it.
    scope.exit();
    EXPECT_FALSE(kt_game_skyrift::AppConnection::hasInstance());
}

struct WordingCase {
    long code;
    Wording wording;
    const char* text;
};

class FailureWording : public testing::TestWithParam<WordingCase> {};

TEST_P(FailureWording, PicksTheText) {
    EXPECT_STREQ(ConnectionScope::failureText(GetParam().code, GetParam().wording), GetParam().text);
}

// By code, only -1 gives the undefined-error text; 0, 404 and even -2 give the lost-connection
// text, so the rule is not "any negative code". ALWAYS_UNDEFINED ignores the code, as 404 shows.
INSTANTIATE_TEST_SUITE_P(
    Codes, FailureWording,
    testing::Values(WordingCase{-1, Wording::BY_CODE, AppConst::MESS_UNDEFINED_ERROR},
                    WordingCase{0, Wording::BY_CODE, AppConst::MESS_LOST_CONNECTION},
                    WordingCase{404, Wording::BY_CODE, AppConst::MESS_LOST_CONNECTION},
                    WordingCase{-2, Wording::BY_CODE, AppConst::MESS_LOST_CONNECTION},
                    WordingCase{404, Wording::ALWAYS_UNDEFINED, AppConst::MESS_UNDEFINED_ERROR},
                    WordingCase{-1, Wording::ALWAYS_UNDEFINED, AppConst::MESS_UNDEFINED_ERROR}));

class ConnectionScopeScreenTest : public ConnectionScopeTest {
protected:
    // The text of the box's message label.
    static std::string messageOf(const e2d::Node& box) {
        // Looks at direct children only and skips the "Message" title and empty labels. With no
        // other label the result is an empty string, so a caller's comparison fails instead of
        // crashing.
        for (e2d::Node* child : box.getChildren()) {
            auto* label = dynamic_cast<e2d::Label*>(child);
            if (label && label->getString() != "Message" && !label->getString().empty()) {
                return label->getString();
            }
        }
        return "";
    }
};

TEST_F(ConnectionScopeScreenTest, FailureHidesLoadingAndShowsAnOkBox) {
    kitScreen->showLoading();
    kt_game_skyrift::MessagePopup* box = ConnectionScope::showFailure(*kitScreen, 28);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(kitScreen->isLoadingShown());
    EXPECT_EQ(box->getParent(), kitScreen);
    EXPECT_EQ(messageOf(*box), AppConst::MESS_LOST_CONNECTION);
    EXPECT_EQ(visibleButtons(*box).size(), 1u);
}

TEST_F(ConnectionScopeScreenTest, RepeatableFailureOffersRetry) {
    int retries = 0;
    // Passing a callback is what makes the failure repeatable: the box then has two buttons,
    // against one in the test above. The first button runs the callback once and also takes the
    // box off the screen.
    kt_game_skyrift::MessagePopup* box =
        ConnectionScope::showFailure(*kitScreen, -1, [&](e2d::Ref*, void*) { ++retries; });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageOf(*box), AppConst::MESS_UNDEFINED_ERROR);
    const std::vector<e2d::ui::Button*> buttons = visibleButtons(*box);
    ASSERT_EQ(buttons.size(), 2u) << "Retry and NO";
    app->tap(e2d::test::HeadlessApp::centerOf(*buttons[0]));
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(kitScreen->getChildrenCount(), 0u);
}

TEST_F(ConnectionScopeScreenTest, AScreenListensWhileOnStage) {
    kitScreen->listenToServer(kitScreen);
    kt_game_skyrift::AppConnection* connection = kt_game_skyrift::AppConnection::getInstance();
    EXPECT_TRUE(connection->isListening(kitScreen)) << "a running screen joins at once";
    reply();
    EXPECT_EQ(kitScreen->events, std::vector<std::string>{"rift_getshopitem"});

    kitScreen->retain(); // kept past the scene change to look at it
    // The fixture's kitScreen is not reassigned by openKitScreen, so both names mean the old
    // screen until it is released.
    TestScreen* left = kitScreen;
    openKitScreen(); // replaces the scene: the old screen leaves the stage
    EXPECT_FALSE(connection->isListening(left));
    reply();
    EXPECT_EQ(left->events.size(), 1u) << "a screen that left hears nothing";
    left->release();
    app->advance(2);
}

// The map asks for its news and rewards while it is built; the replies can
// come before its scene enters the stage and must not be lost.
TEST_F(ConnectionScopeScreenTest, AScreenBuiltOffStageHearsTheRepliesToWhatItAsked) {
    TestScreen* screen = TestScreen::create();
    // This reference keeps the screen alive through removeFromParent, so its events can still be
    // read afterwards.
    screen->retain();
    screen->listenToServer(screen);
    kt_game_skyrift::AppConnection* connection = kt_game_skyrift::AppConnection::getInstance();
    EXPECT_TRUE(connection->isListening(screen));
    reply();
    EXPECT_EQ(screen->events, std::vector<std::string>{"rift_getshopitem"});
    // Joining the running scene must keep the registration made off stage; only leaving the stage
    // ends it.
    kitScreen->getParent()->addChild(screen);
    EXPECT_TRUE(connection->isListening(screen));
    screen->removeFromParent();
    EXPECT_FALSE(connection->isListening(screen));
    reply();
    EXPECT_EQ(screen->events.size(), 1u) << "a screen that left hears nothing";
    screen->release();
}

} // namespace
} // namespace popup_test
