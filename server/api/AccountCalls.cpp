// The account calls: "login_social" (a platform token becomes a session), "rift_getuserinfo" (the
// account's whole progress) and "rift_syncData" (a guest's progress becomes a new account's).
#include "server/api/AccountCalls.h"

#include "server/api/CallTransaction.h"
#include "server/base/Log.h"
#include "server/crypto/Digest.h"
#include "server/identity/IdentityVerifier.h"
#include "server/rules/GameContent.h"
#include "server/rules/GuestProgress.h"
#include "server/store/AccountStore.h"
#include "server/store/LedgerStore.h"
#include "server/store/ProgressStore.h"

namespace skyrift::server::AccountCalls {

namespace {

// Issues sessions and moves an account's progress between the stores and JSON. Login and sync do
// their writes inside inTransaction, so a reply other than OK undoes them all, while the user info
// call only reads. The helpers mirror each other: progressOf turns the stored rows into the reply,
// and storeGuestProgress turns a parsed upload into rows. Sync depends on its order: parse, lock
// the account, refuse an account with progress, remember the signature, settle the gold, write the
// rows and save the account's own fields last.
Json::Value itemList(const std::vector<OwnedItem>& items, int itemType, const char* idKey) {
    Json::Value list(Json::arrayValue);
    for (const OwnedItem& item : items) {
        if (item.itemType != itemType) continue;
        Json::Value entry(Json::objectValue);
        entry[idKey] = item.itemId;
        entry["level"] = item.level;
        list.append(entry);
    }
    return list;
}

// The items are read once and then split by type into the two lists, so an item of a third type
// would appear in neither.
Json::Value progressOf(SqlConnection& db, const Account& account) {
    Json::Value data(Json::objectValue);
    data["firstLogin"] = account.firstLogin;
    data["gold"] = static_cast<Json::Int64>(account.gold);
    data["craftId"] = account.craftId;
    data["bulletId"] = account.bulletId;
    data["galaxyId"] = account.galaxyId;
    std::vector<OwnedItem> items = ProgressStore::items(db, account.id);
    data["crafts"] = itemList(items, GameContent::ITEM_CRAFT, "craftId");
    data["bullets"] = itemList(items, GameContent::ITEM_BULLET, "bulletId");
    // Both start as arrays, so an account without rows answers [] and not null.
    Json::Value galaxies(Json::arrayValue), scores(Json::arrayValue);
    for (const auto& [galaxyId, level] : ProgressStore::galaxyLevels(db, account.id)) {
        Json::Value entry(Json::objectValue);
        entry["galaxyId"] = galaxyId;
        entry["level"] = level;
        galaxies.append(entry);
    }
    for (const auto& [scoreId, score] : ProgressStore::scores(db, account.id)) {
        Json::Value entry(Json::objectValue);
        entry["scoreId"] = scoreId;
        entry["bestTime"] = score.bestTime;
        entry["star"] = score.stars;
        scores.append(entry);
    }
    data["galaxyLevels"] = galaxies;
    data["scores"] = scores;
    return data;
}

// Stops at the first failed write and leaves the earlier ones in place. The caller must turn false
// into a failure reply, so that the transaction rolls them back.
bool storeGuestProgress(SqlConnection& db, int64_t accountId, const GuestProgress& guest) {
    // This must come before the inserts, because clearing after them would undo the upload.
    if (!ProgressStore::clear(db, accountId)) return false;
    for (const auto& [id, level] : guest.crafts)
        if (!ProgressStore::addItem(db, accountId, GameContent::ITEM_CRAFT, id, level)) return false;
    for (const auto& [id, level] : guest.bullets)
        if (!ProgressStore::addItem(db, accountId, GameContent::ITEM_BULLET, id, level)) return false;
    for (const auto& [galaxyId, level] : guest.galaxyLevels)
        if (!ProgressStore::setGalaxyLevel(db, accountId, galaxyId, level)) return false;
    // The first galaxy is always open, as on the device.
    if (!guest.galaxyLevels.count(1) && !ProgressStore::setGalaxyLevel(db, accountId, 1, 0)) return false;
    for (const auto& [scoreId, score] : guest.scores)
        if (!ProgressStore::setScore(db, accountId, scoreId, {score.bestTime, score.stars})) return false;
    return true;
}

} // namespace

// The platform name and the token are checked before the transaction opens, so a refused login
// never reaches the account store.
ApiReply login(ServerContext& context, const CallRequest& request) {
    const std::string& platform = request.text("account");
    if (!IdentityVerifier::knownPlatform(platform))
        return ApiReply::refusal(LOGIN_REFUSED, "account must be facebook, google or yappa");
    std::optional<VerifiedPlayer> player = context.identity.verify(platform, request.text("access_token"));
    if (!player) return ApiReply::refusal(LOGIN_REFUSED, "the access token was not accepted");
    return inTransaction(context, [&](SqlConnection& db) {
        // Platform and player id are passed together as the key, since an id means something only
        // within its own platform.
        int64_t accountId = AccountStore::findOrCreate(db, {player->platform, player->player}, request.now);
        std::string session = Digest::randomHex(32);
        // An id of 0 means no account could be found or made, and the || then skips the session. A
        // failure of either step rolls back both, so a new account does not remain from a login
        // that failed.
        if (accountId == 0 || !AccountStore::createSession(db, accountId, session,
                                                           request.now + ServerContext::SESSION_LIFETIME))
            return ApiReply::storeFailure();
        Json::Value data(Json::objectValue);
        // The id goes out as a string, while the user name joins platform and player id, as in
        // "google_123".
        data["userid"] = std::to_string(accountId);
        data["username"] = player->platform + "_" + player->player;
        data["displayname"] = player->displayName;
        data["avatar"] = player->avatarUrl;
        data["session"] = session;
        return ApiReply::success(data);
    });
}

// The reply starts as a store failure and is replaced only once the account has loaded, so a
// failed read and a missing account get the same answer.
ApiReply getUserInfo(ServerContext& context, const CallRequest& request) {
    ApiReply reply = ApiReply::storeFailure();
    context.database.read([&](SqlConnection& db) {
        if (std::optional<Account> account = AccountStore::load(db, request.accountId, false))
            reply = ApiReply::success(progressOf(db, *account));
    });
    return reply;
}

// The upload is parsed and checked against the content before any database work, so a malformed
// one costs no transaction.
ApiReply syncData(ServerContext& context, const CallRequest& request) {
    GuestProgress guest;
    std::string problem = GuestProgress::parse(request.params, context.content, guest);
    if (!problem.empty())
        return ApiReply::refusal(SYNC_REFUSED, "the guest progress was refused: " + problem);
    return inTransaction(context, [&](SqlConnection& db) {
        // Loading with true holds the row until the transaction ends. Of two uploads for one
        // account the second waits here, then finds synced set and is refused.
        std::optional<Account> account = AccountStore::load(db, request.accountId, true);
        if (!account) return ApiReply::storeFailure();
        // The device offers the upload only to a new account; one that already
        // has progress of its own keeps it.
        if (account->synced || !account->firstLogin)
            return ApiReply::refusal(SYNC_REFUSED,
                                     "this account already has its progress; a guest's can only be"
                                     " taken by a new account");
        // A request sent with a clock one window ahead stays acceptable until two windows from
        // now, so its signature is kept that long. It is stored in this transaction, so after a
        // rollback the same request can be sent again.
        if (!AccountStore::rememberSignature(db, request.signature,
                                             request.now + 2 * ServerContext::SEND_TIME_WINDOW))
            return ApiReply::refusal(REPLAYED_REQUEST, "this request was already accepted once");
        // A guest's gold was earned where no server watched; the account takes
        // at most what the starting gold and one pass of the campaign pay.
        const int64_t ceiling = AccountStore::STARTING_GOLD + context.limits.campaignGold();
        if (guest.gold > ceiling) {
            // Logged before the cut, while guest.gold still holds the uploaded amount.
            logLine("sync", "account %lld: a guest upload of %lld gold is cut to %lld",
                    static_cast<long long>(account->id), static_cast<long long>(guest.gold),
                    static_cast<long long>(ceiling));
            guest.gold = ceiling;
        }
        int64_t balance = 0;
        // The ledger takes a difference and not a total: with 500 on the account, an upload of 700
        // books +200 and one of 300 books -200. Equal amounts book nothing.
        if (guest.gold != account->gold &&
            !LedgerStore::changeGold(db, account->id, guest.gold - account->gold, "sync", request.now,
                                     balance))
            return ApiReply::storeFailure();
        if (!storeGuestProgress(db, account->id, guest)) return ApiReply::storeFailure();
        // Only the fields outside the ledger and the progress rows are copied here; account->gold
        // keeps the value it was loaded with.
        account->craftId = guest.craftId;
        account->bulletId = guest.bulletId;
        account->galaxyId = guest.galaxyId;
        account->firstLogin = guest.firstLogin;
        // This is what closes the account to another upload, because firstLogin comes from the
        // guest and may still be true.
        account->synced = true;
        if (!AccountStore::saveScalars(db, *account)) return ApiReply::storeFailure();
        Json::Value data(Json::objectValue);
        data["result"] = true;
        return ApiReply::success(data);
    });
}

} // namespace skyrift::server::AccountCalls
