// TopmostPopup: the popup the player sees on top of a screen.
//
// Popups go onto a screen's layer, into its popup layer, or into another
// popup (a message box over the settings): the one on top is the last
// visible popup in drawing order anywhere under the screen.
//
// Depends on the engine's node tree and BasePopup.
#pragma once

namespace e2d {
class Node;
}

namespace kt_game_skyrift {

class BasePopup;

// Null when no popup is shown under `root`.
[[nodiscard]] BasePopup* topmostPopup(const e2d::Node& root);

} // namespace kt_game_skyrift
