// FocusScope: a layer that keeps the focus frame to some of the buttons beneath it.
//
// An overlay that lets only some taps through (a tutorial's veil with its
// hole) says so here, so that keys and a gamepad cannot frame a button that a
// tap would not reach. ButtonFocus asks the scopes among a screen's own
// children; a popup on top keeps the focus to itself as before.
//
// Depends on nothing but the engine's button, by name.
#pragma once

namespace e2d::ui {
class Button;
}

namespace kt_game_skyrift {

class FocusScope {
public:
    virtual ~FocusScope() = default;
    // Whether `button` may take the focus while this scope is shown.
    [[nodiscard]] virtual bool allowsFocus(const e2d::ui::Button& button) const = 0;

protected:
    FocusScope() = default;
    FocusScope(const FocusScope&) = default;
    FocusScope& operator=(const FocusScope&) = default;
};

} // namespace kt_game_skyrift
