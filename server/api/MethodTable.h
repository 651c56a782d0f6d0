// The thirteen methods of the game API: for each, whether it needs a session,
// the parameters it requires (numbers and texts), and the call that answers it.
#pragma once

#include <string>
#include <vector>

#include "server/api/ApiReply.h"
#include "server/api/CallRequest.h"
#include "server/api/ServerContext.h"

namespace skyrift::server {

using CallHandler = ApiReply (*)(ServerContext&, const CallRequest&);

struct MethodSpec {
    const char* name;
    bool needsSession;
    std::vector<const char*> numbers;
    std::vector<const char*> texts;
    CallHandler handler;
};

class MethodTable {
public:
    // Null for a method the server does not know.
    static const MethodSpec* find(const std::string& name);
};

} // namespace skyrift::server
