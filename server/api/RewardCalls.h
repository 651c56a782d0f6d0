// The daily gift and the wheel of fortune: their state, and taking a gift or
// a spin, which the server decides and credits.
#pragma once

#include "server/api/ApiReply.h"
#include "server/api/CallRequest.h"
#include "server/api/ServerContext.h"

namespace skyrift::server::RewardCalls {

ApiReply getDailyGift(ServerContext& context, const CallRequest& request);
ApiReply receiveDailyGift(ServerContext& context, const CallRequest& request);
ApiReply getWheelFortuneGifts(ServerContext& context, const CallRequest& request);
ApiReply receiveWheelFortuneGift(ServerContext& context, const CallRequest& request);

} // namespace skyrift::server::RewardCalls
