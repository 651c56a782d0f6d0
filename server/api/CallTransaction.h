// Runs a call's work in one transaction: committed when the call's reply is a
// success, rolled back (changing nothing) when it is a refusal, and answered
// with a store failure when the database could not commit.
#pragma once

#include <functional>
#include <optional>

#include "server/api/ApiReply.h"
#include "server/api/ServerContext.h"
#include "server/store/AccountStore.h"
#include "server/store/Database.h"

namespace skyrift::server {

inline ApiReply inTransaction(ServerContext& context, const std::function<ApiReply(SqlConnection&)>& work) {
    ApiReply reply;
    bool committed = context.database.transact([&](SqlConnection& db) {
        reply = work(db);
        return reply.error == OK;
    });
    if (reply.error == OK && !committed) return ApiReply::storeFailure();
    return reply;
}

// A rule that may refuse a change to an account: the refusal, or nullopt to go ahead.
using AccountCheck = std::function<std::optional<ApiReply>(SqlConnection&, const Account&)>;
using AccountWork = std::function<ApiReply(SqlConnection&, Account&)>;

// Changes one account in a transaction that holds its row. `check` runs twice:
// first on committed data outside the transaction, so that the refusals of
// ordinary play (an owned item, too little gold, a gift or spin not due) cost
// no write lock, then again under the lock, where it decides.
inline ApiReply changeAccount(ServerContext& context, int64_t accountId, const AccountCheck& check,
                              const AccountWork& work) {
    std::optional<ApiReply> early;
    context.database.read([&](SqlConnection& db) {
        if (std::optional<Account> account = AccountStore::load(db, accountId, false))
            early = check(db, *account);
    });
    if (early) return *early;
    return inTransaction(context, [&](SqlConnection& db) {
        std::optional<Account> account = AccountStore::load(db, accountId, true);
        if (!account) return ApiReply::storeFailure();
        if (std::optional<ApiReply> refusal = check(db, *account)) return *refusal;
        return work(db, *account);
    });
}

} // namespace skyrift::server
