// The score call: the server judges a won level (stars, bonus, gold), refuses
// a time its craft could not have flown, credits the gold, keeps the best
// time and stars and opens what the win opens.
#pragma once

#include "server/api/ApiReply.h"
#include "server/api/CallRequest.h"
#include "server/api/ServerContext.h"

namespace skyrift::server::ScoreCalls {

ApiReply sendScore(ServerContext& context, const CallRequest& request);

} // namespace skyrift::server::ScoreCalls
