// The one JSON reader: deep, broken and valid texts, and the callers that read
// outside JSON through it (catalogues, server replies, the identity answer).
#include "data/JsonText.h"

#include <gtest/gtest.h>

#include <string>

#include "data/JsonFields.h"
#include "online/ReplyEnvelope.h"
#include "platform/desktop/IdentityTokenRequest.h"

namespace kt_game_skyrift {
namespace {

std::string nested(int depth, const std::string& open, const std::string& close, const std::string& core) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += core;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

struct TextCase {
    const char* name;
    std::string text;
    bool isJson;
};

class JsonTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonTextCases, ReportsNotJsonInsteadOfThrowing) {
    const TextCase& c = GetParam();
    Json::Value root(42);
    std::string error;
    bool parsed = false;
    ASSERT_NO_THROW(parsed = JsonText::parse(c.text, root, error));
    EXPECT_EQ(parsed, c.isJson) << error;
    if (c.isJson) {
        EXPECT_TRUE(error.empty());
    } else {
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(root.isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextCases,
    ::testing::Values(TextCase{"thousand_open_brackets", std::string(1000, '['), false},
                      TextCase{"sixty_thousand_open_brackets", std::string(60000, '['), false},
                      TextCase{"deep_closed_arrays", nested(5000, "[", "]", "1"), false},
                      TextCase{"deep_objects", nested(5000, "{\"a\":", "}", "1"), false},
                      TextCase{"nesting_at_the_limit", nested(JsonText::MAX_NESTING - 1, "[", "]", "1"), true},
                      TextCase{"cut_short", "{\"error\":0,\"data\":{", false},
                      TextCase{"empty", "", false},
                      TextCase{"object", "{\"error\":0,\"data\":[1,2,3]}", true}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(JsonTextCallers, DeepTextIsNotJsonToEveryReader) {
    const std::string deep(1000, '[');
    Json::Value root;
    std::string error;
    EXPECT_FALSE(JsonFields::parseText(deep, root, error));
    EXPECT_FALSE(ReplyEnvelope::parse(deep).isJson);
    std::string token;
    std::string message;
    EXPECT_FALSE(IdentityTokenRequest::readReply(deep, token, message));
    EXPECT_TRUE(token.empty());
    EXPECT_FALSE(message.empty());
}

} // namespace
} // namespace kt_game_skyrift
