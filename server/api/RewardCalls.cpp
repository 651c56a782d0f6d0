// The daily gift and the wheel of fortune: their state, and taking a gift or a spin, which the
// server decides and credits.
#include "server/api/RewardCalls.h"

#include "server/api/CallTransaction.h"
#include "server/api/ItemJson.h"
#include "server/base/Log.h"
#include "server/base/ServerClock.h"
#include "server/rules/DailyGiftRules.h"
#include "server/rules/GameContent.h"
#include "server/rules/RewardTable.h"
#include "server/rules/WheelRules.h"
#include "server/store/AccountStore.h"
#include "server/store/LedgerStore.h"
#include "server/store/ProgressStore.h"

namespace skyrift::server::RewardCalls {

namespace {

// Shows and hands out the daily gift and the wheel's prizes. The two get calls only read the
// account and number the entries of the reward table from 1. The two receive calls go through
// changeAccount, whose check runs once without the lock and again with it. Their work then credits
// the reward and saves the new gift or wheel state in the same transaction, so neither is kept
// without the other.
int tableDays(const ServerContext& context) {
    return static_cast<int>(context.rewards.dailyGifts.size());
}

// Gold goes through the ledger; an item gift adds the item unless it is owned
// (or the catalogue has no such item, which the operator's table should not name).
bool grantGift(ServerContext& context, SqlConnection& db, int64_t accountId, const DailyGift& gift,
               int64_t now) {
    if (gift.type == RewardTable::GIFT_GOLD) {
        int64_t balance = 0;
        return LedgerStore::changeGold(db, accountId, gift.num, "daily gift", now, balance);
    }
    // Every type other than gold and craft is taken as a bullet.
    const int itemType =
        gift.type == RewardTable::GIFT_CRAFT ? GameContent::ITEM_CRAFT : GameContent::ITEM_BULLET;
    if (!context.content.item(itemType, gift.itemId)) {
        logLine("rewards",
                "the daily gift names item %d of type %d, which the catalogue lacks; nothing given",
                gift.itemId, gift.type);
        // True lets the caller go on, so the day still counts as taken although nothing was added.
        return true;
    }
    // A level above 0 means the item is owned. It is left alone, so a craft at level 5 does not
    // fall back to 1.
    if (ProgressStore::itemLevel(db, accountId, itemType, gift.itemId) > 0) return true;
    return ProgressStore::addItem(db, accountId, itemType, gift.itemId, 1);
}

} // namespace

// Works out the streak for today without saving anything; the stored streak changes only when a
// gift is taken.
ApiReply getDailyGift(ServerContext& context, const CallRequest& request) {
    std::optional<Account> account;
    context.database.read(
        [&](SqlConnection& db) { account = AccountStore::load(db, request.accountId, false); });
    if (!account) return ApiReply::storeFailure();
    GiftStreakView view = DailyGiftRules::view(account->giftStreak, account->giftDay,
                                               ServerClock::dayOf(request.now), tableDays(context));
    Json::Value data(Json::objectValue);
    data["numDays"] = view.numDays;
    data["received"] = view.received;
    data["last_time"] = static_cast<Json::Int64>(account->giftTime);
    data["gifts"] = Json::Value(Json::arrayValue);
    // Counted from 1, as in receiveDailyGift, so the client sees the same day numbers in both
    // replies.
    int day = 0;
    for (const DailyGift& gift : context.rewards.dailyGifts)
        data["gifts"].append(ItemJson::gift(++day, gift.type, gift.num, gift.itemId));
    return ApiReply::success(data);
}

ApiReply receiveDailyGift(ServerContext& context, const CallRequest& request) {
    // Fixed once for the whole call, so both runs of the check and the saved giftDay agree even if
    // midnight passes meanwhile.
    const int64_t today = ServerClock::dayOf(request.now);
    int day = 0;
    // Besides deciding, the check stores its result in day. Its second run overwrites the first,
    // so the work below uses the day found under the lock.
    auto check = [&](SqlConnection&, const Account& account) -> std::optional<ApiReply> {
        day = DailyGiftRules::dayToTake(account.giftStreak, account.giftDay, today, tableDays(context));
        if (day == 0) return ApiReply::refusal(GIFT_ALREADY_TAKEN, "today's gift was already taken");
        return std::nullopt;
    };
    return changeAccount(context, request.accountId, check, [&](SqlConnection& db, Account& account) {
        // The check has refused 0, so day is at least 1 here; day 1 reads entry 0.
        const DailyGift& gift = context.rewards.dailyGifts[static_cast<size_t>(day - 1)];
        if (!grantGift(context, db, account.id, gift, request.now)) return ApiReply::storeFailure();
        account.giftStreak = day;
        account.giftDay = today;
        account.giftTime = request.now;
        if (!AccountStore::saveScalars(db, account)) return ApiReply::storeFailure();
        return ApiReply::success(ItemJson::gift(day, gift.type, gift.num, gift.itemId));
    });
}

// Sends the stored spin times as they are; whether a spin is due is decided only when one is
// taken.
ApiReply getWheelFortuneGifts(ServerContext& context, const CallRequest& request) {
    std::optional<Account> account;
    context.database.read(
        [&](SqlConnection& db) { account = AccountStore::load(db, request.accountId, false); });
    if (!account) return ApiReply::storeFailure();
    Json::Value data(Json::objectValue);
    data["next_time"] = static_cast<Json::Int64>(account->wheelNext);
    data["last_time"] = static_cast<Json::Int64>(account->wheelLast);
    data["gifts"] = Json::Value(Json::arrayValue);
    int id = 0;
    // Wheel prizes are always gold, so the type is fixed and the item id is 0.
    for (const WheelPrize& prize : context.rewards.wheelPrizes)
        data["gifts"].append(ItemJson::gift(++id, RewardTable::GIFT_GOLD, prize.num, 0));
    return ApiReply::success(data);
}

// Of two spins sent at once, the second waits for the row and is then checked against the
// wheelNext the first one saved.
ApiReply receiveWheelFortuneGift(ServerContext& context, const CallRequest& request) {
    auto check = [&](SqlConnection&, const Account& account) -> std::optional<ApiReply> {
        if (!WheelRules::canSpin(account.wheelNext, request.now))
            return ApiReply::refusal(WHEEL_NOT_READY, "the next free spin is not due yet");
        return std::nullopt;
    };
    return changeAccount(context, request.accountId, check, [&](SqlConnection& db, Account& account) {
        // Drawn only after the check has passed under the lock. The result counts from 1, with 0
        // for an empty wheel, so prize 3 reads entry 2 below.
        int prize = WheelRules::drawPrize(context.rewards.wheelPrizes);
        if (prize == 0) return ApiReply::refusal(WHEEL_NOT_READY, "the wheel has no prizes");
        int64_t balance = 0;
        const int num = context.rewards.wheelPrizes[static_cast<size_t>(prize - 1)].num;
        if (!LedgerStore::changeGold(db, account.id, num, "wheel", request.now, balance))
            return ApiReply::storeFailure();
        account.wheelLast = request.now;
        // Counted from this spin and not from the time it fell due, so missed spins do not add up.
        // With an interval of 600, a spin due at 1000 but taken at 1500 makes the next one due at
        // 2100, not 1600.
        account.wheelNext = request.now + context.rewards.spinIntervalSeconds;
        if (!AccountStore::saveScalars(db, account)) return ApiReply::storeFailure();
        Json::Value data(Json::objectValue);
        // The prize's number, which matches the ids getWheelFortuneGifts lists, and not the amount
        // of gold.
        data["gift"] = prize;
        data["last_time"] = static_cast<Json::Int64>(account.wheelLast);
        data["next_time"] = static_cast<Json::Int64>(account.wheelNext);
        return ApiReply::success(data);
    });
}

} // namespace skyrift::server::RewardCalls
