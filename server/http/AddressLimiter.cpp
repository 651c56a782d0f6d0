// How many connections each peer address holds open, so that one address cannot take every socket
// the server has.
#include "server/http/AddressLimiter.h"

namespace skyrift::server {

bool AddressLimiter::admit(const std::string& address) {
    std::lock_guard<std::mutex> hold(lock);
    size_t& count = open[address];
    if (count >= perAddress) return false;
    ++count;
    return true;
}

void AddressLimiter::release(const std::string& address) {
    std::lock_guard<std::mutex> hold(lock);
    auto it = open.find(address);
    if (it == open.end()) return;
    // Addresses that hold nothing are forgotten, so the map stays as small as the open connections.
    if (--it->second == 0) open.erase(it);
}

size_t AddressLimiter::held(const std::string& address) const {
    std::lock_guard<std::mutex> hold(lock);
    auto it = open.find(address);
    return it == open.end() ? 0 : it->second;
}

} // namespace skyrift::server
