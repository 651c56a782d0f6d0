// The news call: the latest news the operators added.
#pragma once

#include "server/api/ApiReply.h"
#include "server/api/CallRequest.h"
#include "server/api/ServerContext.h"

namespace skyrift::server::NewsCalls {

ApiReply getNews(ServerContext& context, const CallRequest& request);

} // namespace skyrift::server::NewsCalls
