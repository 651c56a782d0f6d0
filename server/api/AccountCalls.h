// The account calls: "login_social" (a platform token becomes a session),
// "rift_getuserinfo" (the account's whole progress) and "rift_syncData" (a
// guest's progress becomes a new account's).
#pragma once

#include "server/api/ApiReply.h"
#include "server/api/CallRequest.h"
#include "server/api/ServerContext.h"

namespace skyrift::server::AccountCalls {

ApiReply login(ServerContext& context, const CallRequest& request);
ApiReply getUserInfo(ServerContext& context, const CallRequest& request);
ApiReply syncData(ServerContext& context, const CallRequest& request);

} // namespace skyrift::server::AccountCalls
