// The daily-gift holder.
#include "data/Gift.h"

namespace kt_game_skyrift {

// Holds the one shared gift state, created on the first call and living until the program ends;
// gifts passed in are copied, so callers keep their own.
Gift* Gift::getInstance() {
    static Gift instance;
    return &instance;
}

void Gift::addGift(const GiftInfo& gift) {
    if (gifts.count(gift.id)) return;
    gifts.emplace(gift.id, std::make_unique<GiftInfo>(gift));
}

void Gift::setReceivedGift(const GiftInfo& gift) {
    receivedGift = std::make_unique<GiftInfo>(gift);
}

const GiftInfo* Gift::findGift(int id) const {
    auto it = gifts.find(id);
    return it == gifts.end() ? nullptr : it->second.get();
}

} // namespace kt_game_skyrift
