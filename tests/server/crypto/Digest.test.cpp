// Signing must match MD5 as computed elsewhere: the vectors below come from
// RFC 1321 and from `printf ... | md5sum`, not from this code.
#include "server/crypto/Digest.h"

#include <gtest/gtest.h>

#include <set>

namespace skyrift::server {
namespace {

TEST(Digest, MatchesIndependentlyComputedVectors) {
    struct Case {
        const char* text;
        const char* md5;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        // prefix "test_prefix" + the buy request's sorted pairs + suffix "test_suffix_"
        {"test_prefixitemId=4&itemType=1&method=rift_buyitem&session=abc123test_suffix_",
         "49d92658bb1df4498a6993068edf72eb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Digest::md5Hex(c.text), c.md5) << c.text;
    EXPECT_EQ(Digest::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Digest, RandomValuesAreFreshAndInRange) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string value = Digest::randomHex(16);
        EXPECT_EQ(value.size(), 32u);
        EXPECT_TRUE(seen.insert(value).second) << "a 128-bit random value repeated";
    }
    std::set<uint32_t> drawn;
    for (int i = 0; i < 400; ++i) {
        uint32_t v = Digest::randomBelow(3);
        ASSERT_LT(v, 3u);
        drawn.insert(v);
    }
    EXPECT_EQ(drawn.size(), 3u) << "400 draws below 3 should reach every value";
}

TEST(Digest, SameTextComparesWholeTexts) {
    EXPECT_TRUE(Digest::sameText("abc", "abc"));
    EXPECT_FALSE(Digest::sameText("abc", "abd"));
    EXPECT_FALSE(Digest::sameText("abc", "abcd"));
    EXPECT_FALSE(Digest::sameText("", "a"));
}

} // namespace
} // namespace skyrift::server
