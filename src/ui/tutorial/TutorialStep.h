// TutorialStep: the tutorial's steps, in the order a new player takes them.
// AppConst::tutorStep holds the step showing, AppConst::tutorNextStep the one
// a screen opened next takes up; every screen of the tutorial names its steps
// from here.
#pragma once

namespace kt_game_skyrift::TutorialStep {

inline constexpr int MAP_MENU = 1;
inline constexpr int MAP_SHOP = 2;
inline constexpr int BUY_CRAFT = 3;
inline constexpr int SHOP_BULLET_TAB = 4;
inline constexpr int BUY_BULLET = 5;
inline constexpr int SHOP_BACK = 6;
inline constexpr int MAP_INVENTORY = 7;
inline constexpr int EQUIP_CRAFT = 8;
inline constexpr int INVENTORY_BULLET_TAB = 9;
inline constexpr int EQUIP_BULLET = 10;
inline constexpr int INVENTORY_BACK = 11;
inline constexpr int CLICK_LEVEL_1 = 12;
inline constexpr int CLICK_LEVEL_2 = 13;
// The game's guide texts and start button.
inline constexpr int GAME_GUIDE = 14;

} // namespace kt_game_skyrift::TutorialStep
