// Md5 against digests computed outside this code (RFC 1321's test suite, and
// printf '%s' TEXT | md5sum for the lengths around a block's padding).
#include "online/Md5.h"

#include <gtest/gtest.h>

namespace kt_game_skyrift {
namespace {

TEST(Md5Test, MatchesIndependentDigests) {
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // The length field fits after 55 bytes but not after 56; 64 fills a block.
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
        {std::string(128, 'x'), "d69cb61a6ee87200676eb0d4b90edbcb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Md5::hex(c.text), c.digest) << c.text.size() << " bytes: " << c.text;
}

} // namespace
} // namespace kt_game_skyrift
