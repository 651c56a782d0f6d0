// The store calls: the shop list, buying, equipping and upgrading.
#include "server/api/StoreCalls.h"

#include "server/api/CallTransaction.h"
#include "server/rules/GameContent.h"
#include "server/store/AccountStore.h"
#include "server/store/LedgerStore.h"
#include "server/store/ProgressStore.h"

namespace skyrift::server::StoreCalls {

namespace {

// Shows the shop and changes what an account owns, has equipped and has upgraded. Buying,
// equipping and upgrading share one path: the requested type and id are looked up in the
// catalogue, a check callback refuses with a game error or returns nullopt, and a change callback
// writes through the stores. Both callbacks are handed to changeAccount with the account id. The
// stored item level doubles as ownership: 0 means not owned, and a purchase starts at 1.
struct ItemAsked {
    int type = 0;
    int id = 0;
    const ItemStats* stats = nullptr;
};

// stats stays null when the catalogue has no such item, so each caller tests it before building
// the callbacks, which dereference it.
ItemAsked itemOf(const ServerContext& context, const CallRequest& request) {
    ItemAsked asked{request.integer("itemType"), request.integer("itemId"), nullptr};
    asked.stats = context.content.item(asked.type, asked.id);
    return asked;
}

// Gives the ledger its text, such as "buy craft 3"; a type other than ITEM_CRAFT is worded as a
// bullet.
std::string reason(const char* action, const ItemAsked& item) {
    return std::string(action) + (item.type == GameContent::ITEM_CRAFT ? " craft " : " bullet ") +
           std::to_string(item.id);
}

Json::Value itemReply(const ItemAsked& item) {
    Json::Value data(Json::objectValue);
    data["result"] = true;
    data["item"]["itemType"] = item.type;
    data["item"]["itemId"] = item.id;
    return data;
}

ApiReply unknownItem() {
    return ApiReply::failedResult(UNKNOWN_ITEM, "no such item in the shop");
}

} // namespace

ApiReply getShop(ServerContext& context, const CallRequest&) {
    ApiReply reply;
    // The reply points at the content's own text instead of copying it, so the content must
    // outlive the reply.
    reply.dataText = &context.content.shopText();
    return reply;
}

ApiReply buyItem(ServerContext& context, const CallRequest& request) {
    ItemAsked item = itemOf(context, request);
    if (!item.stats) return unknownItem();
    auto check = [&](SqlConnection& db, const Account& account) -> std::optional<ApiReply> {
        if (ProgressStore::itemLevel(db, account.id, item.type, item.id) > 0)
            return ApiReply::failedResult(ALREADY_OWNED, "you already own this item");
        // A balance equal to the price is enough: 500 gold buys an item at 500 and leaves 0.
        if (account.gold < item.stats->price)
            return ApiReply::failedResult(NOT_ENOUGH_GOLD, "not enough gold");
        return std::nullopt;
    };
    return changeAccount(context, request.accountId, check, [&](SqlConnection& db, Account& account) {
        int64_t balance = 0;
        // The price goes in negated, and || stops at the first failure, so the item is not added
        // unless the gold change succeeded.
        if (!LedgerStore::changeGold(db, account.id, -item.stats->price, reason("buy", item), request.now,
                                     balance) ||
            !ProgressStore::addItem(db, account.id, item.type, item.id, 1))
            return ApiReply::storeFailure();
        Json::Value data = itemReply(item);
        data["item"]["gold"] = static_cast<Json::Int64>(balance);
        return ApiReply::success(data);
    });
}

ApiReply equipItem(ServerContext& context, const CallRequest& request) {
    ItemAsked item = itemOf(context, request);
    if (!item.stats) return unknownItem();
    auto check = [&](SqlConnection& db, const Account& account) -> std::optional<ApiReply> {
        if (ProgressStore::itemLevel(db, account.id, item.type, item.id) == 0)
            return ApiReply::failedResult(NOT_OWNED, "you do not own this item");
        return std::nullopt;
    };
    // The type picks the slot, and the new id replaces whatever was equipped there; no gold moves.
    return changeAccount(context, request.accountId, check, [&](SqlConnection& db, Account& account) {
        (item.type == GameContent::ITEM_CRAFT ? account.craftId : account.bulletId) = item.id;
        if (!AccountStore::saveScalars(db, account)) return ApiReply::storeFailure();
        return ApiReply::success(itemReply(item));
    });
}

ApiReply upgradeItem(ServerContext& context, const CallRequest& request) {
    ItemAsked item = itemOf(context, request);
    if (!item.stats) return unknownItem();
    // Filled by the check and read by the change, both capturing it by reference, so the check
    // must run first.
    int level = 0;
    auto check = [&](SqlConnection& db, const Account& account) -> std::optional<ApiReply> {
        level = ProgressStore::itemLevel(db, account.id, item.type, item.id);
        if (level == 0) return ApiReply::failedResult(NOT_OWNED, "you do not own this item");
        // Tested before the price lookup, so upgPrice is not indexed for an item already at its
        // top.
        if (level >= item.stats->topLevel())
            return ApiReply::failedResult(TOP_LEVEL, "this item is at its top level");
        // Entry level - 1 is the cost of leaving that level: at level 3, upgPrice[2] pays for
        // level 4.
        if (account.gold < item.stats->upgPrice[static_cast<size_t>(level - 1)])
            return ApiReply::failedResult(NOT_ENOUGH_GOLD, "not enough gold");
        return std::nullopt;
    };
    return changeAccount(context, request.accountId, check, [&](SqlConnection& db, Account& account) {
        const int cost = item.stats->upgPrice[static_cast<size_t>(level - 1)];
        int64_t balance = 0;
        if (!LedgerStore::changeGold(db, account.id, -cost, reason("upgrade", item), request.now, balance) ||
            !ProgressStore::setItemLevel(db, account.id, item.type, item.id, level + 1))
            return ApiReply::storeFailure();
        Json::Value data = itemReply(item);
        data["item"]["level"] = level + 1;
        data["item"]["gold"] = static_cast<Json::Int64>(balance);
        return ApiReply::success(data);
    });
}

} // namespace skyrift::server::StoreCalls
