/*
 * Checks the services a ScreenLayer gives its screen: where popups are placed, how the loading
 * panel is shown and hidden, closing everything at once, and the back key. The loading panel is
 * one shared LoadingPopup that moves between screens, so its parent tells which screen shows it.
 * TestScreen counts the hook calls, which lets the tests tell a call that took effect from one
 * that changed nothing.
 */
#include "ui/kit/ScreenLayer.h"

#include "ScreenFixture.h"
#include "data/AppConst.h"
#include "ui/LoadingPopup.h"
#include "ui/MessagePopup.h"
#include "ui/kit/ZOrder.h"

namespace popup_test {
namespace {

using kt_game_skyrift::AppConst;
using kt_game_skyrift::LoadingPopup;
using kt_game_skyrift::ZOrder;

class ScreenLayerTest : public ScreenFixture {};

TEST_F(ScreenLayerTest, PopupsGoOnTheScreenOrIntoItsPopupLayer) {
    kt_game_skyrift::MessagePopup* onScreen =
        kitScreen->showMessage(AppConst::MESS_QUIT, kt_game_skyrift::OK);
    ASSERT_NE(onScreen, nullptr);
    EXPECT_EQ(onScreen->getParent(), kitScreen);
    EXPECT_EQ(onScreen->getLocalZOrder(), ZOrder::POPUP);

    // Once this layer exists, later popups go into it, while the box opened before stays on the
    // screen itself.
    e2d::Layer* popups = kitScreen->addPopupLayer();
    EXPECT_EQ(kitScreen->addPopupLayer(), popups) << "one popup layer a screen";
    EXPECT_EQ(popups->getLocalZOrder(), ZOrder::POPUP_LAYER);
    kt_game_skyrift::MessagePopup* inLayer = kitScreen->showMessage(AppConst::MESS_QUIT, kt_game_skyrift::OK);
    EXPECT_EQ(inLayer->getParent(), popups);

    // Two boxes are open now; the tap must not get past them to what lies below.
    app->tap(e2d::Vec2(240, 700));
    EXPECT_EQ(touchesBeneath, 0);
}

TEST_F(ScreenLayerTest, HidingTheLoadingPanelWhenNotShownDoesNothing) {
    kitScreen->addPopupLayer();
    kitScreen->hideLoading();
    EXPECT_EQ(kitScreen->loadingHidden, 0);

    kitScreen->showLoading();
    EXPECT_TRUE(kitScreen->isLoadingShown());
    EXPECT_EQ(LoadingPopup::getInstance()->getParent(), kitScreen->popupLayer);
    kitScreen->showLoading();
    EXPECT_EQ(kitScreen->popupLayer->getChildrenCount(), 1u) << "shown twice is still one panel";

    kitScreen->hideLoading();
    kitScreen->hideLoading();
    EXPECT_FALSE(kitScreen->isLoadingShown());
    // The two hooks count differently: the shown hook runs for both showLoading calls, even though
    // the panel was already up, while the hidden hook runs only for the call that took the panel
    // down.
    EXPECT_EQ(kitScreen->loadingShown, 2);
    EXPECT_EQ(kitScreen->loadingHidden, 1);
}

TEST_F(ScreenLayerTest, TheLoadingPanelMovesFromAScreenThatDidNotHideIt) {
    kitScreen->showLoading();
    // An older screen still holds the panel; this one neither owns nor hides it.
    TestScreen* other = TestScreen::create();
    kitScreen->getParent()->addChild(other);
    // Hiding checks that the panel sits on this very screen. Without that check one screen could
    // take down the panel another is still waiting behind.
    other->hideLoading();
    EXPECT_EQ(LoadingPopup::getInstance()->getParent(), kitScreen);
    EXPECT_EQ(other->loadingHidden, 0);

    other->showLoading();
    EXPECT_EQ(LoadingPopup::getInstance()->getParent(), other);
    EXPECT_FALSE(kitScreen->isLoadingShown());
}

TEST_F(ScreenLayerTest, ClosePopupsClearsTheScreenAndKeepsTheSharedPanel) {
    EXPECT_FALSE(kitScreen->closePopups()) << "nothing to close";
    kitScreen->showMessage(AppConst::MESS_QUIT, kt_game_skyrift::OK_NO);
    kitScreen->showLoading();
    LoadingPopup* loading = LoadingPopup::getInstance();

    EXPECT_TRUE(kitScreen->closePopups());
    // The loading panel is taken off together with the message box, so nothing is left on the
    // screen.
    EXPECT_EQ(kitScreen->getChildrenCount(), 0u);
    // The game layer releases its input block in this hook: once per hiding.
    EXPECT_EQ(kitScreen->loadingHidden, 1);
    EXPECT_FALSE(kitScreen->closePopups());
    EXPECT_EQ(kitScreen->loadingHidden, 1) << "a hidden panel is not hidden again";
    // A step of the engine runs before the pointer is compared, so a panel that was merely removed
    // and then freed would show up here.
    app->advance(1);
    EXPECT_EQ(LoadingPopup::getInstance(), loading);
    kitScreen->showLoading();
    EXPECT_TRUE(kitScreen->isLoadingShown()) << "the panel can be shown again";
}

TEST_F(ScreenLayerTest, BackKeyReachesTheScreenOnlyWhileEnabled) {
    app->pressBack();
    EXPECT_EQ(kitScreen->backKeys, 0);
    kitScreen->setBackKeyEnabled(true);
    kitScreen->setBackKeyEnabled(true);
    app->pressBack();
    EXPECT_EQ(kitScreen->backKeys, 1) << "enabled twice still hears the key once";
    // Calls the handler directly with another key, to test its own filter; Escape is not taken for
    // the back key.
    kitScreen->onKeyReleased(e2d::EventKeyboard::KeyCode::KEY_ESCAPE, nullptr);
    EXPECT_EQ(kitScreen->backKeys, 1) << "only the back key counts";
    kitScreen->setBackKeyEnabled(false);
    app->pressBack();
    EXPECT_EQ(kitScreen->backKeys, 1);
}

} // namespace
} // namespace popup_test
