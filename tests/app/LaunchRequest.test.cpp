// The game's own launch arguments.
#include "app/LaunchRequest.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace kt_game_skyrift {
namespace {

TEST(LaunchRequestTest, LevelArgument) {
    const struct {
        std::vector<std::string> arguments;
        int galaxy, level;
        bool given;
    } cases[] = {
        {{}, 1, 1, false},
        {{"--level", "2-7"}, 2, 7, true},
        {{"--headless", "--level", "1-10", "--frames", "3"}, 1, 10, true},
        {{"--level", "3-1", "--level", "2-2"}, 3, 1, true},
        {{"--level"}, 1, 1, false},
        {{"--level", "27"}, 1, 1, false},
        {{"--level", "0-3"}, 1, 1, false},
        {{"--level", "2--3"}, 1, 1, false},
        {{"--level", "2-"}, 1, 1, false},
        {{"--level", "a-b"}, 1, 1, false},
        {{"--level", " 2-3"}, 1, 1, false},
        {{"--level", "2-3x"}, 1, 1, false},
        {{"--level", "99999999-1"}, 1, 1, false},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.arguments)
            joined += a + " ";
        SCOPED_TRACE(joined);
        LaunchRequest r = LaunchRequest::fromOptions(e2d::LaunchOptions::parse(c.arguments));
        EXPECT_EQ(r.galaxyId, c.galaxy);
        EXPECT_EQ(r.level, c.level);
        EXPECT_EQ(r.levelGiven, c.given);
    }
}

TEST(LaunchRequestTest, AssetsFolderFromFlagThenEnvironmentThenBuild) {
    ::unsetenv(LaunchRequest::ASSETS_ENV);
    auto parse = [](std::vector<std::string> arguments) {
        return LaunchRequest::fromOptions(e2d::LaunchOptions::parse(arguments), "/build/assets");
    };
    EXPECT_EQ(parse({}).assetsDir, "/build/assets");
    ::setenv(LaunchRequest::ASSETS_ENV, "/env/assets", 1);
    EXPECT_EQ(parse({}).assetsDir, "/env/assets");
    EXPECT_EQ(parse({"--assets", "/flag/assets"}).assetsDir, "/flag/assets");
    ::setenv(LaunchRequest::ASSETS_ENV, "", 1);
    EXPECT_EQ(parse({}).assetsDir, "/build/assets") << "an empty variable counts as unset";
    ::unsetenv(LaunchRequest::ASSETS_ENV);
    EXPECT_EQ(parse({"--data-dir", "/saves"}).dataDir, "/saves");
    EXPECT_EQ(parse({}).dataDir, "");
}

} // namespace
} // namespace kt_game_skyrift
