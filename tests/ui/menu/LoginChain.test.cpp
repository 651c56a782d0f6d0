// Starting a social login from the menu's and the settings popup's buttons:
// only the touch that ends on a button asks the platform, the loading panel
// goes up on the menu, and a refused login comes back to the menu as the
// "Login failed !" box with the panel taken down.
#include "ui/menu/LoginChain.h"

#include "../ScreenTestbed.h"
#include "online/AppConnection.h"
#include "online/BridgeTestSupport.h"
#include "ui/menu/MenuLayer.h"
#include "ui/menu/MenuScene.h"
#include "ui/popups/SettingPopup.h"

namespace screen_test {
namespace {

using TouchEventType = e2d::ui::Widget::TouchEventType;

class LoginChainTest : public ScreenTestbed {
protected:
    void TearDown() override {
        AppConnection::destroyInstance();
        ScreenTestbed::TearDown();
    }
    MenuLayer& openMenu() {
        MenuScene* scene = show(MenuScene::create());
        return *scene->menuLayer;
    }
};

// Where the buttons are: the menu itself, or its settings popup.
enum class Place { MENU, SETTINGS };

struct StartCase {
    const char* what;
    Place place;
    bool facebook;
    const char* platformMessage;
    const char* answerSelector;
    e2d::Value refusal;
};

TEST_F(LoginChainTest, OnlyTheEndingTouchStartsTheLoginAndARefusalComesBackToTheMenu) {
    const e2d::Value facebookRefusal(e2d::ValueMap{{"success", e2d::Value(false)}});
    const e2d::Value googleRefusal(e2d::ValueMap{{"errorCode", e2d::Value(8)}});
    const StartCase cases[] = {
        {"menu, Facebook", Place::MENU, true, "FB_login", "onCallbackLogin", facebookRefusal},
        {"menu, Google+", Place::MENU, false, "doAuthenticateGplus", "onOAuthComplete", googleRefusal},
        {"settings, Facebook", Place::SETTINGS, true, "FB_login", "onCallbackLogin", facebookRefusal},
        {"settings, Google+", Place::SETTINGS, false, "doAuthenticateGplus", "onOAuthComplete",
         googleRefusal},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        MenuLayer& menu = openMenu();
        SettingPopup* settings = nullptr;
        if (c.place == Place::SETTINGS) {
            tapNode(*menu.getSettingButton());
            settings = menu.getSettingPopup();
            ASSERT_NE(settings, nullptr);
        }
        e2d::ui::Button* button = nullptr;
        if (settings)
            button = c.facebook ? settings->getFacebookButton() : settings->getGoogleButton();
        else
            button = c.facebook ? menu.getFacebookButton() : menu.getGoogleButton();
        ASSERT_NE(button, nullptr) << "a guest is offered both logins";

        bridge_test::MessageTap tap;
        for (TouchEventType phase :
             {TouchEventType::BEGAN, TouchEventType::MOVED, TouchEventType::CANCELED}) {
            if (settings)
                c.facebook ? settings->fbClicked(button, phase) : settings->ggClicked(button, phase);
            else
                c.facebook ? menu.fbClicked(button, phase) : menu.ggClicked(button, phase);
        }
        EXPECT_TRUE(tap.sent.empty()) << "a press, a drag or a cancel asks no platform";
        EXPECT_FALSE(menu.isLoadingShown());

        tapNode(*button);
        ASSERT_EQ(tap.sent.size(), 1u);
        EXPECT_EQ(tap.last().name, c.platformMessage);
        EXPECT_TRUE(menu.isLoadingShown());

        bridge_test::answerFromOtherSide(c.answerSelector, c.refusal);
        app->advance(2);
        EXPECT_TRUE(showsMessage(menu, AppConst::MESS_LOGIN_FAILED));
        EXPECT_FALSE(menu.isLoadingShown());
        EXPECT_FALSE(user().loggedIn);
    }
}

} // namespace
} // namespace screen_test
