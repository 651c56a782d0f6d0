// LoggableUrl: an address as it may appear in a log line. Credentials in the
// authority ("user:password@") and everything from the query or fragment on
// can carry sessions and tokens, so they are cut; scheme, host, port and path
// stay, which is all a reader of the log needs to know where a request went.
#pragma once

#include <string>

namespace e2d {

std::string loggableUrl(const std::string& url);

} // namespace e2d
