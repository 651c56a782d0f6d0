// The house's dependency rules hold over the real tree, and each rule
// catches the one-line fault it exists for (and lets the owners be).
#include "HouseRules.h"

#include <gtest/gtest.h>

namespace house_rules {
namespace {

// Feeds small planted sources to the rule checker, then the real tree. Each row of the case table
// becomes one parameterized test: its text goes through rulesBrokenBy, which hands
// HouseRules::check a tree of one file and keeps the rule names, and the result must be the row's
// single rule or nothing. A separate test covers comments, strings and line numbers, and the last
// one reports the violations of the sources on disk. The planted files are judged with the fixed
// folder list below, while the real tree brings its own from gameFoldersOf.
const std::vector<std::string> GAME_FOLDERS = {"app",  "bulletml", "data",     "effects",
                                               "game", "online",   "platform", "ui"};

// Returns one entry per violation and keeps repeats, so a text that trips the same rule twice
// gives two equal names and fails a comparison with a single one.
std::vector<std::string> rulesBrokenBy(const std::string& path, const std::string& text) {
    std::vector<std::string> rules;
    // The path need not exist on disk: the text is passed in memory, and the path tells the
    // checker which room the file belongs to.
    for (const Violation& v : HouseRules::check({{path, text}}, GAME_FOLDERS)) {
        rules.push_back(v.rule);
    }
    return rules;
}

// One row of the table below. The name ends up in the test's name, so it must be unique and hold
// only letters, digits and underscores, as GoogleTest asks. The flag comes last with a default,
// which lets most rows leave it out.
struct PlantCase {
    const char* name;
    const char* path;
    const char* text;
    const char* rule; // null: no rule is broken
    // The text as it stands; otherwise a banner line comes first, so that a
    // case shows its own rule alone.
    bool asWritten = false;
};

class PlantedFaults : public testing::TestWithParam<PlantCase> {};

TEST_P(PlantedFaults, EachRuleCatchesItsFault) {
    const PlantCase& c = GetParam();
    // Without the added line, a row made of a bare include or statement would report
    // missing-banner as well. It moves the text down by one line, which does no harm because only
    // rule names are compared here.
    const std::string text = c.asWritten ? std::string(c.text) : "// A planted file.\n" + std::string(c.text);
    const std::vector<std::string> broken = rulesBrokenBy(c.path, text);
    if (c.rule) {
        // The whole list is compared, so a second finding fails the row even when the expected
        // rule is there. For example, src/game/GameManager.cpp including engine/net/HttpClient.h
        // must give http-outside-online once and no room-order beside it.
        EXPECT_EQ(broken, std::vector<std::string>{c.rule}) << c.path << ": " << c.text;
    } else {
        // The message is built only when the expectation fails, and then the list has at least one
        // entry, so front() is valid.
        EXPECT_TRUE(broken.empty()) << c.path << ": " << c.text << " broke " << broken.front();
    }
}

// Rows come in pairs of a kind: a fault, and an owner or look-alike that must pass. The path often
// decides: the HttpClient include is accepted in src/platform/desktop and reported in
// src/platform/android. Includes may name a game room with or without the leading src/, and both
// spellings are covered. Engine rows that include the game expect engine-includes-game alone, so
// check must not add room-order for the same line. A trailing true marks the banner rows, whose
// text must reach the checker untouched.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlantedFaults,
    testing::Values(
        // The engine knows nothing of the game.
        PlantCase{"EngineIncludesGame", "engine/ui/Button.cpp", "#include \"game/GameLayer.h\"\n",
                  HouseRules::ENGINE_INCLUDES_GAME},
        PlantCase{"EngineIncludesGameAngled", "engine/ui/Button.cpp", "#include <ui/kit/ZOrder.h>\n",
                  HouseRules::ENGINE_INCLUDES_GAME},
        PlantCase{"EngineIncludesBySrcPath", "engine/ui/Button.h", "#include \"src/app/AppConst.h\"\n",
                  HouseRules::ENGINE_INCLUDES_GAME},
        PlantCase{"EngineIncludesItself", "engine/ui/Button.cpp",
                  "#include \"engine/ui/Widget.h\"\n#include <SDL.h>\n#include <vector>\n", nullptr},
        // The pattern library: itself, TinyXML, the standard library.
        PlantCase{"PatternLibraryIncludesGame", "src/bulletml/Calc.cpp", "#include \"game/Bullet.h\"\n",
                  HouseRules::PATTERN_LIBRARY_INCLUDES},
        PlantCase{"PatternLibraryIncludesEngine", "src/bulletml/Calc.cpp", "#include \"engine/base/Log.h\"\n",
                  HouseRules::PATTERN_LIBRARY_INCLUDES},
        PlantCase{"PatternLibraryIncludesOtherLibrary", "src/bulletml/Calc.cpp", "#include <json/json.h>\n",
                  HouseRules::PATTERN_LIBRARY_INCLUDES},
        PlantCase{"PatternLibraryOwnAndAllowed", "src/bulletml/Calc.cpp",
                  "#include \"bulletml/Calc.h\"\n#include <tinyxml.h>\n#include <cstdlib>\n"
                  "double r() { return lrand48(); }\n",
                  nullptr},
        // Only the online code talks HTTP.
        PlantCase{"HttpClientInTheGame", "src/game/GameManager.cpp", "#include \"engine/net/HttpClient.h\"\n",
                  HouseRules::HTTP_OUTSIDE_ONLINE},
        PlantCase{"HttpRequestNamedInAScreen", "src/ui/menu/MenuLayer.cpp",
                  "auto* request = new e2d::HttpRequest();\n", HouseRules::HTTP_OUTSIDE_ONLINE},
        PlantCase{"HttpClientInOnline", "src/online/AppConnection.cpp",
                  "#include \"engine/net/HttpClient.h\"\ne2d::HttpClient::getInstance();\n", nullptr},
        PlantCase{"HttpInTheDesktopSdkStandIn", "src/platform/desktop/IdentityTokenRequest.cpp",
                  "#include \"engine/net/HttpClient.h\"\n", nullptr},
        PlantCase{"HttpInTheAndroidHalf", "src/platform/android/AndroidNativeBridge.cpp",
                  "#include \"engine/net/HttpClient.h\"\n", HouseRules::HTTP_OUTSIDE_ONLINE},
        // Only the platform code touches JNI.
        PlantCase{"JniHeaderInTheGame", "src/app/AppDelegate.cpp", "#include <jni.h>\n",
                  HouseRules::JNI_OUTSIDE_PLATFORM},
        PlantCase{"JniHelperInAScreen", "src/ui/map/MapLayer.cpp",
                  "e2d::JniHelper::callStaticVoidMethod();\n", HouseRules::JNI_OUTSIDE_PLATFORM},
        PlantCase{"JniInThePlatform", "src/platform/android/Bridge.cpp",
                  "#include <jni.h>\n#include \"engine/jni/JniHelper.h\"\nJNIEnv* env;\n", nullptr},
        // Randomness only from the shared engine.
        PlantCase{"RandInTheGame", "src/game/Boss.cpp", "int x = rand() % 3;\n",
                  HouseRules::STRAY_RANDOMNESS},
        PlantCase{"StdSrandInEffects", "src/effects/Shake.cpp", "  std::srand(42);\n",
                  HouseRules::STRAY_RANDOMNESS},
        PlantCase{"OwnEngineInTheGame", "src/game/Boss.cpp", "static std::mt19937 gen(1);\n",
                  HouseRules::STRAY_RANDOMNESS},
        PlantCase{"DistributionInTheEngine", "engine/particle/ParticleSystem.cpp",
                  "std::uniform_real_distribution<float> d(0, 1);\n", HouseRules::STRAY_RANDOMNESS},
        PlantCase{
            "SharedEngineAndLookAlikes", "src/game/Boss.cpp",
            "float u = e2d::Random::random01();\nint n = grand(2);\nop.rand();\n// rand() here is prose\n"
            "const char* s = \"srand(1)\";\n",
            nullptr},
        PlantCase{"TheSharedEngineItself", "engine/base/Random.cpp",
                  "#include <random>\nstatic std::mt19937 instance(5489u);\n", nullptr},
        // The wall clock only where the clock is owned.
        PlantCase{"TimeInTheGame", "src/game/GameManager.cpp", "long now = time(nullptr);\n",
                  HouseRules::WALL_CLOCK},
        PlantCase{"ChronoInTheEngine", "engine/scene/Node.cpp",
                  "auto t = std::chrono::steady_clock::now();\n", HouseRules::WALL_CLOCK},
        PlantCase{"SdlTicksInTheGame", "src/game/HUDLayer.cpp", "Uint32 t = SDL_GetTicks();\n",
                  HouseRules::WALL_CLOCK},
        PlantCase{"ClockHeaderInData", "src/data/UserInfo.cpp", "#include <ctime>\n", HouseRules::WALL_CLOCK},
        PlantCase{"ClockOwners", "engine/app/WindowLoop.cpp",
                  "#include <chrono>\nauto t = SDL_GetPerformanceCounter();\n", nullptr},
        PlantCase{"ToolsTimeTheirRuns", "tools/load/LoadPlayer.cpp",
                  "#include <chrono>\nauto t = std::chrono::steady_clock::now();\n", nullptr},
        PlantCase{"ServerStamp", "src/online/AppConnection.cpp", "long sent = time(nullptr);\n", nullptr},
        // Every room includes only the rooms below it.
        PlantCase{"SceneIncludesTheDirector", "engine/scene/Node.cpp", "#include \"engine/app/Director.h\"\n",
                  HouseRules::ROOM_ORDER},
        PlantCase{"EventIncludesActionBesideIt", "engine/event/EventDispatcher.cpp",
                  "#include \"engine/action/ActionManager.h\"\n", HouseRules::ROOM_ORDER},
        PlantCase{"DataIncludesTheApp", "src/data/UserInfo.cpp", "#include \"app/SceneManager.h\"\n",
                  HouseRules::ROOM_ORDER},
        PlantCase{"OnlineIncludesAScreen", "src/online/SocialLogin.cpp", "#include \"ui/MessagePopup.h\"\n",
                  HouseRules::ROOM_ORDER},
        PlantCase{"ScreenIncludesThePlay", "src/ui/map/MapLayer.cpp", "#include \"src/game/GameScene.h\"\n",
                  HouseRules::ROOM_ORDER},
        PlantCase{"GameIncludesTheServer", "src/online/AppConnection.cpp",
                  "#include \"server/rules/Economy.h\"\n", HouseRules::ROOM_ORDER},
        PlantCase{"StoreIncludesTheCalls", "server/store/Database.cpp", "#include \"server/api/GameApi.h\"\n",
                  HouseRules::ROOM_ORDER},
        PlantCase{"ServerIncludesTheEngine", "server/rules/Economy.cpp", "#include \"engine/base/Log.h\"\n",
                  HouseRules::ROOM_ORDER},
        PlantCase{"ServerIncludesAScreen", "server/api/GameApi.cpp", "#include \"ui/MessagePopup.h\"\n",
                  HouseRules::ROOM_ORDER},
        PlantCase{"BenchIncludesAFuzzTarget", "bench/level.bench.cpp",
                  "#include \"fuzz/FuzzScratchFolder.h\"\n", HouseRules::ROOM_ORDER},
        PlantCase{"NamesOutsideTheRoomsAreNotJudged", "src/ui/map/MapLayer.cpp",
                  "#include \"audio2/Mixer.h\"\n", nullptr},
        PlantCase{"AnUnrankedRoomOfTheEngine", "engine/ui/Button.cpp",
                  "#include \"engine/physics/World.h\"\n", HouseRules::UNRANKED_ROOM},
        PlantCase{"AFileInAnUnrankedRoom", "server/queue/Registry.cpp", "#include <string>\n",
                  HouseRules::UNRANKED_ROOM},
        PlantCase{"DownwardIncludesAndTheSharedReaders", "server/store/Database.cpp",
                  "#include \"server/base/Log.h\"\n#include \"data/KeyValueText.h\"\n#include \"Local.h\"\n",
                  nullptr},
        PlantCase{"ToolsReachEverything", "tools/load/load_server.cpp",
                  "#include \"server/app/ServerApp.h\"\n#include \"game/GameLayer.h\"\n#include "
                  "\"engine/app/Director.h\"\n",
                  nullptr},
        // Every file says what it is for before anything else.
        PlantCase{"NoBanner", "server/store/Database.cpp", "#include \"server/store/Database.h\"\n",
                  HouseRules::MISSING_BANNER, true},
        PlantCase{"BannerAfterBlankLines", "engine/base/Ref.cpp",
                  "\n\n// Ref: counting.\n#include <atomic>\n", nullptr, true},
        PlantCase{"BlockCommentBanner", "tools/Pilot.cpp", "/* Pilot: steering. */\n#include <cmath>\n",
                  nullptr, true},
        PlantCase{"TimeAsAName", "src/game/ResultPopup.cpp",
                  "int time = result.time;\nlabel(convertTimeToString(time));\nhud->time();\n", nullptr}),
    [](const testing::TestParamInfo<PlantCase>& info) { return std::string(info.param.name); });

// Calls check directly, since rulesBrokenBy drops the line numbers this test needs. No banner line
// is added either: the opening block comment has to count as the banner, or a second violation
// would appear.
TEST(HouseRules, BlockCommentsAndEscapedQuotesHideNothingElse) {
    const std::string text = "/* rand() in a comment\n   time(nullptr) too */ int a;\n"
                             "const char* s = \"a \\\" rand()\"; int b = rand();\n";
    const std::vector<Violation> found = HouseRules::check({{"src/game/X.cpp", text}}, GAME_FOLDERS);
    // Fatal on purpose, because found[0] is read next and would be out of range for an empty
    // result.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rule, HouseRules::STRAY_RANDOMNESS);
    EXPECT_EQ(found[0].line, 3);
}

TEST(HouseRules, TheTreeKeepsThem) {
    const std::vector<SourceFile> tree = HouseRules::readTree(SKYRIFT_SOURCE_DIR);
    // With a wrong root the loop below would run over no files and pass without checking anything,
    // so a tree of 100 files or fewer stops the test.
    ASSERT_GT(tree.size(), 100u) << "the sources were not found under " << SKYRIFT_SOURCE_DIR;
    const std::vector<std::string> folders = HouseRules::gameFoldersOf(SKYRIFT_SOURCE_DIR);
    // An empty list would leave the checker no game folder names to look for in the engine's
    // includes.
    ASSERT_FALSE(folders.empty());
    for (const Violation& violation : HouseRules::check(tree, folders)) {
        // ADD_FAILURE does not end the test, so one run lists every violation found.
        ADD_FAILURE() << describe(violation);
    }
}

} // namespace
} // namespace house_rules
