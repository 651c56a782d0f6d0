#include "ui/MessagePopup.h"

#include "PopupFixture.h"
#include "data/AppConst.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "ui/BasePopup.h"
#include "ui/map/MapRules.h"

namespace popup_test {
namespace {

using kt_game_skyrift::AppConst;
using kt_game_skyrift::BasePopup;
using kt_game_skyrift::MessagePopup;

class MessagePopupTest : public PopupFixture {};

// One tap lands near a corner and one at the middle of the screen; the listener beneath must see
// neither.
TEST_F(MessagePopupTest, PopupSwallowsEveryTouchEvenOutsideThePanel) {
    screen->addChild(MessagePopup::create(AppConst::MESS_QUIT, kt_game_skyrift::OK_NO), 10);
    app->tap(e2d::Vec2(10, 10));
    app->tap(e2d::Vec2(240, 400));
    EXPECT_EQ(touchesBeneath, 0);
}

// A button type and the number of visible buttons it should give.
struct LayoutCase {
    int type;
    size_t buttons;
};

class MessageLayouts : public MessagePopupTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(MessageLayouts, ButtonsOfEachType) {
    MessagePopup* popup = MessagePopup::create(AppConst::MESS_LOST_CONNECTION, GetParam().type);
    ASSERT_NE(popup, nullptr);
    screen->addChild(popup, 10);
    const std::vector<e2d::ui::Button*> buttons = visibleButtons(*popup);
    ASSERT_EQ(buttons.size(), GetParam().buttons);
    EXPECT_FALSE(popup->getCloseButton()->isVisible());
    EXPECT_EQ(popup->getTitle()->getString(), "Message");
    // The gap runs from the right edge of the first button to the left edge of the second, so the
    // first must be the left one. With buttons 100 wide centred at 180 and 300 it is 250 - 230 =
    // 20.
    if (buttons.size() == 2) {
        // 20 points apart, symmetric about the centre.
        const float gap = (buttons[1]->getPositionX() - buttons[1]->getContentSize().width / 2) -
                          (buttons[0]->getPositionX() + buttons[0]->getContentSize().width / 2);
        EXPECT_NEAR(gap, 20.0f, 1e-3f);
    }
}

// Types 0 and 7 expect a box that is still created, with its title, but shows no button.
INSTANTIATE_TEST_SUITE_P(Types, MessageLayouts,
                         testing::Values(LayoutCase{kt_game_skyrift::OK, 1},
                                         LayoutCase{kt_game_skyrift::OK_NO, 2},
                                         LayoutCase{kt_game_skyrift::RETRY_NO, 2}, LayoutCase{0, 0},
                                         LayoutCase{7, 0}));

TEST_F(MessagePopupTest, CallbackRunsOnReleaseThenTheBoxCloses) {
    MessagePopup* popup = MessagePopup::create(AppConst::MESS_UNDEFINED_ERROR, kt_game_skyrift::RETRY_NO);
    screen->addChild(popup, 10);
    int retries = 0;
    int noes = 0;
    bool popupStillShown = false;
    // The popup's state is noted inside the callback, because it has left the screen by the time
    // the tap returns.
    popup->setRetryCallback([&](e2d::Ref* sender, void* userData) {
        ++retries;
        popupStillShown = sender == popup && popup->getParent() == screen && userData == nullptr;
    });
    popup->setNOCallback([&](e2d::Ref*, void*) { ++noes; });
    const std::vector<e2d::ui::Button*> buttons = visibleButtons(*popup);
    ASSERT_EQ(buttons.size(), 2u);
    app->tap(e2d::test::HeadlessApp::centerOf(*buttons[0]));
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(noes, 0);
    EXPECT_TRUE(popupStillShown) << "the callback runs before the box goes";
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    // Running on after the removal exercises the app without the popup.
    app->advance(1);
}

TEST_F(MessagePopupTest, OkWithoutCallbackOnlyCloses) {
    MessagePopup* popup = MessagePopup::create(AppConst::MESS_SYNC_SUCC, kt_game_skyrift::OK);
    screen->addChild(popup, 10);
    // at() throws when no button is visible, so the test fails there instead of reading past the
    // end.
    app->tap(e2d::test::HeadlessApp::centerOf(*visibleButtons(*popup).at(0)));
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    // The tap that closes the box must not fall through to the screen either.
    EXPECT_EQ(touchesBeneath, 0);
}

// The touch starts on the first button but is released far from it, so neither the callback nor
// the closing may happen.
TEST_F(MessagePopupTest, DraggingOffAButtonDoesNothing) {
    MessagePopup* popup = MessagePopup::create(AppConst::MESS_QUIT, kt_game_skyrift::OK_NO);
    screen->addChild(popup, 10);
    int oks = 0;
    popup->setOKCallback([&](e2d::Ref*, void*) { ++oks; });
    const e2d::Vec2 on = e2d::test::HeadlessApp::centerOf(*visibleButtons(*popup).at(0));
    app->touchBegan(on);
    app->touchMoved(e2d::Vec2(20, 780));
    app->touchEnded(e2d::Vec2(20, 780));
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(popup->getParent(), screen);
}

TEST_F(MessagePopupTest, TitleMovesDownForTwoLines) {
    BasePopup* popup = BasePopup::create(e2d::Size(400, 300));
    screen->addChild(popup, 10);
    popup->setTitle("One");
    // This must be worked out before the second setTitle(), which changes both the position and
    // the height it is made from.
    const float oneLineTop =
        popup->getTitle()->getPositionY() + popup->getTitle()->getContentSize().height / 2;
    popup->setTitle("One\nTwo");
    const float twoLineY = popup->getTitle()->getPositionY();
    const float twoLineTop = twoLineY + popup->getTitle()->getContentSize().height / 2;
    // Half of the panel's height of 300, added to its centre.
    const float panelTop = popup->getBackground()->getPositionY() + 150;
    // Rearranged, this says that the top edge of the two-line title lies below that of the
    // one-line title. The height here is already the two-line one.
    EXPECT_LT(twoLineY, oneLineTop - popup->getTitle()->getContentSize().height / 2);
    EXPECT_LE(twoLineTop, panelTop + 1e-3f);
    EXPECT_LE(oneLineTop, panelTop + 1e-3f);
}

// A plain base popup shows its close button, unlike the message boxes above, and needs no callback
// for it to work.
TEST_F(MessagePopupTest, CloseButtonRemovesTheBasePopup) {
    BasePopup* popup = BasePopup::create(e2d::Size(300, 200));
    screen->addChild(popup, 10);
    ASSERT_TRUE(popup->getCloseButton()->isVisible());
    app->tap(e2d::test::HeadlessApp::centerOf(*popup->getCloseButton()));
    EXPECT_EQ(screen->getChildrenCount(), 0u);
}

// Every text the screens show in a box, measured with the font the box
// really uses: no line of it breaks inside a phrase (the lines are the
// text's own), and the whole text sits inside the panel, under the title
// and over the buttons.
TEST_F(MessagePopupTest, EveryMessageFitsItsBoxOnItsOwnLines) {
    const char* texts[] = {AppConst::MESS_COMMING_SOON,
                           AppConst::MESS_NOT_LOGIN_DAIDLYGIFT,
                           AppConst::MESS_NOT_RECEIVE_DAIDLYGIFT,
                           AppConst::MESS_QUIT,
                           AppConst::MESS_SYNC_SUCC,
                           AppConst::MESS_NOT_ENOUGH_MONEY,
                           AppConst::MESS_LOGIN_FAILED,
                           AppConst::MESS_SYNC_DATA,
                           AppConst::MESS_LOST_CONNECTION,
                           AppConst::MESS_UNDEFINED_ERROR,
                           kt_game_skyrift::MapRules::MESS_BUY_CRAFT_AND_BULLET,
                           kt_game_skyrift::MapRules::MESS_EQUIP_ITEMS};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        MessagePopup* box = MessagePopup::create(text, kt_game_skyrift::OK_NO);
        ASSERT_NE(box, nullptr);
        screen->addChild(box, 10);
        const e2d::Label& label = *box->getMessageLabel();
        EXPECT_FALSE(label.getResolvedFontPath().empty()) << "a font was found";
        std::vector<std::string> own;
        std::string rest = text;
        for (size_t cut; (cut = rest.find('\n')) != std::string::npos; rest = rest.substr(cut + 1))
            own.push_back(rest.substr(0, cut));
        own.push_back(rest);
        std::vector<std::string> shown = label.getLines();
        EXPECT_EQ(shown, own);

        const e2d::Rect panel = box->getBackground()->getBoundingBox();
        const e2d::Rect message = label.getBoundingBox();
        EXPECT_LE(message.size.width, MessagePopup::maxMessageWidth());
        EXPECT_GE(message.getMinX(), panel.getMinX());
        EXPECT_LE(message.getMaxX(), panel.getMaxX());
        EXPECT_LE(message.getMaxY(), box->getTitle()->getBoundingBox().getMinY()) << "under the title";
        for (e2d::ui::Button* button : visibleButtons(*box))
            EXPECT_GE(message.getMinY(), button->getBoundingBox().getMaxY()) << "over the buttons";
        box->removeFromParentAndCleanup(true);
    }
}

// The back key answers a box as its buttons would: a one-button box goes
// without its callback, a two-button one answers NO, one without buttons stays.
TEST_F(MessagePopupTest, TheBackKeyDismissesOrAnswersNo) {
    struct Case {
        int type;
        bool handled;
        int ok, no, retry;
    };
    for (const Case& c :
         {Case{kt_game_skyrift::OK, true, 0, 0, 0}, Case{kt_game_skyrift::OK_NO, true, 0, 1, 0},
          Case{kt_game_skyrift::RETRY_NO, true, 0, 1, 0}, Case{0, false, 0, 0, 0}}) {
        SCOPED_TRACE(c.type);
        MessagePopup* box = MessagePopup::create(AppConst::MESS_QUIT, c.type);
        int ok = 0, no = 0, retry = 0;
        box->setOKCallback([&](e2d::Ref*, void*) { ++ok; });
        box->setNOCallback([&](e2d::Ref*, void*) { ++no; });
        box->setRetryCallback([&](e2d::Ref*, void*) { ++retry; });
        screen->addChild(box, 10);
        box->retain();
        EXPECT_EQ(box->onBackKey(), c.handled);
        EXPECT_EQ(box->getParent() == nullptr, c.handled);
        EXPECT_EQ(std::vector<int>({ok, no, retry}), std::vector<int>({c.ok, c.no, c.retry}));
        if (box->getParent()) box->removeFromParentAndCleanup(true);
        box->release();
    }
}

} // namespace
} // namespace popup_test
