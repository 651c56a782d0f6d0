// GameLayer: the screen on which a level is played.
//
// Builds the level (background, object layer, HUD, craft, boss and pattern),
// flies the boss in, runs the scheduled step that drives the play controller,
// turns finger drags into craft movement, enters slow mode when the finger is
// lifted, handles the pause button and the device back key, shows the
// loading and result popups, plays the boss music and reacts to the custom
// events the pause and result popups send.
//
// Slow mode is the answer to a lifted finger: the game steps only every half
// second, the screen dims, a blinking "Slow mode" label and the pause button
// appear, and touching the screen again resumes full speed. The HUD clock has
// its own schedule and keeps counting. On the desktop the keys and a gamepad
// steer too (KeySteering says what a lifted finger is for them).
#pragma once

#include <vector>

#include "data/LevelInfo.h"
#include "game/KeySteering.h"
#include "game/ResultInfo.h"
#include "ui/kit/ScreenLayer.h"

class BulletMLParser;

namespace e2d {
class Event;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Touch;
namespace ui {
class Button;
}
} // namespace e2d

namespace kt_game_skyrift {

class HUDLayer;
class TutorialLayer;

// The popup layer, the shared loading panel, showPopup and the back key come
// from ScreenLayer.
class GameLayer : public ScreenLayer {
public:
    static constexpr const char* UPDATE_KEY = "game_step";
    static constexpr const char* KEY_STEERING_KEY = "game_key_steering";

    [[nodiscard]] static GameLayer* create(LevelInfo& level);
    ~GameLayer() override;
    bool init(LevelInfo& level);

    void initGame();
    void createCraft();
    void intro();
    void startGame();
    // (Re)schedules the step at `interval`, replacing any earlier schedule.
    void startUpdate(float interval);
    void stopUpdate();
    void enterSlowMode();
    void exitSlowMode();
    void playBGM(bool on);
    // Slides the result popup in from the left after `delay` seconds.
    void showResult(ResultInfo& result, float delay);
    // Unhooks the layer from the engine and the controller before a scene change.
    void destroy();
    void pauseClicked(e2d::Ref* sender, TouchEventType type);

    bool _onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    void _onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    void _onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    void _onTouchCancelled(e2d::Touch* touch, e2d::Event* event);
    void _update(float dt);
    // One frame of steering by keys or the stick.
    void steerWithKeys(float dt);
    void onKeyPressed(e2d::EventKeyboard::KeyCode keyCode, e2d::Event* event) override;
    void onKeyReleased(e2d::EventKeyboard::KeyCode keyCode, e2d::Event* event) override;

    LevelInfo levelInfo;
    float updateInterval = 0;
    float normalInterval = 1.0f / 240.0f;
    float slowInterval = 0.5f;
    e2d::Layer* objectLayer = nullptr;
    HUDLayer* hud = nullptr;
    e2d::LayerColor* dimLayer = nullptr;
    e2d::Label* slowLabel = nullptr;
    TutorialLayer* tutorial = nullptr;
    BulletMLParser* parser = nullptr;
    e2d::Vec2 lastTouch;
    e2d::Vec2 touchPoint;
    float lastTouchTime = 0;
    float playTime = 0;
    bool touching = false;
    bool inputBlocked = false;
    bool bgmStarted = false;
    // The finger that steers: the one that came down last.
    int touchId = -1;
    e2d::EventListenerTouchOneByOne* touchListener = nullptr;
    e2d::ui::Button* pauseButton = nullptr;
    KeySteering keySteering;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    GameLayer() = default;
    using ScreenLayer::init;

    void onBackKey() override;
    // Touches and keys wait while the loading panel is up.
    void onLoadingShown() override { inputBlocked = true; }
    void onLoadingHidden() override { inputBlocked = false; }
    // The arrows steer while the level runs; over a popup or the tutorial's
    // guide they move the focus through its buttons.
    bool focusKeysActive() const override { return inputBlocked || tutorialActive(); }

private:
    void addBackground();
    void addLayers();
    void addSlowModeLayer();
    void addListener();
    void addCustomListener(const char* eventName, void (GameLayer::*handler)());
    void openPausePopup();
    void liftKeysOrPause();
    bool tutorialActive() const;
    void onTutorialOver();
    void onPauseEvent();
    void onResumeEvent();
    void onExitEvent();
    void onReplayEvent();
    void onNextEvent();
    e2d::Vec2 clampToScreen(const e2d::Vec2& position, const e2d::Size& size) const;

    std::vector<e2d::EventListenerCustom*> customListeners;
};

} // namespace kt_game_skyrift
