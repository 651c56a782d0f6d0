// Sessions this process has already looked up, by their SHA-256, with their
// expiry. A session never changes its account and is never taken back before
// it expires, so a remembered one is as good as a database read; a session
// made by another server process is simply read from the database once.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace skyrift::server {

class SessionCache {
public:
    static constexpr size_t MAX_ENTRIES = 200000;

    std::optional<int64_t> find(const std::string& sessionHash, int64_t now) {
        std::lock_guard<std::mutex> hold(lock);
        auto it = entries.find(sessionHash);
        if (it == entries.end() || it->second.expiresAt <= now) return std::nullopt;
        return it->second.accountId;
    }

    void remember(const std::string& sessionHash, int64_t accountId, int64_t expiresAt) {
        std::lock_guard<std::mutex> hold(lock);
        // Forgetting everything now and then keeps the memory bounded; the
        // database still knows every session.
        if (entries.size() >= MAX_ENTRIES) entries.clear();
        entries[sessionHash] = {accountId, expiresAt};
    }

private:
    struct Entry {
        int64_t accountId;
        int64_t expiresAt;
    };
    std::mutex lock;
    std::unordered_map<std::string, Entry> entries;
};

} // namespace skyrift::server
