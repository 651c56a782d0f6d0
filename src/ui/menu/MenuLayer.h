// MenuLayer: the title screen between loading and the map.
//
// Start (to the map), the leaderboard (not available yet), settings, and the
// login area: a guest sees the two captions with the Facebook and Google+
// buttons, a logged-in player his avatar and name. After a social login the
// menu drives the account chain (server login, user data, shop list, then
// the question whether to upload the guest's progress) with one message box
// per failing step. The back key asks before quitting.
//
// Depends on: the screen kit, the settings popup, the social logins and
// avatars, the server connection and the profile.
#pragma once

#include <memory>

#include "online/IConnectionListener.h"
#include "ui/kit/ScreenLayer.h"

namespace e2d::ui {
class Button;
}

namespace kt_game_skyrift {

class LoginChain;
class SettingPopup;

class MenuLayer : public ScreenLayer, public IConnectionListener {
public:
    [[nodiscard]] static MenuLayer* create();
    bool init() override;

    // Rebuilds the login area for the current login state.
    void updateGUI();

    void startClicked(e2d::Ref* sender, TouchEventType type);
    void leaderboardClicked(e2d::Ref* sender, TouchEventType type);
    void settingClicked(e2d::Ref* sender, TouchEventType type);
    void fbClicked(e2d::Ref* sender, TouchEventType type);
    void ggClicked(e2d::Ref* sender, TouchEventType type);

    void onResponse(const char* event, int error, const char* message, e2d::ValueMap values) override;
    void onFailed(const char* event, long code, const char* message) override;

    e2d::Layer* getLoginArea() const { return loginArea; }
    e2d::ui::Button* getStartButton() const { return startButton; }
    e2d::ui::Button* getLeaderboardButton() const { return leaderboardButton; }
    e2d::ui::Button* getSettingButton() const { return settingButton; }
    // Null for a logged-in player.
    e2d::ui::Button* getFacebookButton() const { return facebookButton; }
    e2d::ui::Button* getGoogleButton() const { return googleButton; }
    // Null while the settings popup is closed.
    SettingPopup* getSettingPopup() const { return settingPopup; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    MenuLayer();
    ~MenuLayer() override;
    void onBackKey() override;

private:
    void addBackground();
    void addButtons();
    void layOutLoggedIn();
    void layOutGuest();
    void placeStartAndLeaderboard(const e2d::Vec2& start);
    void quit();

    e2d::Layer* loginArea = nullptr;
    e2d::ui::Button* startButton = nullptr;
    e2d::ui::Button* leaderboardButton = nullptr;
    e2d::ui::Button* settingButton = nullptr;
    e2d::ui::Button* facebookButton = nullptr;
    e2d::ui::Button* googleButton = nullptr;
    SettingPopup* settingPopup = nullptr;
    std::unique_ptr<LoginChain> loginChain;
};

} // namespace kt_game_skyrift
