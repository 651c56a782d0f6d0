// Applying the store replies to the catalogues and the profile.
#include "online/StoreReplies.h"

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/JsonFields.h"
#include "data/UserInfo.h"
#include "online/ItemType.h"

namespace kt_game_skyrift::StoreReplies {

namespace {

using JsonFields::intField;
using JsonFields::member;

// Takes parsed replies apart and writes them into the catalogues or the player's profile. Buy,
// equip and upgrade read the nested item object and branch on its itemType; a type that is neither
// craft nor bullet changes no craft or bullet entry. Buy and upgrade finish with the shared gold
// step, whose save passes true after the earlier saves passed false, so a new save belongs before
// it.
void copyGold(const Json::Value& item, UserInfo& user) {
    user.gold = intField(item, "gold", 0);
    user.saveGold(true);
}

} // namespace

void applyShop(const Json::Value& data) {
    CraftData::parseData(member(data, "crafts"));
    BulletData::parseData(member(data, "bullets"));
}

void applyBuy(const Json::Value& data, UserInfo& user) {
    const Json::Value& item = member(data, "item");
    const int type = intField(item, "itemType", 0);
    const int id = intField(item, "itemId", 0);
    if (type == ITEM_TYPE_CRAFT) {
        user.ownedCrafts.push_back(id);
        // emplace sets level 1 only where the id has no entry yet: an id already at level 3 stays
        // at 3.
        user.craftLevels.emplace(id, 1);
        user.saveCraftLevel(false);
        user.saveOwnedCrafts(false);
    } else if (type == ITEM_TYPE_BULLET) {
        user.ownedBullets.push_back(id);
        user.bulletLevels.emplace(id, 1);
        user.saveBulletLevel(false);
        user.saveOwnedBullets(false);
    }
    copyGold(item, user);
}

void applyEquip(const Json::Value& data, UserInfo& user) {
    const Json::Value& item = member(data, "item");
    const int type = intField(item, "itemType", 0);
    const int id = intField(item, "itemId", 0);
    if (type == ITEM_TYPE_CRAFT) {
        user.craftId = id;
        user.saveCraftSelected(true);
    } else if (type == ITEM_TYPE_BULLET) {
        user.bulletId = id;
        user.saveBulletSelected(true);
    }
}

void applyUpgrade(const Json::Value& data, UserInfo& user) {
    const Json::Value& item = member(data, "item");
    const int type = intField(item, "itemType", 0);
    const int id = intField(item, "itemId", 0);
    const int level = intField(item, "level", 1);
    if (type == ITEM_TYPE_CRAFT) {
        // Assignment, unlike the emplace in applyBuy, replaces a stored level: a reply with level
        // 4 gives 4, whatever was there.
        user.craftLevels[id] = level;
        user.saveCraftLevel(false);
    } else if (type == ITEM_TYPE_BULLET) {
        user.bulletLevels[id] = level;
        user.saveBulletLevel(false);
    }
    copyGold(item, user);
}

} // namespace kt_game_skyrift::StoreReplies
