// A desktop player taps Facebook or Google+ in the menu and is really logged
// in: the desktop half asks the local game server's identity service for a
// token, the server's login turns it into a session, the account chain runs,
// and the menu shows the player's avatar downloaded from the server.
#include "OnlineScenario.h"
#include "online/Avatar.h"
#include "ui/menu/MenuLayer.h"
#include "ui/menu/MenuScene.h"

namespace scenario {
namespace {

class DesktopSocialLogin : public OnlineScenario {
protected:
    DesktopSocialLogin() : OnlineScenario("ada") {}

    MenuLayer* openMenu() {
        SceneManager::getInstance()->showMenuScene();
        app->director().applyPendingScene();
        app->advance(1);
        auto* menu = dynamic_cast<MenuScene*>(app->runningScene());
        return menu ? menu->menuLayer : nullptr;
    }
    static Avatar* avatarIn(const e2d::Node& node) {
        for (e2d::Node* child : node.getChildren()) {
            if (auto* avatar = dynamic_cast<Avatar*>(child)) return avatar;
            if (Avatar* inner = avatarIn(*child)) return inner;
        }
        return nullptr;
    }

    void logInThrough(const char* platform, e2d::ui::Button* (MenuLayer::*button)() const) {
        MenuLayer* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE((menu->*button)(), nullptr) << "a guest sees the login buttons";
        app->tap(e2d::test::HeadlessApp::centerOf(*(menu->*button)()));
        UserInfo& user = *UserInfo::getInstance();
        ASSERT_TRUE(waitFor([&] { return user.loggedIn && !user.session.empty(); }));
        EXPECT_EQ(user.userType, platform);
        EXPECT_EQ(user.displayName, "ada");
        EXPECT_FALSE(user.accessToken.empty());
        const std::string avatarUrl = server.identityUrl() + "avatar/" + platform + "/ada.png";
        EXPECT_EQ(user.avatar, avatarUrl);

        // The chain goes on to the user data and the shop; the menu then shows
        // the player, whose picture comes from the server's avatar address.
        ASSERT_TRUE(waitFor([&] { return avatarIn(*menu->getLoginArea()) != nullptr; }));
        Avatar* avatar = avatarIn(*menu->getLoginArea());
        ASSERT_TRUE(waitFor([&] { return avatar->getPicture() != nullptr; }));
        EXPECT_NE(AvatarCache::getAvatar(avatarUrl), nullptr) << "the download was a picture and is cached";
        for (const std::string& line : capturedLog()) {
            EXPECT_EQ(line.find(user.accessToken), std::string::npos) << line;
            EXPECT_EQ(line.find(user.session), std::string::npos) << line;
        }
    }
};

TEST_F(DesktopSocialLogin, FacebookInTheMenuEndsWithASession) {
    logInThrough("facebook", &MenuLayer::getFacebookButton);
}

TEST_F(DesktopSocialLogin, GooglePlusInTheMenuEndsWithASession) {
    logInThrough("google", &MenuLayer::getGoogleButton);
}

} // namespace
} // namespace scenario
