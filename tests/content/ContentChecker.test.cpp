// The generated content is checked as the game reads it; the checker itself is proven on
// copies of the tree with one fault planted in each.
#include "tests/content/ContentChecker.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace kt_game_skyrift::testing {
namespace {

namespace fs = std::filesystem;

// Puts each problem on its own indented line; an empty list gives an empty string. The result is
// used as the message of a failed expectation.
std::string joined(const ContentChecker::Problems& problems) {
    std::string text;
    for (const std::string& p : problems) text += "  " + p + "\n";
    return text;
}

// ---- the real content ----------------------------------------------------------------------------

class GeneratedContent : public ::testing::Test {
protected:
    // Google Test builds a new fixture object for each test, so no test here sees a checker that
    // another has used.
    ContentChecker checker{SKYRIFT_ASSETS_DIR};
};

// The checker returns its findings as a list instead of asserting. That lets the same four calls
// serve here, where the list must be empty, and in AreReported, where it must hold a given
// message.
TEST_F(GeneratedContent, CataloguesCoverEveryLevelAndNameExistingAssets) {
    ContentChecker::Problems problems = checker.checkCatalogues();
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(GeneratedContent, EveryLevelOfEveryGalaxyIsComplete) {
    ContentChecker::Problems problems = checker.checkLevels();
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(GeneratedContent, EveryPatternBuildsAndFiresLoadedPictures) {
    ContentChecker::Problems problems = checker.checkPatterns();
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(GeneratedContent, EveryNamedPictureSoundFontAndParticleResolves) {
    ContentChecker::Problems problems = checker.checkNamedAssets();
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// ---- planted faults ------------------------------------------------------------------------------

// A mirror of the generated tree made of links, so a case can replace or remove single
// files without copying the pictures.
class MirroredTree {
public:
    // Builds the mirror in a new temporary directory. mkdtemp writes the unique name over the
    // trailing XXXXXX in place, hence the mutable string. If it fails, root_ stays empty, and the
    // test has to check for that before using the tree.
    MirroredTree() {
        std::string pattern = (fs::temp_directory_path() / "skyrift-content-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        root_ = pattern;
        // A link stores its target path as given, and a relative target would be looked up from
        // the link's own directory, so the source has to be absolute.
        const fs::path source = fs::absolute(SKYRIFT_ASSETS_DIR);
        // The iterator yields a directory before its contents, so the parent already exists when a
        // link is created in it.
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const fs::path target = fs::path(root_) / fs::relative(entry.path(), source);
            if (entry.is_directory()) {
                fs::create_directories(target);
            } else {
                fs::create_symlink(entry.path(), target);
            }
        }
    }
    // remove_all deletes the links themselves and does not follow them, so the real assets stay.
    // The error_code overload reports a failure through its argument instead of throwing from the
    // destructor.
    ~MirroredTree() {
        std::error_code ignored;
        if (!root_.empty()) fs::remove_all(root_, ignored);
    }

    // Puts the given text in place of one mirrored file, or just removes the file when text is
    // null. The link must go before the write: opening it for output would follow it and truncate
    // the real asset.
    void replace(const std::string& relative, const char* text) const {
        const fs::path full = fs::path(root_) / relative;
        std::error_code ignored;
        fs::remove(full, ignored);
        if (text != nullptr) std::ofstream(full, std::ios::binary) << text;
    }
    const std::string& root() const { return root_; }

private:
    // Set only once the directory exists, so empty means there is nothing to use or delete.
    std::string root_;
};

// Selects which of the checker's four checks a planted fault is run through.
enum class Area { CATALOGUES, LEVELS, PATTERNS, NAMED };

struct PlantedFault {
    // Becomes the last part of the test's name, so it must be unique within the table and free of
    // spaces and punctuation.
    const char* name;
    // Relative to the root of the mirrored tree.
    const char* file;
    const char* text; // nullptr: the file is removed
    Area area;
    // A part of the message is enough; it is searched for inside each reported problem.
    const char* expected;
};

// One craft with two levels, its arguments pasted in as string literals. Armor "[0]" therefore
// covers 1 of 2 levels, while "[0,10]" fits. Each level lists one slot position, so slots "[3,1]"
// ask for 3 at the first level where there is 1.
#define CRAFT_RECORD(TEXTURE, ARMOR, SLOTS)                                                                   \
    "{\"Craft\":[{\"id\":1,\"name\":\"T\",\"textureId\":" TEXTURE ",\"HP\":100,\"price\":60,\"armor\":" ARMOR \
    ",\"slots\":" SLOTS ",\"upgPrice\":[80],\"deadX\":[20,20],\"deadY\":[20,20],"                             \
    "\"slot_position\":[[{\"x\":20,\"y\":30}],[{\"x\":20,\"y\":30}]]}]}"
// The rows vary one argument at a time: star times "[80,60,45]" fall and serve as the good value,
// while "[30,40,50]" rise and are the fault.
#define LEVEL(BOSS, PATTERN, STARS)                                                                          \
    "{\"Level\":{\"background\":\"level_bg_1_1.png\",\"bossId\":" BOSS ",\"bulletml_file\":\"" PATTERN       \
    "\",\"gold\":20,\"time_star\":" STARS "}}"
#define PATTERN(BODY) "<?xml version=\"1.0\"?><bulletml>" BODY "</bulletml>"

// Where a row uses a macro, the other arguments keep values that the neighbouring rows rely on as
// good, so the expected message points at the planted fault.
const PlantedFault FAULTS[] = {
    {"ShortPerLevelList", "data/Craft.json", CRAFT_RECORD("1", "[0]", "[1,1]"), Area::CATALOGUES,
     "craft 1: armor covers 1 of 2 levels"},
    {"MissingCraftSheet", "data/Craft.json", CRAFT_RECORD("9", "[0,10]", "[1,1]"), Area::CATALOGUES,
     "craft_9.plist: sheet not found"},
    {"MoreSlotsThanPositions", "data/Craft.json", CRAFT_RECORD("1", "[0,10]", "[3,1]"), Area::CATALOGUES,
     "3 slots but 1 slot positions"},
    {"BrokenCatalogue", "data/Craft.json", "{ \"Craft\": [", Area::CATALOGUES, "Craft.json: no crafts read"},
    {"MissingShotSound", "data/Bullet.json",
     "{\"Bullet\":[{\"id\":1,\"textureId\":1,\"speed\":[9],\"damage\":[10],\"reload\":[0.2],\"price\":40,"
     "\"sfx\":\"silence.mp3\"}]}",
     Area::CATALOGUES, "sound \"silence.mp3\" not found"},
    {"BossBulletNotAFrame", "data/Boss.json",
     "{\"Boss\":[{\"id\":1,\"textureId\":1,\"HP\":900,\"action_bullet_texture\":\"boss_bullet_2.png\","
     "\"simple_bullet_texture\":\"boss_bullet_99.png\"}]}",
     Area::CATALOGUES, "bullet frame \"boss_bullet_99.png\" missing"},
    {"MissingLevelFile", "data/level/2_4.json", nullptr, Area::LEVELS, "2_4.json: not found"},
    {"StarTimesOutOfOrder", "data/level/1_1.json", LEVEL("1", "g1_01_aimed_bursts.xml", "[30,40,50]"), Area::LEVELS,
     "1_1.json: time_star"},
    {"LevelPatternMissing", "data/level/1_2.json", LEVEL("1", "gone.xml", "[80,60,45]"), Area::LEVELS,
     "pattern \"gone.xml\" not found"},
    {"LevelBossUnknown", "data/level/1_3.json", LEVEL("77", "g1_01_aimed_bursts.xml", "[80,60,45]"), Area::LEVELS,
     "boss 77 not in the catalogue"},
    {"BrokenGalaxies", "data/galaxy.json", "[", Area::LEVELS, "galaxy.json: no galaxies read"},
    {"PatternUnknownTag", "xml/g1_01_aimed_bursts.xml", PATTERN("<action label=\"top\"><Bullet/></action>"),
     Area::PATTERNS, "unknown tag Bullet"},
    {"PatternPictureNotAFrame", "xml/g1_01_aimed_bursts.xml",
     PATTERN("<action label=\"top\"><fire><bullet texture=\"nope.png\"><speed>2</speed></bullet></fire></action>"),
     Area::PATTERNS, "\"nope.png\" is not a loaded frame"},
    {"PatternDanglingReference", "xml/g1_01_aimed_bursts.xml",
     PATTERN("<action label=\"top\"><actionRef label=\"nowhere\"/></action>"), Area::PATTERNS,
     "actionRef key doesn't exist"},
    {"PatternWithoutTopAction", "xml/g1_01_aimed_bursts.xml", PATTERN("<action label=\"main\"><wait>10</wait></action>"),
     Area::PATTERNS, "no top action"},
    {"MissingParticleDefinition", "particles/glow/starGlow.plist", nullptr, Area::NAMED,
     "particle starGlow.plist: not found"},
    {"ParticleTextureGarbled", "particles/glow/fadeGlow.plist",
     "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><integer>5</integer>"
     "<key>particleLifespan</key><real>1</real><key>textureImageData</key><string>AAAA</string></dict></plist>",
     Area::NAMED, "fadeGlow.plist: embedded texture is not a PNG"},
    {"MissingSound", "sounds/coin.mp3", nullptr, Area::NAMED, "sound coin.mp3: not found"},
    {"MissingFont", "fonts/livewired.ttf", nullptr, Area::NAMED, "font livewired.ttf: not found"},
    {"SheetLosesFrames", "gfx/ui/mainui_1.plist",
     "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict/></dict></plist>", Area::NAMED,
     "picture pause.png: not a frame of the start-up sheets"},
};

class PlantedFaults : public ::testing::TestWithParam<PlantedFault> {};

TEST_P(PlantedFaults, AreReported) {
    const PlantedFault& fault = GetParam();
    // Declared before the checker, so it is destroyed after it and the directory outlasts the
    // checker's use.
    MirroredTree tree;
    // Must stop the test before replace(): with an empty root the relative path would resolve
    // against the working directory, and files there would be removed or overwritten.
    ASSERT_FALSE(tree.root().empty());
    tree.replace(fault.file, fault.text);
    ContentChecker checker(tree.root());
    ContentChecker::Problems problems;
    // Runs just the check the fault belongs to, so a message from another area cannot satisfy the
    // case.
    switch (fault.area) {
    case Area::CATALOGUES: problems = checker.checkCatalogues(); break;
    case Area::LEVELS: problems = checker.checkLevels(); break;
    case Area::PATTERNS: problems = checker.checkPatterns(); break;
    case Area::NAMED: problems = checker.checkNamedAssets(); break;
    }
    bool reported = false;
    // Other problems may be reported alongside, since one broken file can upset several checks; a
    // single match is enough.
    for (const std::string& p : problems) reported = reported || p.find(fault.expected) != std::string::npos;
    EXPECT_TRUE(reported) << "expected \"" << fault.expected << "\" among:\n" << joined(problems);
}

// The lambda names each case after its row, as in
// ContentChecker/PlantedFaults.AreReported/MissingSound, so a failure or a filter identifies the
// fault without counting indices.
INSTANTIATE_TEST_SUITE_P(ContentChecker, PlantedFaults, ::testing::ValuesIn(FAULTS),
                         [](const ::testing::TestParamInfo<PlantedFault>& info) { return info.param.name; });

} // namespace
} // namespace kt_game_skyrift::testing
