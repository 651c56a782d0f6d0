// The daily-gift state the server's replies fill and the gift popup shows.
#pragma once

#include <map>
#include <memory>

#include "data/GiftInfo.h"

namespace kt_game_skyrift {

class Gift {
public:
    static Gift* getInstance();

    Gift(const Gift&) = delete;
    Gift& operator=(const Gift&) = delete;

    // Keeps the gift already known under that id, so a later reply cannot
    // change what an earlier one announced.
    void addGift(const GiftInfo& gift);
    // Replaces the gift just received.
    void setReceivedGift(const GiftInfo& gift);
    // The known gift of that id, or nullptr.
    const GiftInfo* findGift(int id) const;

    int numDays = 0;
    // True until a reply says today's gift is still to be taken.
    bool received = true;
    int lastTime = 0;
    std::map<int, std::unique_ptr<GiftInfo>> gifts;
    std::unique_ptr<GiftInfo> receivedGift;

private:
    Gift() = default;
};

} // namespace kt_game_skyrift
