// GuestEconomy: the device's rules for the guest's purchases, equipment and upgrades.
#include "data/GuestEconomy.h"

#include <algorithm>
#include <map>

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"

namespace kt_game_skyrift {

namespace {

bool owns(const std::vector<int>& owned, int id) {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// What a craft and a bullet type share for these rules, read from the one or
// the other catalogue and profile fields.
struct ItemKind {
    const char* name;
    // References into the UserInfo, so writing through even a const ItemKind changes the profile.
    // An ItemKind must not outlive its user.
    std::vector<int>& owned;
    std::map<int, int>& levels;
    int& equipped;
    // The bool asks for a flush: false only writes to the store, true also flushes what was
    // written before.
    void (UserInfo::*saveLevels)(bool);
    void (UserInfo::*saveOwned)(bool);
    void (UserInfo::*saveEquipped)(bool);
    int (UserInfo::*levelOf)(int);
    void (UserInfo::*raiseLevel)(int);
};

// The values must follow the field order of ItemKind. The three save functions share one type, so
// swapping two of them would still compile and save the wrong field.
ItemKind craftKind(UserInfo& user) {
    return {"craft",
            user.ownedCrafts,
            user.craftLevels,
            user.craftId,
            &UserInfo::saveCraftLevel,
            &UserInfo::saveOwnedCrafts,
            &UserInfo::saveCraftSelected,
            &UserInfo::levelOfCraft,
            &UserInfo::upgradeLevelOfCraft};
}

// Same order as craftKind; a field added to ItemKind needs its value in both.
ItemKind bulletKind(UserInfo& user) {
    return {"bullet",
            user.ownedBullets,
            user.bulletLevels,
            user.bulletId,
            &UserInfo::saveBulletLevel,
            &UserInfo::saveOwnedBullets,
            &UserInfo::saveBulletSelected,
            &UserInfo::levelOfBullet,
            &UserInfo::upgradeLevelOfBullet};
}

// What one operation may change, kept to be put back when its flush fails.
struct Before {
    // Copies, unlike the references in ItemKind, so they keep the old state while the profile
    // changes. They must be taken before the first change.
    int gold;
    std::vector<int> owned;
    std::map<int, int> levels;
    int equipped;
};

Before before(const UserInfo& user, const ItemKind& kind) {
    return {user.gold, kind.owned, kind.levels, kind.equipped};
}

// Leaves the operation as it is when its flush went through; else puts the
// fields back and writes them back into the store (unflushed), so a later
// flush cannot save half of what failed.
GuestEconomy::Result settle(UserInfo& user, const ItemKind& kind, Before& was) {
    // Asks about the latest flush, so the operation must have flushed just before, with no other
    // flush in between.
    if (user.lastFlushSucceeded()) return GuestEconomy::Result::DONE;
    e2d::logTagged("data", "GuestEconomy: the %s change could not be saved; undone", kind.name);
    user.gold = was.gold;
    // Moving empties was, so one Before serves a single settle.
    kind.owned = std::move(was.owned);
    kind.levels = std::move(was.levels);
    kind.equipped = was.equipped;
    // All four fields are written back although no operation changes them all; that way one undo
    // fits buying, equipping and upgrading.
    user.saveGold(false);
    (user.*kind.saveLevels)(false);
    (user.*kind.saveOwned)(false);
    (user.*kind.saveEquipped)(false);
    return GuestEconomy::Result::SAVE_FAILED;
}

GuestEconomy::Result buy(UserInfo& user, const ItemKind& kind, int id, bool known, int price) {
    // Comes before the catalogue test, so an owned item that the catalogue no longer lists is
    // still reported as owned.
    if (owns(kind.owned, id)) {
        return GuestEconomy::Result::ALREADY_OWNED;
    }
    // Must come before the gold test: an unknown id yields an empty record with price 0, which any
    // player with no debt could pay.
    if (!known) {
        e2d::logTagged("data", "GuestEconomy: no %s %d in the catalogue; nothing bought", kind.name, id);
        return GuestEconomy::Result::UNKNOWN_ITEM;
    }
    // Gold equal to the price is enough: 500 gold buys an item for 500 and leaves 0.
    if (user.gold < price) {
        return GuestEconomy::Result::NOT_ENOUGH_GOLD;
    }
    Before was = before(user, kind);
    kind.owned.push_back(id);
    // emplace leaves a level already stored for this id alone; only an id without one starts at
    // level 1.
    kind.levels.emplace(id, 1);
    user.gold -= price;
    // Gold, level and list together, flushed once: the purchase is whole or absent.
    user.saveGold(false);
    (user.*kind.saveLevels)(false);
    (user.*kind.saveOwned)(true);
    return settle(user, kind, was);
}

GuestEconomy::Result equip(UserInfo& user, const ItemKind& kind, int id) {
    // Owning the item is the only condition; the catalogue is not consulted.
    if (!owns(kind.owned, id)) {
        return GuestEconomy::Result::NOT_OWNED;
    }
    if (kind.equipped == id) {
        return GuestEconomy::Result::ALREADY_EQUIPPED;
    }
    Before was = before(user, kind);
    kind.equipped = id;
    (user.*kind.saveEquipped)(true);
    return settle(user, kind, was);
}

GuestEconomy::Result upgrade(UserInfo& user, const ItemKind& kind, int id, const std::vector<int>& upgPrice) {
    if (!owns(kind.owned, id)) {
        return GuestEconomy::Result::NOT_OWNED;
    }
    // The optional keeps a step that costs 0 apart from one that does not exist.
    const std::optional<int> price = GuestEconomy::upgradePrice(upgPrice, (user.*kind.levelOf)(id));
    if (!price) {
        // An owned item missing from the catalogue ends here as well, since its empty record has
        // no prices.
        return GuestEconomy::Result::AT_TOP_LEVEL;
    }
    if (user.gold < *price) {
        return GuestEconomy::Result::NOT_ENOUGH_GOLD;
    }
    Before was = before(user, kind);
    user.gold -= *price;
    // Must precede raising the level, whose flush carries both. The other way round, the raised
    // level would be flushed without the payment.
    user.saveGold(false);
    (user.*kind.raiseLevel)(id); // saves the levels with a flush
    return settle(user, kind, was);
}

} // namespace

GuestEconomy::Result GuestEconomy::buyCraft(UserInfo& user, int craftId) {
    const CraftInfo craft = CraftData::getCraftInfo(craftId);
    // The id of the returned copy tells whether the craft is known, as an unknown one comes back
    // with id 0.
    return buy(user, craftKind(user), craftId, craft.id != 0, craft.price);
}

GuestEconomy::Result GuestEconomy::buyBullet(UserInfo& user, int bulletId) {
    const BulletInfo bullet = BulletData::getBulletInfo(bulletId);
    return buy(user, bulletKind(user), bulletId, bullet.id != 0, bullet.price);
}

GuestEconomy::Result GuestEconomy::equipCraft(UserInfo& user, int craftId) {
    return equip(user, craftKind(user), craftId);
}

GuestEconomy::Result GuestEconomy::equipBullet(UserInfo& user, int bulletId) {
    return equip(user, bulletKind(user), bulletId);
}

GuestEconomy::Result GuestEconomy::upgradeCraft(UserInfo& user, int craftId) {
    // The list belongs to a temporary record, which lives until the call returns; upgrade must not
    // keep a reference to it.
    return upgrade(user, craftKind(user), craftId, CraftData::getCraftInfo(craftId).upgPrice);
}

GuestEconomy::Result GuestEconomy::upgradeBullet(UserInfo& user, int bulletId) {
    return upgrade(user, bulletKind(user), bulletId, BulletData::getBulletInfo(bulletId).upgPrice);
}

std::optional<int> GuestEconomy::upgradePrice(const std::vector<int>& upgPrice, int level) {
    // With prices {100, 250}, level 1 costs 100, level 2 costs 250 and level 3 has no step.
    // Testing for less than 1 first keeps a negative level from turning into a huge size_t.
    if (level < 1 || static_cast<size_t>(level) > upgPrice.size()) {
        return std::nullopt;
    }
    return upgPrice[static_cast<size_t>(level - 1)];
}

const char* GuestEconomy::describe(Result result) {
    // There is no default case, so a compiler that checks enum switches can point out a Result
    // added without a text.
    switch (result) {
    case Result::DONE:
        return "done";
    case Result::ALREADY_OWNED:
        return "already owned";
    case Result::ALREADY_EQUIPPED:
        return "already equipped";
    case Result::NOT_OWNED:
        return "not owned";
    case Result::UNKNOWN_ITEM:
        return "unknown item";
    case Result::NOT_ENOUGH_GOLD:
        return "not enough gold";
    case Result::AT_TOP_LEVEL:
        return "at top level";
    case Result::SAVE_FAILED:
        return "not saved";
    }
    // Reached only by a value that is none of the named results.
    return "?";
}

} // namespace kt_game_skyrift
