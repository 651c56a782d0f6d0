#include "ui/LoadingPopup.h"

#include "PopupFixture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"

namespace popup_test {
namespace {

using kt_game_skyrift::LoadingPopup;

class LoadingPopupTest : public PopupFixture {
protected:
    void TearDown() override { LoadingPopup::destroyInstance(); }
};

TEST_F(LoadingPopupTest, OneInstanceThatOutlivesItsScreens) {
    LoadingPopup* loading = LoadingPopup::getInstance();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(LoadingPopup::getInstance(), loading);
    EXPECT_FALSE(loading->getCloseButton()->isVisible());

    screen->addChild(loading, 10);
    app->tap(e2d::Vec2(240, 100));
    EXPECT_EQ(touchesBeneath, 0) << "the loading panel blocks the screen";
    loading->removeFromParentAndCleanup(false);
    app->advance(2);

    // The first screen goes away entirely; the panel shows on the next one.
    e2d::Layer* next = openScreen();
    app->advance(2);
    next->addChild(LoadingPopup::getInstance(), 10);
    EXPECT_EQ(LoadingPopup::getInstance(), loading);
    EXPECT_EQ(loading->getParent(), next);
    app->advance(1);
}

TEST_F(LoadingPopupTest, ThePanelTakesItsPicturesOwnSize) {
    // Unlike the message box, the loading panel does not go back to the size
    // it was first built at once its picture changes: it is as large as the
    // loading picture itself, centred on the screen.
    e2d::Scale9Sprite* panel = LoadingPopup::getInstance()->getBackground();
    ASSERT_NE(panel, nullptr);
    ASSERT_GT(panel->getOriginalSize().width, 0.0f);
    EXPECT_EQ(panel->getContentSize(), panel->getOriginalSize());
    EXPECT_EQ(panel->getPosition(), e2d::Vec2(240, 400));
}

TEST_F(LoadingPopupTest, DestroyMakesTheNextCallBuildAFreshOne) {
    LoadingPopup* first = LoadingPopup::getInstance();
    screen->addChild(first, 10);
    LoadingPopup::destroyInstance();
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    LoadingPopup* second = LoadingPopup::getInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
}

} // namespace
} // namespace popup_test
