/*
 * Pins down which request bodies the parser accepts. parse returns an empty string on success and
 * a non-empty one on refusal, and fills a RequestBody with the pairs, the signed text and the
 * signature. One test follows a good body through all three, the other runs a table of bad shapes.
 */
#include "server/api/RequestBody.h"

#include <gtest/gtest.h>

namespace skyrift::server {
namespace {

// Begins with '&' so that it can be appended to any pairs; the signature-only case cuts that
// character off.
const std::string SIG = "&signature=0123456789abcdef0123456789abcdef";

TEST(RequestBody, ReadsTheSortedPairsAndTheSignedText) {
    RequestBody body;
    ASSERT_EQ(RequestBody::parse("itemId=4&itemType=1&method=rift_buyitem&session=" + SIG, body), "");
    EXPECT_EQ(body.signedText, "itemId=4&itemType=1&method=rift_buyitem&session=");
    EXPECT_EQ(body.signature, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(body.params.size(), 4u);
    EXPECT_EQ(body.params.at("itemId"), "4");
    EXPECT_EQ(body.params.at("session"), "") << "an empty value is a value";
}

TEST(RequestBody, RefusesEveryOtherShape) {
    struct Case {
        std::string body;
        const char* why;
    };
    // In the last row the value alone already reaches MAX_BYTES, so the key and signature push the
    // body over the limit.
    const Case cases[] = {
        {"", "empty body"},
        {"method=x", "no signature"},
        {SIG.substr(1), "only a signature"},
        {"method=x&signature=0123", "short signature"},
        {"method=x&signature=0123456789ABCDEF0123456789ABCDEF", "upper-case signature"},
        {"method=x" + SIG + "&a=b", "pairs after the signature"},
        {"a=1&&method=x" + SIG, "an extra '&'"},
        {"&a=1&method=x" + SIG, "a leading '&'"},
        {"a=1=2&method=x" + SIG, "an extra '='"},
        {"a&method=x" + SIG, "a pair without '='"},
        {"=1&method=x" + SIG, "an empty key"},
        {"method=x&a=1" + SIG, "keys out of order"},
        {"a=1&a=2&method=x" + SIG, "a repeated key"},
        {"method=x&signature=1" + SIG, "a second signature"},
        {"a=1\n&method=x" + SIG, "a control character"},
        {"a=" + std::string(RequestBody::MAX_BYTES, 'x') + "&method=x" + SIG, "larger than the limit"},
    };
    for (const Case& c : cases) {
        // A fresh body for each row, so empty params show that a refusal leaves no half-read pairs
        // behind.
        RequestBody body;
        EXPECT_NE(RequestBody::parse(c.body, body), "") << c.why;
        EXPECT_TRUE(body.params.empty()) << c.why;
    }
}

} // namespace
} // namespace skyrift::server
