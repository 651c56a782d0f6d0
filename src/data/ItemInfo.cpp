// The wheel's prize table and state.
#include "data/ItemInfo.h"

namespace kt_game_skyrift {

std::map<int, ItemInfo> ItemInfo::list;

// Created on the first call and kept until the program ends; callers share this one changeable
// state.
ItemInfo* ItemInfo::getInstance() {
    static ItemInfo state;
    return &state;
}

bool ItemInfo::getItemInfo(int id, ItemInfo& result) {
    auto it = list.find(id);
    if (it == list.end()) return false;
    // A copy, so later changes to result leave the table alone.
    result = it->second;
    return true;
}

void ItemInfo::addItem(const ItemInfo& item) {
    if (item.id == 0) return;
    list.emplace(item.id, item);
}

} // namespace kt_game_skyrift
