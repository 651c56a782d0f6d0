#include "engine/base/LoggableUrl.h"

#include <gtest/gtest.h>

namespace {

TEST(LoggableUrl, KeepsWhereARequestWentAndCutsWhatCanBeSecret) {
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8787/api/login", "http://127.0.0.1:8787/api/login"},
        {"http://player:hunter2@127.0.0.1:8787/api/", "http://127.0.0.1:8787/api/"},
        {"https://token@example.com", "https://example.com"},
        {"http://a:p@ss@example.com/x", "http://example.com/x"}, // an unescaped '@' in the password
        {"http://example.com/api?session=s3cr3t&x=1", "http://example.com/api"},
        {"http://example.com/page#access_token=abc", "http://example.com/page"},
        {"http://u:p@example.com?token=t", "http://example.com"},
        {"http://example.com/users/@name", "http://example.com/users/@name"}, // '@' in the path stays
        {"user:pw@host/path", "host/path"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(e2d::loggableUrl(c.url), c.logged) << c.url;
}

} // namespace
