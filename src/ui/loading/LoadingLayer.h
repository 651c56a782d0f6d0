// LoadingLayer: the first screen. It loads the sprite sheets, the
// catalogues and the profile at once, then fills its bar at a fixed pace
// (one percent per 0.02 s). At 50 % it checks the login: a guest runs on to
// 100 %; a player who was logged in waits at 80 % for the user data and the
// shop list from the server. At 100 % the title menu replaces it. When the
// user data cannot be had, a ReconnectPopup offers to try again or to go on
// as a guest (which logs the profile out).
//
// Depends on: the screen kit, ResourceLoader, the profile, the server
// connection, ReconnectPopup and the scene manager.
#pragma once

#include <cstdint>
#include <string>

#include "online/IConnectionListener.h"
#include "ui/kit/ScreenLayer.h"

namespace e2d {
class EventListenerCustom;
class Label;
namespace ui {
class LoadingBar;
}
} // namespace e2d

namespace kt_game_skyrift {

class LoadingLayer : public ScreenLayer, public IConnectionListener {
public:
    static constexpr const char* UPDATE_KEY = "LoadingLayer::updateProgressBar";
    static constexpr float STEP_SECONDS = 0.02f;
    // Frame times summed in floats land a hair short of a whole step.
    static constexpr float STEP_TOLERANCE = 1e-4f;
    static constexpr int LOGIN_CHECK_PERCENT = 50;
    static constexpr int SERVER_WAIT_PERCENT = 80;
    static constexpr int RECONNECT_POPUP_Z = 10;
    static constexpr const char* STATUS_LOADING = "Loading resource";
    static constexpr const char* STATUS_CONNECTING = "Connecting to game";
    static constexpr const char* STATUS_OPENING = "Oppening game";

    [[nodiscard]] static LoadingLayer* create();
    ~LoadingLayer() override;
    bool init() override;

    void loadResource();
    void loadTo(int targetPercent);
    // One frame of the bar: the steps of one percent that fell due.
    void updateProgressBar(float elapsed);
    void stepProgressBar();
    void checkLogin();
    void complete(float elapsed);

    void onResponse(const char* event, int error, const char* message, e2d::ValueMap values) override;
    void onFailed(const char* event, long code, const char* message) override;

    int getProgress() const { return progress; }
    int getTarget() const { return target; }
    e2d::ui::LoadingBar* getProgressBar() const { return progressBar; }
    std::string getStatus() const;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    LoadingLayer() = default;

private:
    void addPictures();
    void listenForPopupAnswers();
    void setStatus(const char* text);
    void stopBar();
    void showReconnectPopup();

    int32_t target = 0;
    e2d::ui::LoadingBar* progressBar = nullptr;
    e2d::Label* statusLabel = nullptr;
    int32_t progress = 0;
    float barBackHeight = 0;
    bool running = false;
    float carriedSeconds = 0;
    e2d::EventListenerCustom* reconnectListener = nullptr;
    e2d::EventListenerCustom* guestListener = nullptr;
};

} // namespace kt_game_skyrift
