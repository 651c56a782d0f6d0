#include "ui/kit/ConnectionScope.h"

#include "ScreenFixture.h"
#include "app/AppConst.h"
#include "engine/scene/Label.h"

namespace popup_test {
namespace {

using kt_game_skyrift::AppConst;
using kt_game_skyrift::ConnectionScope;
using Wording = ConnectionScope::Wording;

TEST(ConnectionScopeRegistration, EachEnterAndExitCountsOnce) {
    RecordingRegistry registry;
    int screen = 0;
    {
        ConnectionScope scope(registry, fakeListener(screen));
        scope.enter();
        scope.enter();
        EXPECT_TRUE(scope.isListening());
        scope.exit();
        scope.exit();
        EXPECT_FALSE(scope.isListening());
        scope.enter();
    }
    using Call = std::pair<char, kt_game_skyrift::IConnectionListener*>;
    const std::vector<Call> expected = {{'+', fakeListener(screen)},
                                        {'-', fakeListener(screen)},
                                        {'+', fakeListener(screen)},
                                        {'-', fakeListener(screen)}}; // the last removal is the scope's end
    EXPECT_EQ(registry.calls, expected);
}

TEST(ConnectionScopeRegistration, NoListenerNeverRegisters) {
    RecordingRegistry registry;
    ConnectionScope scope(registry, nullptr);
    scope.enter();
    EXPECT_FALSE(scope.isListening());
    EXPECT_TRUE(registry.calls.empty());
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

INSTANTIATE_TEST_SUITE_P(
    Codes, FailureWording,
    testing::Values(WordingCase{-1, Wording::BY_CODE, AppConst::MESS_UNDEFINED_ERROR},
                    WordingCase{0, Wording::BY_CODE, AppConst::MESS_LOST_CONNECTION},
                    WordingCase{404, Wording::BY_CODE, AppConst::MESS_LOST_CONNECTION},
                    WordingCase{-2, Wording::BY_CODE, AppConst::MESS_LOST_CONNECTION},
                    WordingCase{404, Wording::ALWAYS_UNDEFINED, AppConst::MESS_UNDEFINED_ERROR},
                    WordingCase{-1, Wording::ALWAYS_UNDEFINED, AppConst::MESS_UNDEFINED_ERROR}));

class ConnectionScopeScreenTest : public ScreenFixture {
protected:
    // The text of the box's message label.
    static std::string messageOf(const e2d::Node& box) {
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
    RecordingRegistry registry;
    int listener = 0;
    kitScreen->listenToServer(registry, fakeListener(listener));
    ASSERT_EQ(registry.calls.size(), 1u) << "a running screen joins at once";
    EXPECT_EQ(registry.calls[0].first, '+');

    openKitScreen(); // replaces the scene: the old screen leaves the stage
    ASSERT_EQ(registry.calls.size(), 2u);
    EXPECT_EQ(registry.calls[1].first, '-');
    app->advance(2);
    EXPECT_EQ(registry.calls.size(), 2u) << "its end removes nothing more";
}

} // namespace
} // namespace popup_test
