// ReconnectPopup: "Connect failed!" over the waiting loading bar, with a
// reconnect button and a play-as-guest button. Each answers once: the first
// tap disables its button and removes the popup, then dispatches
// "event_reconnect" or "event_play_as_guest" for the loading layer.
//
// Depends on the popup base and the engine's event dispatcher.
#pragma once

#include "ui/BasePopup.h"

namespace kt_game_skyrift {

class ReconnectPopup : public BasePopup {
public:
    static constexpr const char* MESSAGE = "Connect failed!\nCheck your internet connection";

    [[nodiscard]] static ReconnectPopup* create();
    bool init() override;

    void btnReconnectClicked(e2d::Ref* sender, TouchEventType type);
    void btnGuestClicked(e2d::Ref* sender, TouchEventType type);

    e2d::ui::Button* getReconnectButton() const { return reconnectButton; }
    e2d::ui::Button* getGuestButton() const { return guestButton; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    ReconnectPopup() = default;
    using BasePopup::init;

private:
    void answer(e2d::ui::Button* button, const char* eventName);

    e2d::ui::Button* reconnectButton = nullptr;
    e2d::ui::Button* guestButton = nullptr;
};

} // namespace kt_game_skyrift
