// ScreenLayer: what every screen's layer shares.
//
// A screen shows its dialogs in one place: its popup layer (at
// ZOrder::POPUP_LAYER, for screens that keep their popups apart) or, without
// one, the layer itself at ZOrder::POPUP. The shared loading panel is shown
// and hidden there; hiding it when it is not shown does nothing, so a pause
// or result popup that also blocks the screen is not mistaken for it.
// Message boxes go to the same place. Once the screen turns the device back
// key on, one rule holds for it: the key goes to the popup on top, wherever
// it was added (a popup without a close action ignores it), and only with no
// popup open does it reach the screen's own `onBackKey`. The same keyboard
// moves a focus through the buttons a tap could press (ButtonFocus): the
// arrows, WASD, the d-pad and the left stick step, Enter, Space and the
// gamepad's A press the focused one. A screen that talks to the server
// listens through a ConnectionScope held here.
//
// Depends on the engine's layer and keyboard listener, the popups of ui/ and
// the connection scope.
#pragma once

#include <memory>

#include "engine/event/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace e2d {
class Event;
class EventListenerKeyboard;
} // namespace e2d

namespace kt_game_skyrift {

class BasePopup;
class ButtonFocus;
class ConnectionScope;
class IConnectionListener;
class LoadingPopup;
class MessagePopup;

class ScreenLayer : public e2d::Layer {
public:
    using TouchEventType = e2d::ui::Widget::TouchEventType;

    ~ScreenLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // ---- server replies ------------------------------------------------------
    // The screen hears the server while it is on stage: registered with the
    // connection on enter, removed on exit (and at once, when it is already
    // running).
    void listenToServer(IConnectionListener* listener);
    // Null until listenToServer.
    ConnectionScope* getConnectionScope() const { return connectionScope.get(); }

    // ---- popups ------------------------------------------------------------
    // Creates the popup layer (once) and returns it.
    e2d::Layer* addPopupLayer();
    // Where popups go: the popup layer, or the screen itself without one.
    e2d::Node* popupParent();
    void showPopup(BasePopup* popup);
    // A message box of the given MessageButtonType; null if it cannot be built.
    MessagePopup* showMessage(const char* text, int buttonType);
    // Closes every popup (the loading panel is only hidden); false when none was up.
    bool closePopups();

    // ---- the shared loading panel ----------------------------------------------
    void showLoading();
    void hideLoading();
    bool isLoadingShown() const;

    // ---- keys: the back key and the focus ------------------------------------------
    // Turns the screen's keyboard on or off (the back key and the focus keys).
    void setBackKeyEnabled(bool enabled);
    bool isBackKeyEnabled() const { return keyListener != nullptr; }
    // Arrows and WASD move the focus.
    virtual void onKeyPressed(e2d::EventKeyboard::KeyCode keyCode, e2d::Event* event);
    // The back key goes to the topmost popup, else to onBackKey; Enter and
    // Space press the focused button.
    virtual void onKeyReleased(e2d::EventKeyboard::KeyCode keyCode, e2d::Event* event);
    ButtonFocus& getFocus();
    // +1 for the keys that step forward (down, right, S, D), -1 back (up,
    // left, W, A), 0 for any other key.
    static int focusStep(e2d::EventKeyboard::KeyCode keyCode);
    static bool isPressKey(e2d::EventKeyboard::KeyCode keyCode);

    e2d::Layer* popupLayer = nullptr;
    LoadingPopup* loadingPopup = nullptr;

protected:
    ScreenLayer();

    virtual void onBackKey() {}
    // Called after the loading panel went up, and after it came down.
    virtual void onLoadingShown() {}
    virtual void onLoadingHidden() {}

    // Whether the focus keys act now; the game screen steers with them while
    // no popup is up.
    virtual bool focusKeysActive() const { return true; }

private:
    e2d::EventListenerKeyboard* keyListener = nullptr;
    std::unique_ptr<ButtonFocus> focus;
    std::unique_ptr<ConnectionScope> connectionScope;
};

} // namespace kt_game_skyrift
