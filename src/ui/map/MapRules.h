// MapRules: the galaxy map's decisions, free of nodes so that they can be
// checked case by case: a level's state and picture, the colour of the path
// between two levels, which galaxies are veiled, the two-tap rule with its
// play checks, the page arrows and the spin countdown.
//
// Depends on the profile's record types and AppConst's picture names.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "ui/map/StateButton.h"

namespace kt_game_skyrift {

class MapRules {
public:
    MapRules() = delete;

    static constexpr const char* MESS_BUY_CRAFT_AND_BULLET =
        "You must buy a craft and a bullet!\n\nGo to Shop";
    static constexpr const char* MESS_EQUIP_ITEMS = "You need equip items!\n\nGo to Inventory";
    // `level` from 1; `currentLevel` the highest cleared (-1: galaxy not opened).
    static StateButton levelState(int level, int currentLevel);
    static const char* levelPicture(StateButton state);
    // The line from level k to level k + 1.
    static e2d::Color4B pathColor(int k, int currentLevel);
    // A galaxy beyond the furthest unlocked one is veiled and locked.
    static bool isVeiled(int galaxyId, int unlockedGalaxyId);

    // What a tap on a level button leads to.
    enum class Tap {
        IGNORED,    // locked, or the tutorial says no
        SELECTED,   // first tap: its stars and time show
        START,      // second tap, equipped: the level starts
        NEED_SHOP,  // second tap, nothing owned: off to the shop
        NEED_EQUIP, // second tap, owned but not equipped: off to the inventory
    };
    struct TapContext {
        StateButton state = LOCKED;
        bool alreadySelected = false;
        bool tutorialActive = false;
        int tutorStep = 0;
        bool ownsCraft = false;
        bool ownsBullet = false;
        int craftId = 0;
        int bulletId = 0;
    };
    static Tap levelTap(const TapContext& context);

    struct Arrows {
        bool previous = false;
        bool next = false;
    };
    // `page` from 1.
    static Arrows arrows(int page, int pageCount);
    static int nextPage(int page, int pageCount);
    static int previousPage(int page);

    // The countdown under the wheel button: hh:mm:ss from one hour, else mm:ss.
    static std::string countdownText(int seconds);
};

} // namespace kt_game_skyrift
