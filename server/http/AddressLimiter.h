// How many connections each peer address holds open, so that one address
// cannot take every socket the server has. Safe from any thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace skyrift::server {

class AddressLimiter {
public:
    explicit AddressLimiter(size_t perAddress) : perAddress(perAddress) {}

    // True (and counted) when the address may open one more connection.
    [[nodiscard]] bool admit(const std::string& address);
    void release(const std::string& address);
    size_t held(const std::string& address) const;

private:
    const size_t perAddress;
    mutable std::mutex lock;
    std::unordered_map<std::string, size_t> open;
};

} // namespace skyrift::server
