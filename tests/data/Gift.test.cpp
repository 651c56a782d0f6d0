// The daily-gift and wheel-of-fortune stores that reward replies fill.
#include "data/Gift.h"

#include <gtest/gtest.h>

#include "data/ItemInfo.h"

namespace kt_game_skyrift {
namespace {

// Both stores take entries by id and keep the first, while a lookup of an unknown id finds
// nothing. They are shared by the whole process and no fixture resets them, so each test empties
// its store before and after use.
TEST(GiftTest, StartsReceivedAndKeepsTheFirstGiftOfAnId) {
    Gift& gift = *Gift::getInstance();
    gift.gifts.clear();
    EXPECT_TRUE(gift.received) << "nothing to take until a reply says so";
    EXPECT_EQ(GiftInfo{}.type, -1);

    gift.addGift({3, 1, 50, 0});
    gift.addGift({3, 2, 1, 4});
    gift.addGift({1, 2, 1, 4});
    ASSERT_NE(gift.findGift(3), nullptr);
    EXPECT_EQ(gift.findGift(3)->num, 50);
    EXPECT_EQ(gift.findGift(1)->itemId, 4);
    EXPECT_EQ(gift.findGift(2), nullptr);
    gift.gifts.clear();
}

TEST(ItemInfoTest, LookupCopiesAKnownPrizeAndLeavesTheResultAloneOtherwise) {
    ItemInfo::list.clear();
    ItemInfo::addItem({5, 2, 1, 100, 0, 0, 0});
    ItemInfo::addItem({5, 9, 9, 9, 0, 0, 0});
    ItemInfo::addItem({0, 1, 1, 1, 0, 0, 0});
    // The repeated 5 and the entry with id 0 are both refused, leaving one.
    EXPECT_EQ(ItemInfo::list.size(), 1u);

    // Sevens everywhere make a write by the failed lookup visible.
    ItemInfo result{7, 7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(ItemInfo::getItemInfo(6, result));
    EXPECT_EQ(result.id, 7);
    EXPECT_EQ(result.num, 7);
    EXPECT_TRUE(ItemInfo::getItemInfo(5, result));
    EXPECT_EQ(result.itemId, 2);
    EXPECT_EQ(result.num, 100);
    ItemInfo::list.clear();
}

} // namespace
} // namespace kt_game_skyrift
