// ZOrder: the drawing order of the screens' layers, by name.
//
// A number here is a promise to the player: the boss under the craft and its
// bullets, the HUD under the battlefield, the veil of slow mode under the
// popups. Screens use these names instead of bare numbers so that a change
// of order is a change of this file, which a test pins.
#pragma once

namespace kt_game_skyrift {

struct ZOrder {
    // In the game's object layer: behind the craft, the shots and the bullets.
    static constexpr int BOSS = -1;
    // Children of the game layer.
    static constexpr int BACKGROUND = 0;
    static constexpr int HUD = 1;
    static constexpr int OBJECTS = 2;
    static constexpr int GAME_TUTORIAL = 10;
    static constexpr int DIM = 99;
    // A popup added to a screen's own layer sits over all of that screen's nodes.
    static constexpr int POPUP = 10;
    // The tutorial overlay of the menus covers everything but the popups.
    static constexpr int SCREEN_TUTORIAL = 100;
    // The layer that holds a screen's popups and the loading panel.
    static constexpr int POPUP_LAYER = 100;
};

} // namespace kt_game_skyrift
