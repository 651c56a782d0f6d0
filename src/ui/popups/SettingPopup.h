// SettingPopup: the settings dialog of the title menu.
//
// Switches sound effects and music (saved at once, per profile: the guest
// and each account keep their own), shows who is logged in (avatar, name,
// the platform's small icon) with a logout button, and offers the Facebook
// and Google+ logins, which run the account chain (LoginChain) with their
// message boxes shown over this popup.
//
// Depends on: the popup base, the social logins and avatars, the server
// connection, the profile and LoginChain.
#pragma once

#include <functional>
#include <memory>

#include "online/IConnectionListener.h"
#include "ui/BasePopup.h"

namespace e2d {
class Event;
class Sprite;
} // namespace e2d

namespace kt_game_skyrift {

class LoadingPopup;
class LoginChain;
class MessagePopup;
class ScreenLayer;

class SettingPopup : public BasePopup, public IConnectionListener {
public:
    using CloseCallback = std::function<void()>;

    [[nodiscard]] static SettingPopup* create();
    ~SettingPopup() override;
    bool init() override;

    void setCloseCallback(const CloseCallback& callback) { closeCallback = callback; }
    void updateInfoUI();
    void updateControlUI();
    void checkVolume();

    void fbClicked(e2d::Ref* sender, TouchEventType type);
    void ggClicked(e2d::Ref* sender, TouchEventType type);
    void logoutClicked(e2d::Ref* sender, TouchEventType type);
    // The back key on top of the menu: closes as the back button does.
    bool onBackKey() override;

    void onResponse(const char* event, int error, const char* message, e2d::ValueMap values) override;
    void onFailed(const char* event, long code, const char* message) override;

    e2d::Layer* getInfoArea() const { return infoArea; }
    e2d::ui::Button* getSoundOnBox() const { return soundOnBox; }
    e2d::ui::Button* getSoundOffBox() const { return soundOffBox; }
    e2d::ui::Button* getMusicOnBox() const { return musicOnBox; }
    e2d::ui::Button* getMusicOffBox() const { return musicOffBox; }
    e2d::ui::Button* getBackButton() const { return backButton; }
    // Null when not on show.
    e2d::ui::Button* getFacebookButton() const { return facebookButton; }
    e2d::ui::Button* getGoogleButton() const { return googleButton; }
    e2d::ui::Button* getLogoutButton() const { return logoutButton; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    SettingPopup();
    using BasePopup::init;

private:
    void addBackButton();
    e2d::ui::Button* addBox(const char* picture, const e2d::Vec2& offset, bool* setting, bool value);
    void showLoggedIn(e2d::Sprite* loginBy);
    void showGuest(e2d::Sprite* loginBy);
    void close();
    ScreenLayer* screen() const;
    void showLoading();
    void hideLoading();
    MessagePopup* showMessage(const char* text, int buttonType);

    CloseCallback closeCallback;
    e2d::Layer* infoArea = nullptr;
    e2d::ui::Button* soundOnBox = nullptr;
    e2d::ui::Button* soundOffBox = nullptr;
    e2d::ui::Button* musicOnBox = nullptr;
    e2d::ui::Button* musicOffBox = nullptr;
    LoadingPopup* loadingPopup = nullptr;
    e2d::ui::Button* backButton = nullptr;
    e2d::ui::Button* facebookButton = nullptr;
    e2d::ui::Button* googleButton = nullptr;
    e2d::ui::Button* logoutButton = nullptr;
    std::unique_ptr<LoginChain> loginChain;
};

} // namespace kt_game_skyrift
