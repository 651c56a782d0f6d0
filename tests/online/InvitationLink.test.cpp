// The friend-invitation address.
#include "online/InvitationLink.h"

#include <gtest/gtest.h>

namespace kt_game_skyrift {
namespace {

TEST(InvitationLinkTest, TheUserIdBecomesOneQueryValue) {
    struct Case {
        const char* userId;
        const char* address;
    };
    // In "5&admin=1#x" the characters &, = and # become %26, %3D and %23, so an id can neither add
    // a second parameter nor cut the address short. Text is encoded byte by byte: the two bytes of
    // é give %C3%A9.
    const Case cases[] = {
        {"1024", "http://127.0.0.1:8787/invite?invite_id=1024"},
        {"u-7_a.b~", "http://127.0.0.1:8787/invite?invite_id=u-7_a.b~"},
        {"", "http://127.0.0.1:8787/invite?invite_id="},
        {"5&admin=1#x", "http://127.0.0.1:8787/invite?invite_id=5%26admin%3D1%23x"},
        {"a b/\xc3\xa9", "http://127.0.0.1:8787/invite?invite_id=a%20b%2F%C3%A9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvitationLink::address("http://127.0.0.1:8787/invite", c.userId), c.address) << c.userId;
}

} // namespace
} // namespace kt_game_skyrift
