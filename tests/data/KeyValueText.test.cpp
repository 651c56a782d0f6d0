// The settings format both the game and its server read.
#include "data/KeyValueText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt_game_skyrift {
namespace {

// "number:key=value" per line read, for comparing at a glance.
std::vector<std::string> described(const std::string& text) {
    std::vector<std::string> out;
    // The vector returned by parse lives until the loop ends, so the references into it stay
    // valid.
    for (const KeyValueText::Line& line : KeyValueText::parse(text))
        out.push_back(std::to_string(line.number) + ":" + line.key + "=" + line.value);
    return out;
}

TEST(KeyValueTextTest, ReadsLinesByTheirNumber) {
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"nothing", "", {}},
        {"one line without a newline", "A=1", {"1:A=1"}},
        {"spaces trimmed on both sides", "  A  =  b c \t\n", {"1:A=b c"}},
        {"only the first '=' separates", "SIGNATURE_PREFIX = abc=def", {"1:SIGNATURE_PREFIX=abc=def"}},
        {"an empty value is a value", "A=\n", {"1:A="}},
        {"blanks and comments skipped but counted", "# note\n\n   \n  # indented\nB=2\n", {"5:B=2"}},
        {"a '#' after the start is part of the value", "URL=http://h/#top", {"1:URL=http://h/#top"}},
        {"CRLF line ends", "A=1\r\nB=2\r\n", {"1:A=1", "2:B=2"}},
        {"no '=': empty key, reported by number", "A=1\nno equals sign\nB=2", {"1:A=1", "2:=", "3:B=2"}},
        {"no key before '=': empty key, value dropped", "=secret\n", {"1:="}},
        {"a repeated key comes twice; its reader keeps the last", "A=1\nA=2", {"1:A=1", "2:A=2"}},
    };
    for (const auto& c : cases) {
        // Names the failing row, since the texts differ mostly in spaces and line ends.
        SCOPED_TRACE(c.what);
        // Comparing the whole list also catches lines that are extra, missing or out of order.
        EXPECT_EQ(described(c.text), c.lines);
    }
}

} // namespace
} // namespace kt_game_skyrift
