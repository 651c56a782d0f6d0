// The store calls: the shop list, buying, equipping and upgrading. Prices and
// upgrade costs are the catalogues'; gold changes go through the ledger.
#pragma once

#include "server/api/ApiReply.h"
#include "server/api/CallRequest.h"
#include "server/api/ServerContext.h"

namespace skyrift::server::StoreCalls {

ApiReply getShop(ServerContext& context, const CallRequest& request);
ApiReply buyItem(ServerContext& context, const CallRequest& request);
ApiReply equipItem(ServerContext& context, const CallRequest& request);
ApiReply upgradeItem(ServerContext& context, const CallRequest& request);

} // namespace skyrift::server::StoreCalls
