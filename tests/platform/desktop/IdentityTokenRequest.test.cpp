// Reading the identity service's replies and encoding the form values.
#include "platform/desktop/IdentityTokenRequest.h"

#include <gtest/gtest.h>

namespace {

using kt_game_skyrift::IdentityTokenRequest;

// Checks the two static helpers without any network: readReply sorts reply bodies into a token or
// a refusal with a reason, and formEncode prepares values for the request body.
TEST(IdentityTokenRequest, RepliesWithoutATokenAreRefusedWithAReason) {
    // Success takes a numeric error of 0 and a non-empty string token together: "0" as a string, 7
    // as a token or an absent error field are all refused.
    const struct {
        const char* body;
        bool ok;
        // The exact token when ok is true, otherwise text the message must contain.
        const char* tokenOrMessage;
    } cases[] = {
        {R"({"error":0,"access_token":"abc","expires_in":120})", true, "abc"},
        {R"({"error":1,"message":"unknown platform"})", false, "unknown platform"},
        {R"({"error":0})", false, "the identity service gave no token"},
        {R"({"error":0,"access_token":""})", false, "the identity service gave no token"},
        {R"({"error":0,"access_token":7})", false, "the identity service gave no token"},
        {R"({"error":"0","access_token":"abc"})", false, "the identity service gave no token"},
        {R"({"access_token":"abc"})", false, "the identity service gave no token"},
        {R"(["abc"])", false, "not a JSON object"},
        {"<html>502</html>", false, "not a JSON object"},
        {"", false, "not a JSON object"},
    };
    for (const auto& c : cases) {
        std::string token;
        std::string message;
        EXPECT_EQ(IdentityTokenRequest::readReply(c.body, token, message), c.ok) << c.body;
        if (c.ok) {
            EXPECT_EQ(token, c.tokenOrMessage) << c.body;
        } else {
            EXPECT_EQ(token, "") << c.body;
            EXPECT_NE(message.find(c.tokenOrMessage), std::string::npos) << c.body << " -> " << message;
        }
    }
}

TEST(IdentityTokenRequest, FormValuesAreEncoded) {
    EXPECT_EQ(IdentityTokenRequest::formEncode("ada"), "ada");
    // Encoding works on bytes, so the two-byte UTF-8 letter becomes %C3%A9. A literal plus must
    // become %2B, because form decoding turns a bare plus into a space.
    EXPECT_EQ(IdentityTokenRequest::formEncode("a b&c=d/\xc3\xa9+"), "a%20b%26c%3Dd%2F%C3%A9%2B");
    EXPECT_EQ(IdentityTokenRequest::formEncode("-._~"), "-._~");
}

} // namespace
