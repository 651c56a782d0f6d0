// GuestEconomy: buying, equipping and upgrading completed on the device.
//
// A guest's shop, inventory and upgrade panel (and the campaign tool that
// plays through the game without screens) change the profile only through
// these functions, so the rules live in one place: an item is bought once,
// with gold the profile has, at its catalogue price, and starts at level 1;
// an owned item is equipped; an owned item below its top level is raised one
// level for the catalogue's price of that step. Every change is saved with
// one flush before the function returns, gold and items together, so a crash
// at any moment leaves the purchase whole or absent; a flush that fails undoes
// the change and says so.
//
// A logged-in player's operations go to the server instead, which applies
// its own rules; these functions are not used for them.
//
// Depends on the profile and the two item catalogues.
#pragma once

#include <optional>
#include <vector>

namespace kt_game_skyrift {

class UserInfo;

class GuestEconomy {
public:
    enum class Result {
        DONE,
        ALREADY_OWNED,    // buying: nothing changes
        ALREADY_EQUIPPED, // equipping: nothing changes
        NOT_OWNED,        // equipping or upgrading an item the player does not have
        UNKNOWN_ITEM,     // no catalogue record for the id
        NOT_ENOUGH_GOLD,
        AT_TOP_LEVEL,
        // The store could not be written: the change is undone in memory too,
        // so the profile stays what the next start will read.
        SAVE_FAILED,
    };

    GuestEconomy() = delete;

    static Result buyCraft(UserInfo& user, int craftId);
    static Result buyBullet(UserInfo& user, int bulletId);
    static Result equipCraft(UserInfo& user, int craftId);
    static Result equipBullet(UserInfo& user, int bulletId);
    static Result upgradeCraft(UserInfo& user, int craftId);
    static Result upgradeBullet(UserInfo& user, int bulletId);

    // The price of the step from `level` to level + 1: entry level - 1 of the
    // item's list, or none at the top level (and for a level below 1).
    static std::optional<int> upgradePrice(const std::vector<int>& upgPrice, int level);

    static const char* describe(Result result);
};

} // namespace kt_game_skyrift
