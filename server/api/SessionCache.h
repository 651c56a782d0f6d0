// Sessions this process has already looked up, by their SHA-256, with their
// expiry. A session never changes its account and is never taken back before
// it expires, so a remembered one is as good as a database read; a session
// made by another server process is simply read from the database once.
//
// Every request looks its session up here, so the entries are spread over
// shards by their hash, each with a lock of its own: threads serving
// different players rarely meet.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace skyrift::server {

class SessionCache {
public:
    static constexpr size_t MAX_ENTRIES = 200000;
    static constexpr size_t SHARDS = 16;

    std::optional<int64_t> find(const std::string& sessionHash, int64_t now) {
        Shard& shard = shardOf(sessionHash);
        std::lock_guard<std::mutex> hold(shard.lock);
        auto it = shard.entries.find(sessionHash);
        if (it == shard.entries.end() || it->second.expiresAt <= now) return std::nullopt;
        return it->second.accountId;
    }

    void remember(const std::string& sessionHash, int64_t accountId, int64_t expiresAt) {
        Shard& shard = shardOf(sessionHash);
        std::lock_guard<std::mutex> hold(shard.lock);
        // Forgetting a shard now and then keeps the memory bounded; the
        // database still knows every session.
        if (shard.entries.size() >= MAX_ENTRIES / SHARDS) shard.entries.clear();
        shard.entries[sessionHash] = {accountId, expiresAt};
    }

private:
    struct Entry {
        int64_t accountId;
        int64_t expiresAt;
    };
    struct Shard {
        std::mutex lock;
        std::unordered_map<std::string, Entry> entries;
    };

    // The hash is hexadecimal SHA-256, so its first digits are already evenly spread.
    Shard& shardOf(const std::string& sessionHash) {
        const char c = sessionHash.empty() ? '0' : sessionHash[0];
        const size_t digit = c >= 'a' ? static_cast<size_t>(c - 'a' + 10) : static_cast<size_t>(c - '0');
        return shards[digit % SHARDS];
    }

    std::array<Shard, SHARDS> shards;
};

} // namespace skyrift::server
