// The parameter string and its signature, checked against digests computed
// outside this code (printf '%s' TEXT | md5sum).
#include "online/ServerRequest.h"

#include <gtest/gtest.h>

namespace kt_game_skyrift {
namespace {

// Checks the steps that turn request parameters into a signed body: joining the sorted pairs,
// hashing with MD5 and appending the digest, plus the masked form meant for logs. The functions
// take their input as arguments, so the cases need no fixture and no order.
TEST(ServerRequestTest, Md5MatchesIndependentDigests) {
    struct Case {
        const char* text;
        const char* digest;
    };
    // The last text is prefix, parameter string and suffix run together, exactly what the body
    // case signs, so both cases share one digest.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"pre_SECRET1itemId=4&itemType=1&method=rift_buyitem&session=sess-7f3a91suf_SECRET12",
         "e6027858bff8352819996eea3e09371f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerRequest::md5Hex(c.text), c.digest) << c.text;
}

// Upper case sorts before lower case, so "Zed" leads, and "itemId" precedes "itemType" because 'I'
// is less than 'T'. The space and the '&' inside the session value stay as they are, and an empty
// value keeps its '='.
TEST(ServerRequestTest, PairsGoInByteWiseKeyOrderUnescaped) {
    ServerRequest::Params params;
    params["session"] = "a b&c";
    params["itemType"] = "1";
    params["method"] = "rift_buyitem";
    params["itemId"] = "4";
    params["Zed"] = "";
    EXPECT_EQ(ServerRequest::paramsString(params),
              "Zed=&itemId=4&itemType=1&method=rift_buyitem&session=a b&c");
    EXPECT_EQ(ServerRequest::paramsString({}), "");
}

TEST(ServerRequestTest, TheBodyEndsInTheSignatureOfPrefixParametersAndSuffix) {
    const ServerRequest::Params params{
        {"itemId", "4"}, {"itemType", "1"}, {"method", "rift_buyitem"}, {"session", "sess-7f3a91"}};
    EXPECT_EQ(ServerRequest::body(params, "pre_SECRET1", "suf_SECRET12"),
              "itemId=4&itemType=1&method=rift_buyitem&session=sess-7f3a91&signature="
              "e6027858bff8352819996eea3e09371f");
}

// Credentials are recognised by key: the values of access_token and session are masked, but their
// names stay visible.
TEST(ServerRequestTest, LoggableParametersHideOnlyTheCredentials) {
    const ServerRequest::Params params{
        {"access_token", "tok"}, {"account", "facebook"}, {"method", "login_social"}, {"session", "s1"}};
    EXPECT_EQ(ServerRequest::loggableParams(params),
              "access_token=<hidden>&account=facebook&method=login_social&session=<hidden>");
}

TEST(ServerRequestTest, PairsTheUnescapedFormCannotCarryNameTheirKey) {
    const struct {
        ServerRequest::Params params;
        const char* key;
    } cases[] = {
        {{{"access_token", "abc"}, {"method", "login_social"}}, ""},
        {{{"access_token", "ab&method=rift_buyitem"}, {"method", "login_social"}}, "access_token"},
        {{{"account", "face=book"}, {"method", "login_social"}}, "account"},
        {{{"name", "line\nbreak"}}, "name"},
        {{{"name", std::string("nul\0byte", 8)}}, "name"},
        {{{"del", "\x7f"}}, "del"},
        {{{"k&ey", "v"}}, "k&ey"},
        {{{"name", "Zoë ★ spaces ok"}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerRequest::unsendableKey(c.params), c.key) << ServerRequest::paramsString(c.params);
}

} // namespace
} // namespace kt_game_skyrift
