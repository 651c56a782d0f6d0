// Touch streams: what is saved reads back exactly, and a damaged file is
// refused with a tagged line instead of half-replaying.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tools/TouchStream.h"

namespace kt_game_skyrift::tools {
namespace {

// Checks that touch streams survive saving and loading, and that damaged input is refused. The
// fixture sends the engine's log to one shared list, emptied before each test, so a refusal can be
// matched with the line it logged. Sound streams go through save and load or straight through
// parse; the damaged ones are a table of short texts run through a single parameterised test.
std::vector<std::string>& logged() {
    static std::vector<std::string> lines;
    return lines;
}

class TouchStreamFile : public ::testing::Test {
protected:
    void SetUp() override {
        logged().clear();
        // The lambda captures nothing and logged() keeps its list in a function-local static, so
        // the sink never refers to a fixture that is already destroyed.
        e2d::setLogSink([](const std::string& line) { logged().push_back(line); });
    }
    void TearDown() override { e2d::setLogSink(nullptr); }
};

TEST_F(TouchStreamFile, SavedStreamReadsBackBitForBit) {
    TouchStream stream;
    stream.galaxyId = 3;
    stream.level = 10;
    // Above 2147483647, the largest signed 32-bit value, so a seed that passed through a signed
    // int on its way would not compare equal.
    stream.seed = 4000000000u;
    stream.add({0, TouchStream::Phase::BEGAN, e2d::Vec2(240, 200)});
    // Values that a short decimal would round.
    stream.add({7, TouchStream::Phase::MOVED, e2d::Vec2(0.1f, 1.0f / 3.0f)});
    // A second event on frame 7: equal frame numbers are allowed, only a step backwards is
    // refused. The x is the last float below 480, just inside the range whose far side the damaged
    // case 480.5 tests.
    stream.add({7, TouchStream::Phase::MOVED, e2d::Vec2(479.99997f, -0.0f)});
    stream.add({9, TouchStream::Phase::ENDED, e2d::Vec2(12.5f, 799)});
    stream.add({9, TouchStream::Phase::CANCELLED, e2d::Vec2(1, 2)});
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("skyrift-touchstream-test-" + std::to_string(::getpid()) + ".touches"))
                                 .string();
    ASSERT_TRUE(stream.save(path));

    TouchStream read;
    ASSERT_TRUE(read.load(path));
    std::filesystem::remove(path);
    EXPECT_EQ(read.galaxyId, 3);
    EXPECT_EQ(read.level, 10);
    EXPECT_EQ(read.seed, 4000000000u);
    EXPECT_EQ(read.events, stream.events);
}

TEST_F(TouchStreamFile, CommentsAndBlankLinesAreSkipped) {
    TouchStream read;
    // A comment stands before the header, the header line ends in CR LF, and no seed is given; all
    // of that must still parse. "2-4" is galaxy 2, level 4.
    ASSERT_TRUE(read.parse("# made by hand\n\nskyrift-touches 1\r\nlevel 2-4\n# the finger\n5 b 1 2\n"));
    EXPECT_EQ(read.galaxyId, 2);
    EXPECT_EQ(read.level, 4);
    ASSERT_EQ(read.events.size(), 1u);
    EXPECT_EQ(read.events[0].frame, 5);
}

struct Damaged {
    const char* name;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Damaged& d, std::ostream* os) {
    *os << d.name;
}

class DamagedStream : public TouchStreamFile, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedStream, IsRefusedAndLeavesTheStreamEmpty) {
    TouchStream read;
    // Put in beforehand so that a refusal must also clear what the stream already held.
    // FramesBackwards adds the other half: its valid event on frame 5 must not survive the bad
    // line after it.
    read.add({1, TouchStream::Phase::BEGAN, e2d::Vec2(1, 1)});
    EXPECT_FALSE(read.parse(GetParam().text, "damaged"));
    EXPECT_TRUE(read.events.empty());
    EXPECT_EQ(read.galaxyId, 1);
    ASSERT_FALSE(logged().empty());
    // rfind with position 0 can match only at the very start, so this is a prefix test. "damaged"
    // is the source name handed to parse above.
    EXPECT_EQ(logged().back().rfind("[tools] damaged:", 0), 0u) << logged().back();
}

// Apart from Empty, NoHeader and OtherVersion, each text begins with a valid header, so the
// refusal has to come from the line after it. The seed 99999999999 is too large for 32 unsigned
// bits, which end at 4294967295.
INSTANTIATE_TEST_SUITE_P(Files, DamagedStream,
                         ::testing::Values(Damaged{"Empty", ""}, Damaged{"NoHeader", "0 b 1 2\n"},
                                           Damaged{"OtherVersion", "skyrift-touches 2\n0 b 1 2\n"},
                                           Damaged{"UnknownPhase", "skyrift-touches 1\n0 x 1 2\n"},
                                           Damaged{"MissingCoordinate", "skyrift-touches 1\n0 m 1\n"},
                                           Damaged{"TrailingGarbage", "skyrift-touches 1\n0 m 1 2 3\n"},
                                           Damaged{"NegativeFrame", "skyrift-touches 1\n-1 m 1 2\n"},
                                           Damaged{"FramesBackwards",
                                                   "skyrift-touches 1\n5 m 1 2\n4 m 1 2\n"},
                                           Damaged{"BadLevel", "skyrift-touches 1\nlevel one\n"},
                                           Damaged{"SeedTooLarge", "skyrift-touches 1\nseed 99999999999\n"},
                                           Damaged{"NotANumber", "skyrift-touches 1\n0 b nan 200\n"},
                                           Damaged{"Infinite", "skyrift-touches 1\n0 b 240 inf\n"},
                                           Damaged{"NegativeInfinite", "skyrift-touches 1\n0 m -inf 2\n"},
                                           Damaged{"PastTheRightEdge", "skyrift-touches 1\n0 m 480.5 2\n"},
                                           Damaged{"BelowTheScreen", "skyrift-touches 1\n0 e 1 -1\n"},
                                           Damaged{"AboveTheScreen", "skyrift-touches 1\n0 m 1 1e30\n"}),
                         [](const ::testing::TestParamInfo<Damaged>& info) { return info.param.name; });

TEST_F(TouchStreamFile, MissingFileIsRefused) {
    TouchStream read;
    EXPECT_FALSE(read.load("/nonexistent/skyrift.touches"));
    ASSERT_FALSE(logged().empty());
    EXPECT_NE(logged().back().find("/nonexistent/skyrift.touches"), std::string::npos);
}

} // namespace
} // namespace kt_game_skyrift::tools
