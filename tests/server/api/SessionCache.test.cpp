// The per-process session memory: a remembered session is good up to the
// second before its expiry and never after, and a full shard forgets rather
// than grows.
#include "server/api/SessionCache.h"

#include <gtest/gtest.h>

namespace skyrift::server {
namespace {

TEST(SessionCache, ARememberedSessionExpiresOnItsSecond) {
    SessionCache cache;
    cache.remember("a1", 7, 1000);
    struct Case {
        int64_t now;
        bool found;
    };
    const Case cases[] = {{0, true}, {999, true}, {1000, false}, {1001, false}, {5000000, false}};
    for (const Case& c : cases) {
        std::optional<int64_t> account = cache.find("a1", c.now);
        EXPECT_EQ(account.has_value(), c.found) << "at " << c.now;
        if (account) {
            EXPECT_EQ(*account, 7);
        }
    }
    EXPECT_FALSE(cache.find("b2", 0)) << "a session never remembered";
    cache.remember("a1", 7, 2000);
    EXPECT_TRUE(cache.find("a1", 1500)) << "remembered again with a later expiry";
}

TEST(SessionCache, AFullShardStartsAgainInsteadOfGrowing) {
    SessionCache cache;
    const size_t perShard = SessionCache::MAX_ENTRIES / SessionCache::SHARDS;
    // Every hash starting with 'c' lands in one shard.
    for (size_t i = 0; i <= perShard; ++i)
        cache.remember("c" + std::to_string(i), static_cast<int64_t>(i), 100);
    EXPECT_FALSE(cache.find("c0", 1)) << "the shard was emptied when it filled";
    EXPECT_TRUE(cache.find("c" + std::to_string(perShard), 1));
}

} // namespace
} // namespace skyrift::server
