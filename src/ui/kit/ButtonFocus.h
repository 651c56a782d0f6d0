// ButtonFocus: the button that Enter, Space or a gamepad's A presses.
//
// On a screen played without a mouse, one button at a time has the focus,
// framed in yellow. The buttons that can take it are those the player could
// tap now: visible, enabled, on screen and not clipped away, in the popup on
// top when one is open, else on the screen and allowed by its overlays
// (FocusScope). They are taken in reading order
// (rows from the top, left to right in a row); the arrows, WASD, the d-pad
// and the left stick step through them, and a press taps the focused
// button's centre through the dispatcher, exactly as a finger would, so
// every rule a tap meets (a popup swallowing touches, a refused tutorial
// step) holds for it too. Focus appears only once a key moves it or presses.
//
// Depends on the engine's node tree, widgets, draw node and touch events,
// TopmostPopup and FocusScope.
#pragma once

#include <vector>

namespace e2d {
class DrawNode;
class Node;
namespace ui {
class Button;
}
} // namespace e2d

namespace kt_game_skyrift {

class ButtonFocus {
public:
    // The frame is drawn in `screen`'s coordinates at this z-order, over its popups.
    static constexpr int MARKER_Z = 1000;

    explicit ButtonFocus(e2d::Node& screen);
    ~ButtonFocus();
    ButtonFocus(const ButtonFocus&) = delete;
    ButtonFocus& operator=(const ButtonFocus&) = delete;

    // The buttons a tap could press now, in reading order.
    [[nodiscard]] static std::vector<e2d::ui::Button*> pressable(const e2d::Node& screen);

    // One step forward (+1) or back (-1), wrapping; with no focus yet the
    // first (or, backwards, the last) button takes it.
    void move(int step);
    // Taps the focused button; with no focus yet the first button takes it
    // and is tapped. False when nothing can be pressed.
    bool press();
    // The focused button if it can still be pressed, else null (the focus
    // then goes to the first button at the next move or press).
    e2d::ui::Button* focused();
    // Follows the focused button (it may move or go) with the frame.
    void refresh();

private:
    void focus(e2d::ui::Button* button);
    void drawMarker();

    e2d::Node& screen_;
    // Retained, so that a button removed with its popup is never a dangling pointer.
    e2d::ui::Button* focused_ = nullptr;
    e2d::DrawNode* marker_ = nullptr;
};

} // namespace kt_game_skyrift
