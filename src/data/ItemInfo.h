// The wheel of fortune: the prize table (ItemInfo::list) and the wheel state
// (ItemInfo::getInstance()) that the server's wheel replies fill.
#pragma once

#include <map>

namespace kt_game_skyrift {

struct ItemInfo {
    int id = 0;
    int itemId = 0;
    int type = 0;
    int num = 0;
    // Only meaningful on the wheel state: last and next free spin, server time.
    int lastTime = 0;
    int nextTime = 0;
    int serverTime = 0;

    // Prizes by gift id.
    static std::map<int, ItemInfo> list;

    // The wheel state: id is the prize the last spin won.
    static ItemInfo* getInstance();
    // Copies the prize into result; an unknown id leaves result untouched and returns false.
    static bool getItemInfo(int id, ItemInfo& result);
    // Adds a prize unless its id is 0 or already known.
    static void addItem(const ItemInfo& item);
};

} // namespace kt_game_skyrift
