// Runs a call's work in one transaction: committed when the call's reply is a
// success, rolled back (changing nothing) when it is a refusal, and answered
// with a store failure when the database could not commit.
#pragma once

#include <functional>

#include "server/api/ApiReply.h"
#include "server/api/ServerContext.h"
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

} // namespace skyrift::server
