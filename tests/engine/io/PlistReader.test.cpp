/*
 * Checks that the property list reader turns good documents into the right values, refuses bad
 * ones with a reason, and stops at the end of its input. Two tables of labelled documents each run
 * through one test body. A third table cuts the text in the middle of a character and plants
 * tempting bytes behind it in memory. The last test goes through FileUtils, where a failure shows
 * as an empty container and a log line.
 */
#include "engine/io/PlistReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "TestFolder.h"
#include "engine/io/FileUtils.h"

namespace e2d {
// Readable failure output: a compact dump of the value.
void PrintTo(const Value& value, std::ostream* os) {
    // gtest finds this function through the namespace of its argument, which is why it lives
    // beside Value. Containers recurse: a map with the string b under the key a prints as {a: "b",
    // }.
    switch (value.getType()) {
    case Value::Type::MAP:
        *os << "{";
        for (const auto& [key, item] : value.asValueMap()) {
            *os << key << ": ";
            PrintTo(item, os);
            *os << ", ";
        }
        *os << "}";
        break;
    case Value::Type::VECTOR:
        *os << "[";
        for (const auto& item : value.asValueVector()) {
            PrintTo(item, os);
            *os << ", ";
        }
        *os << "]";
        break;
    case Value::Type::STRING:
        *os << '"' << value.asString() << '"';
        break;
    // The type number separates values whose text looks alike but whose types differ, which would
    // otherwise make a failed comparison hard to read.
    default:
        *os << value.asString() << "(type " << static_cast<int>(value.getType()) << ")";
    }
}
} // namespace e2d

using e2d::FileUtils;
using e2d::PlistReader;
using e2d::Value;
using e2d::ValueMap;
using e2d::ValueVector;
using e2d::testing::LogCapture;
using e2d::testing::TestFolder;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// The label becomes part of the test's name, so it must be unique in its table and made of
// letters, digits or underscores.
struct GoodCase {
    const char* label;
    std::string xml;
    Value expected;
};

// Without this overload gtest would describe the parameter by dumping the raw bytes of the struct.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.label;
}

class PlistGoodTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(PlistGoodTest, ParsesIntoValue) {
    const GoodCase& c = GetParam();
    Value out;
    std::string error;
    ASSERT_TRUE(PlistReader::parse(c.xml.data(), c.xml.size(), out, error)) << error;
    EXPECT_EQ(out, c.expected);
}

// The table pins down the less obvious rules. Dates stay text; data stays in its encoded form and
// merely loses its white space. Strings keep their blanks, while integers are trimmed, so " 7 "
// gives 7. An integer too large for 32 bits stops at the limit: 99999999999 becomes 2147483647.
// The later of two equal keys wins, and a dict without the plist wrapper is accepted.
INSTANTIATE_TEST_SUITE_P(
    Documents, PlistGoodTest,
    ::testing::Values(
        GoodCase{"scalarTypes",
                 plist("<dict>\n\t<key>i</key><integer>-42</integer>\n\t<key>r</key><real>0.25</real>\n"
                       "\t<key>t</key><true/><key>f</key><false/>\n"
                       "\t<key>s</key><string>hello &amp; &lt;bye&gt;</string>\n"
                       "\t<key>d</key><date>2014-05-01T10:00:00Z</date>\n"
                       "\t<key>b</key><data>\n\tSGVs\n\tbG8=\n\t</data>\n"
                       "\t<key>e</key><string></string><key>e2</key><string/>\n</dict>"),
                 Value(ValueMap{{"i", Value(-42)},
                                {"r", Value(0.25)},
                                {"t", Value(true)},
                                {"f", Value(false)},
                                {"s", Value("hello & <bye>")},
                                {"d", Value("2014-05-01T10:00:00Z")},
                                {"b", Value("SGVsbG8=")},
                                {"e", Value("")},
                                {"e2", Value("")}})},
        GoodCase{"whitespaceInTextIsKept",
                 plist("<dict><key>k</key><string>  two  spaces\n line</string></dict>"),
                 Value(ValueMap{{"k", Value("  two  spaces\n line")}})},
        GoodCase{"nested",
                 plist("<dict><key>frames</key><dict><key>a.png</key><dict><key>rotated</key><false/>"
                       "<key>offsets</key><array><integer>1</integer><array><real>2.5</real></array>"
                       "</array></dict></dict><key>list</key><array/></dict>"),
                 Value(ValueMap{
                     {"frames",
                      Value(ValueMap{
                          {"a.png",
                           Value(ValueMap{{"rotated", Value(false)},
                                          {"offsets", Value(ValueVector{
                                                          Value(1), Value(ValueVector{Value(2.5)})})}})}})},
                     {"list", Value(ValueVector{})}})},
        GoodCase{"topLevelArray", plist("<array><string>a</string><integer>2</integer></array>"),
                 Value(ValueVector{Value("a"), Value(2)})},
        GoodCase{"bareDictWithoutWrapper", "<dict><key>x</key><real>1e3</real></dict>",
                 Value(ValueMap{{"x", Value(1000.0)}})},
        GoodCase{"commentsIgnored",
                 plist("<dict><!-- note --><key>a</key><!-- x --><integer>1</integer></dict>"),
                 Value(ValueMap{{"a", Value(1)}})},
        GoodCase{"duplicateKeyLastWins",
                 plist("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"),
                 Value(ValueMap{{"a", Value(2)}})},
        GoodCase{"numbersWithSpacesAndSaturation",
                 plist("<dict><key>n</key><integer> 7 "
                       "</integer><key>big</key><integer>99999999999</integer></dict>"),
                 Value(ValueMap{{"n", Value(7)}, {"big", Value(2147483647)}})},
        GoodCase{"utf8Text", plist("<dict><key>name</key><string>Звезда ★</string></dict>"),
                 Value(ValueMap{{"name", Value("Звезда ★")}})}),
    [](const auto& info) { return std::string(info.param.label); });

// Balanced nesting: a depth of 2 gives two opening tags followed by two closing ones, so depth is
// the one thing wrong with the result.
std::string nestedArrays(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<array>";
    for (int i = 0; i < depth; ++i)
        text += "</array>";
    return text;
}

struct BadCase {
    const char* label;
    std::string xml;
    const char* reason; // a fragment of the error text
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.label;
}

class PlistBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(PlistBadTest, IsRejectedWithAReason) {
    const BadCase& c = GetParam();
    // Starts with a value so that the null check below proves the reader clears its output on
    // refusal instead of leaving it untouched.
    Value out(5);
    std::string error;
    EXPECT_FALSE(PlistReader::parse(c.xml.data(), c.xml.size(), out, error));
    EXPECT_TRUE(out.isNull());
    EXPECT_FALSE(error.empty()) << "a refusal always says why";
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PlistBadTest,
    ::testing::Values(
        BadCase{"empty", "", "empty"}, BadCase{"notXml", "this is not xml", "at line 0"},
        BadCase{"unclosed", plist("<dict><key>a</key><integer>1</integer>"), "at line 5"},
        BadCase{"keyWithoutValue", plist("<dict><key>a</key></dict>"), "has no value"},
        BadCase{"valueWithoutKey", plist("<dict><integer>1</integer></dict>"), "expected <key>"},
        BadCase{"unknownElement", plist("<dict><key>a</key><number>1</number></dict>"),
                "unknown element <number>"},
        BadCase{"badInteger", plist("<dict><key>a</key><integer>12x</integer></dict>"), "bad integer"},
        BadCase{"emptyInteger", plist("<dict><key>a</key><integer/></dict>"), "bad integer"},
        BadCase{"badReal", plist("<dict><key>a</key><real>fast</real></dict>"), "bad real"},
        BadCase{"textInTrue", plist("<dict><key>a</key><true>yes</true></dict>"), "must be empty"},
        BadCase{"elementInString", plist("<dict><key>a</key><string>x<b/>y</string></dict>"),
                "element inside"},
        BadCase{"strayTextInDict", plist("<dict>oops<key>a</key><true/></dict>"), "text inside <dict>"},
        BadCase{"emptyPlist", plist(""), "<plist> is empty"},
        BadCase{"twoTopValues", plist("<dict/><dict/>"), "more than one"},
        BadCase{"scalarTop", plist("<string>x</string>"), "not <dict> or <array>"},
        BadCase{"nul", std::string("<dict>\0</dict>", 14), "NUL"},
        BadCase{"tooDeep", plist(nestedArrays(200)), "too deep"},
        // Deep enough to overflow the stack inside the DOM parser if it ever saw them.
        BadCase{"fortyThousandDeep", plist(nestedArrays(40000)), "too deep"},
        BadCase{"sixtyThousandDeepUnclosed", std::string(60000 * 7, ' ').replace(0, 0, [] {
                    // The tags go in front of 420000 spaces, 60000 times the 7 characters of one
                    // tag, and none is closed. The expected reason is still the depth, not the
                    // missing end tags.
                    std::string open;
                    for (int i = 0; i < 60000; ++i) open += "<array>";
                    return open;
                }()), "too deep"}),
    [](const auto& info) { return std::string(info.param.label); });

// A document whose last UTF-8 sequence is cut short. The bytes past its end
// are whatever the heap held; this fills them with markup that would complete
// the element, so a reader that steps over the terminator accepts the cut
// document instead of refusing it. The copy the reader makes is malloc'd at
// the document's size, and glibc hands a freed block of the same size class
// straight back (under the sanitizers the slack is never reused, and the
// overread itself is what they report).
struct CutCase {
    const char* label;
    // The start of a UTF-8 character whose last bytes are missing: e2 announces three bytes, but
    // only e2 82 is there.
    std::string cutSequence;
    std::string markupPastTheEnd;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.label;
}

class PlistCutSequenceTest : public ::testing::TestWithParam<CutCase> {};

// Through a volatile pointer so the compiler cannot drop the unused block.
void* (*volatile allocateBlock)(size_t) = std::malloc;

// Fills a block of the size the reader will ask for and frees it. For 64 bytes of text that is 64
// + 1 + 7 = 72 bytes, with the markup at offset 65, right behind the place of the terminator. The
// allocator may overwrite the start of a freed block with its own links, but that far in the bytes
// survive. Markup beyond the slack is cut off.
void leaveInFreedBlock(size_t documentSize, const std::string& markup) {
    constexpr size_t slack = 7; // a 65-byte request gets a block with 72 usable bytes
    char* block = static_cast<char*>(allocateBlock(documentSize + 1 + slack));
    std::memset(block, ' ', documentSize + 1 + slack);
    std::memcpy(block + documentSize + 1, markup.data(), std::min(markup.size(), slack));
    std::free(block);
}

TEST_P(PlistCutSequenceTest, IsRefusedWhateverFollowsInMemory) {
    const CutCase& c = GetParam();
    std::string xml = "<dict a='";
    // Pads every document to 64 bytes, whatever the cut: 9 for the opening, 54 of filler and 1 for
    // a one-byte cut. The attribute's quote is left open, so the text is incomplete without the
    // planted markup.
    xml.append(64 - xml.size() - c.cutSequence.size(), 'x');
    xml += c.cutSequence;
    // Has to come after the text is finished, because building the string allocates as well and
    // could take the prepared block before the reader does.
    leaveInFreedBlock(xml.size(), c.markupPastTheEnd);
    Value out(5);
    std::string error;
    EXPECT_FALSE(PlistReader::parse(xml.data(), xml.size(), out, error)) << "read past the end of the text";
    EXPECT_TRUE(out.isNull());
}

// A decoder that trusts the first byte would swallow the terminator and resume in the markup. With
// one byte missing it resumes at offset 65, where the closing quote stands. With three missing it
// also swallows offsets 65 and 66, hence the two spaces before the quote in the last case.
INSTANTIATE_TEST_SUITE_P(Documents, PlistCutSequenceTest,
                         ::testing::Values(CutCase{"twoByteCutByOne", "\xc4", "'/>"},
                                           CutCase{"threeByteCutByOne", "\xe2\x82", "'/>"},
                                           CutCase{"fourByteCutByOne", "\xf0\x9f\x98", "'/>"},
                                           CutCase{"fourByteCutByThree", "\xf0", "  '/>"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PlistFileTest, FileUtilsReadsMapsAndVectorsAndLogsMalformed) {
    TestFolder folder;
    FileUtils& files = FileUtils::getInstance();
    const std::string mapFile =
        folder.write("sheet.plist", plist("<dict><key>a</key><integer>3</integer></dict>"));
    const std::string listFile = folder.write("list.plist", plist("<array><true/></array>"));
    const std::string badFile = folder.write("bad.plist", plist("<dict><key>a</key>"));
    EXPECT_EQ(files.getValueMapFromFile(mapFile).at("a").asInt(), 3);
    EXPECT_EQ(files.getValueVectorFromFile(listFile).size(), 1u);

    // Opened after the successful reads, so the messages it captures come from the failing ones
    // below.
    LogCapture log;
    EXPECT_TRUE(files.getValueMapFromFile(badFile).empty());
    EXPECT_TRUE(log.contains("[io] malformed plist"));
    EXPECT_TRUE(log.contains("bad.plist"));
    // This file is well formed but holds an array. The caller gets the same empty map as for a
    // broken file, and the log message tells the two apart.
    EXPECT_TRUE(files.getValueMapFromFile(listFile).empty());
    EXPECT_TRUE(log.contains("where a dict was expected"));
    EXPECT_TRUE(files.getValueVectorFromFile(mapFile).empty());
    const std::string text = plist("<dict><key>k</key><string>v</string></dict>");
    EXPECT_EQ(files.getValueMapFromData(text.data(), text.size()).at("k").asString(), "v");
    // No data at all is treated as one more failure: the result is an empty map.
    EXPECT_TRUE(files.getValueMapFromData(nullptr, 0).empty());
}

} // namespace
