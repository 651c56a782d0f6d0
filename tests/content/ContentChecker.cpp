// ContentChecker: see the header. Sections: set-up, sheets and files, catalogues, levels,
// patterns, named assets.
#include "tests/content/ContentChecker.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "app/AppDelegate.h"
#include "bulletml/BulletMLError.h"
#include "bulletml/BulletMLParserTinyXML.h"
#include "data/AppConst.h"
#include "data/BossData.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GalaxyData.h"
#include "data/LevelData.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/particle/EmbeddedImageData.h"

namespace kt_game_skyrift::testing {

namespace {

// Highest number of gun slots a craft level may have; checkCatalogues accepts 1 to 5.
constexpr int MAX_SLOTS = 5;
// Size of the page that galaxy map points must lie on. Points exactly on an edge, such as (480,
// 800), are accepted.
constexpr float DESIGN_WIDTH = 480;
constexpr float DESIGN_HEIGHT = 800;

std::string str(int v) {
    return std::to_string(v);
}

// Puts value in place of the first '%' and the one character after it: "a%db" with "3" becomes
// "a3b". The letter is not looked at, so the same helper serves numbers and words. A format
// without '%' comes back unchanged, and a '%' needs a character after it, because substr throws
// when it starts past the end.
std::string formatted(const char* format, const std::string& value) {
    std::string out = format;
    size_t at = out.find('%');
    return at == std::string::npos ? out : out.substr(0, at) + value + out.substr(at + 2);
}

// Both ends of each range count as inside. With a size of 0 by 0 the only point accepted is (0,
// 0).
bool inside(float x, float y, float w, float h) {
    return x >= 0 && y >= 0 && x <= w && y <= h;
}

// "{w,h}" or "{{x,y},{w,h}}": the size is the last two numbers.
bool parseSize(const std::string& text, float& w, float& h) {
    float a = 0, b = 0, c = 0, d = 0;
    // The longer form is tried first, and it counts only when four numbers convert:
    // "{{2,3},{40,50}}" gives 40 by 50. The first pair is a position and is dropped.
    if (std::sscanf(text.c_str(), "{{%f,%f},{%f,%f}}", &a, &b, &c, &d) == 4) {
        w = c;
        h = d;
        return true;
    }
    // The result tells the caller whether both numbers were read. Text holding one number, such as
    // "{40", still writes w before false is returned.
    return std::sscanf(text.c_str(), "{%f,%f}", &w, &h) == 2;
}

// Returns a pointer into the map, so it is valid while that map lives and the entry stays. Null
// means the key is absent, which lets callers tell a missing entry from an empty one.
const e2d::Value* member(const e2d::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

// ---- set-up ---------------------------------------------------------------------------------

ContentChecker::ContentChecker(const std::string& assetsRoot) : root_(assetsRoot) {
    // FileUtils is shared by the whole process. Its root and search paths are read before they are
    // replaced, because the destructor needs the old values to put back.
    auto& files = e2d::FileUtils::getInstance();
    savedRoot_ = files.getResourceRoot();
    savedPaths_ = files.getSearchPaths();
    files.setResourceRoot(root_);
    files.setSearchPaths(searchPaths());
    // The catalogues are static too, and entries left from an earlier load could hide ones missing
    // from this asset tree. The destructor restores the file settings alone, so the catalogues
    // keep whatever was loaded last.
    CraftData::list.clear();
    BulletData::list.clear();
    BossData::list.clear();
    GalaxyData::galaxies.clear();
    // The galaxy loops in checkLevels and checkNamedAssets run from 1 to this number, so a count
    // left by an earlier load must not carry over.
    AppConst::NUM_OF_GALAXY = 1;
}

// If two checkers overlap, the later one has saved the earlier one's root and paths. They must
// therefore be destroyed in reverse order of construction, or the settings left behind are those
// of a checker that is gone.
ContentChecker::~ContentChecker() {
    auto& files = e2d::FileUtils::getInstance();
    files.setResourceRoot(savedRoot_);
    files.setSearchPaths(savedPaths_);
}

// Taken from AppDelegate instead of a second list here, so a change to the application's paths
// reaches the checks as well.
const std::vector<std::string>& ContentChecker::searchPaths() {
    return AppDelegate::searchPaths();
}

// hasStartupFrame searches these sheets, so a name added or removed here changes the result for
// icons, shots, boss bullets, pattern pictures and screen pictures alike. The list is built on the
// first call and the same object is returned afterwards.
const std::vector<std::string>& ContentChecker::startupSheets() {
    static const std::vector<std::string> sheets = {"mainui_1.plist",     "dailygift.plist",
                                                    "wheel.plist",        "bullets.plist",
                                                    "bullet_icons.plist", "craft_icons.plist"};
    return sheets;
}

ContentChecker::Problems ContentChecker::checkAll() {
    Problems all;
    // A braced list is evaluated from left to right, so the order written here is the order of the
    // checks. checkLevels runs GalaxyData::loadData before checkNamedAssets reads
    // AppConst::NUM_OF_GALAXY, and patterns already examined through a level are skipped by
    // checkPatterns.
    for (Problems part : {checkCatalogues(), checkLevels(), checkPatterns(), checkNamedAssets()}) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// ---- sheets and files -------------------------------------------------------------------------

const ContentChecker::Frames& ContentChecker::sheet(const std::string& plist, Problems* problems) {
    // A sheet is parsed once per checker. A later request for the same name returns here without
    // touching the file.
    auto cached = sheets_.find(plist);
    if (cached != sheets_.end()) return cached->second;
    // The entry is made before the file is opened, so a sheet that cannot be read is remembered as
    // an empty set of frames and is not tried again. Callers hold the returned reference while
    // other sheets load, as checkCatalogues does around hasStartupFrame, so sheets_ must be a
    // container whose references survive insertion.
    Frames& frames = sheets_[plist];
    auto& files = e2d::FileUtils::getInstance();
    std::string full = files.fullPathForFilename(plist);
    if (full.empty()) {
        if (problems) problems->push_back(plist + ": sheet not found");
        return frames;
    }
    e2d::ValueMap dict = files.getValueMapFromFile(full);
    const e2d::Value* framesValue = member(dict, "frames");
    const e2d::Value* metadata = member(dict, "metadata");
    // The type is tested as well as the presence, since the loop below walks this value as a map.
    if (!framesValue || framesValue->getType() != e2d::Value::Type::MAP) {
        if (problems) problems->push_back(plist + ": no \"frames\" dictionary");
        return frames;
    }
    // Metadata is optional: a sheet without that dictionary skips the picture test and still has
    // its frames read.
    if (metadata && metadata->getType() == e2d::Value::Type::MAP) {
        const e2d::Value* texture = member(metadata->asValueMap(), "textureFileName");
        // The picture is looked for in the folder the sheet was found in, not through the search
        // paths. A missing textureFileName joins an empty name here just to keep the expression
        // valid; the test on texture below reports it.
        std::filesystem::path picture =
            std::filesystem::path(full).parent_path() / (texture ? texture->asString() : std::string());
        if (!texture || !std::filesystem::is_regular_file(picture)) {
            if (problems) problems->push_back(plist + ": atlas picture missing beside the sheet");
        }
    }
    for (const auto& [name, value] : framesValue->asValueMap()) {
        FrameSize size;
        if (value.getType() == e2d::Value::Type::MAP) {
            const e2d::Value* source = member(value.asValueMap(), "sourceSize");
            const e2d::Value* rect = member(value.asValueMap(), "frame");
            // sourceSize is preferred, and the frame rectangle is used when sourceSize is absent
            // or does not parse. For a frame of "{{10,20},{64,32}}" the fallback gives 64 by 32,
            // its position in the atlas being ignored.
            if (!(source && parseSize(source->asString(), size.width, size.height)) && rect) {
                parseSize(rect->asString(), size.width, size.height);
            }
        }
        // The name is stored even when no size could be read, so a lookup by name succeeds and the
        // size keeps its initial value.
        frames[name] = size;
    }
    return frames;
}

// True when at least one start-up sheet has a frame of exactly this name. Sheets load on demand
// and the search stops at the first match, so later sheets may stay unread until a name needs
// them.
bool ContentChecker::hasStartupFrame(const std::string& name) {
    return std::any_of(startupSheets().begin(), startupSheets().end(),
                       [&](const std::string& plist) { return sheet(plist).count(name) > 0; });
}

// An empty name, as a blank data field would give, counts as missing without a lookup. Other names
// go through the root and search paths set by the constructor.
bool ContentChecker::hasFile(const std::string& name) const {
    return !name.empty() && e2d::FileUtils::getInstance().isFileExist(name);
}

// ---- catalogues ----------------------------------------------------------------------------------

void ContentChecker::loadCataloguesOnce() {
    // checkCatalogues and checkLevels both need these lists, and either may be called first or
    // alone. The flag keeps the second caller from loading into lists that are already filled.
    if (cataloguesLoaded_) return;
    cataloguesLoaded_ = true;
    BossData::loadData();
    CraftData::loadData();
    BulletData::loadData();
}

// For each level from 1 to levels, the sheet must hold the first picture of that level: texture 3
// at level 2 needs "craft_3_lv2_1.png". Pictures numbered after _1 are not looked for.
void ContentChecker::checkCraftSheet(int textureId, int levels, const std::string& who, Problems& out) {
    const std::string plist = AppConst::CRAFT_TEXTURE_PREFIX + str(textureId) + ".plist";
    const Frames& frames = sheet(plist, &out);
    // With no frames at all, the loop would add one line per level for a single cause.
    if (frames.empty()) return;
    for (int level = 1; level <= levels; ++level) {
        std::string first = "craft_" + str(textureId) + "_lv" + str(level) + "_1.png";
        if (!frames.count(first)) out.push_back(who + ": " + plist + " has no " + first);
    }
}

ContentChecker::Problems ContentChecker::checkCatalogues() {
    Problems out;
    loadCataloguesOnce();
    // The loops below do nothing on an empty list, so a data file that gave no entries has to be
    // reported here or it would pass unnoticed.
    if (CraftData::list.empty()) out.push_back(std::string(AppConst::CRAFT_DATA) + ": no crafts read");
    if (BulletData::list.empty())
        out.push_back(std::string(AppConst::BULLET_DATA) + ": no bullet types read");
    if (BossData::list.empty()) out.push_back(std::string(AppConst::BOSS_DATA) + ": no bosses read");

    for (const auto& [id, craft] : CraftData::list) {
        const std::string who = "craft " + str(id);
        // Level 1 is the craft as bought and has no upgrade price, so four prices mean five
        // levels.
        const size_t levels = craft.upgPrice.size() + 1;
        // Reports a list shorter than the number of levels, for example "armor covers 3 of 5
        // levels". A longer list passes.
        auto covers = [&](const char* field, size_t have) {
            if (have < levels)
                out.push_back(who + ": " + field + " covers " + str(int(have)) + " of " + str(int(levels)) +
                              " levels");
        };
        covers("armor", craft.armor.size());
        covers("slots", craft.slots.size());
        covers("deadX/deadY", craft.deadPoints.size());
        covers("slot_position", craft.slotPositions.size());
        if (craft.price <= 0) out.push_back(who + ": no price");
        checkCraftSheet(craft.textureId, int(levels), who, out);
        // checkCraftSheet has just loaded this sheet and passed on its problems, so this call
        // takes the frames from the cache and needs no place for reports.
        const Frames& frames = sheet(AppConst::CRAFT_TEXTURE_PREFIX + str(craft.textureId) + ".plist");
        for (size_t i = 0; i < levels; ++i) {
            const int level = int(i) + 1;
            const std::string at = who + " level " + str(level);
            // An icon is required under the craft's own id and under its texture id, which can be
            // different numbers.
            for (const std::string& icon : {AppConst::getCraftIconTextureName(id, level),
                                            AppConst::getCraftIconTextureName(craft.textureId, level)}) {
                if (!hasStartupFrame(icon)) out.push_back(at + ": icon frame " + icon + " missing");
            }
            auto frame = frames.find("craft_" + str(craft.textureId) + "_lv" + str(level) + "_1.png");
            // The tests below need the picture's size and both slot lists at index i. Whatever is
            // absent here has been reported by checkCraftSheet or covers, so the level is skipped
            // without another line.
            if (frame == frames.end() || i >= craft.slots.size() || i >= craft.slotPositions.size()) continue;
            // Slot positions and dead points are measured against the level's first picture, with
            // (0, 0) as one corner.
            const FrameSize size = frame->second;
            const int slots = craft.slots[i];
            if (slots < 1 || slots > MAX_SLOTS) out.push_back(at + ": " + str(slots) + " gun slots");
            // Three slots with two positions is a problem, while two slots with three positions is
            // accepted.
            if (slots > int(craft.slotPositions[i].size())) {
                out.push_back(at + ": " + str(slots) + " slots but " +
                              str(int(craft.slotPositions[i].size())) + " slot positions");
            }
            // Goes through the whole list of positions, including any beyond the number of slots
            // in use.
            for (const e2d::Vec2& p : craft.slotPositions[i]) {
                if (!inside(p.x, p.y, size.width, size.height))
                    out.push_back(at + ": slot position off the picture");
            }
            // deadPoints is not part of the skip test above, so its length has to be checked
            // before it is indexed.
            if (i < craft.deadPoints.size() &&
                !inside(craft.deadPoints[i].x, craft.deadPoints[i].y, size.width, size.height)) {
                out.push_back(at + ": dead point off the picture");
            }
        }
    }

    for (const auto& [id, bullet] : BulletData::list) {
        const std::string who = "bullet " + str(id);
        // Counted as for crafts: one level more than there are upgrade prices.
        const size_t levels = bullet.upgPrice.size() + 1;
        for (auto [field, have] :
             {std::pair{"speed", bullet.speed.size()}, std::pair{"damage", bullet.damage.size()},
              std::pair{"reload", bullet.reload.size()}}) {
            if (have < levels)
                out.push_back(who + ": " + field + " covers " + str(int(have)) + " of " + str(int(levels)) +
                              " levels");
        }
        // Stops at the shortest of the lists so that no index runs past an end. With five levels
        // but three reload values, levels 1 to 3 are tested here and the gap is left to the report
        // above.
        for (size_t i = 0;
             i < std::min({levels, bullet.speed.size(), bullet.damage.size(), bullet.reload.size()}); ++i) {
            if (bullet.speed[i] <= 0 || bullet.damage[i] <= 0 || bullet.reload[i] <= 0) {
                out.push_back(who + " level " + str(int(i) + 1) +
                              ": speed, damage and reload must be positive");
            }
        }
        // The shot picture is named after the texture id, but the icon below is asked for by the
        // bullet's own id, at level 1.
        const std::string shot = "craft_bullet_" + str(bullet.textureId) + ".png";
        if (!hasStartupFrame(shot)) out.push_back(who + ": shot frame " + shot + " missing");
        const std::string icon = AppConst::getBulletIconTextureName(id, 1);
        if (!hasStartupFrame(icon)) out.push_back(who + ": icon frame " + icon + " missing");
        if (!hasFile(bullet.sfx)) out.push_back(who + ": sound \"" + bullet.sfx + "\" not found");
    }

    for (const auto& [id, boss] : BossData::list) {
        const std::string who = "boss " + str(id);
        if (boss.HP <= 0) out.push_back(who + ": no hit points");
        const std::string plist = AppConst::BOSS_TEXTURE_PREFIX + str(boss.textureId) + ".plist";
        const Frames& frames = sheet(plist, &out);
        // An empty result means the sheet gave no frames, and a line about one missing picture
        // would add nothing to that.
        if (!frames.empty() && !frames.count("1.png")) out.push_back(who + ": " + plist + " has no 1.png");
        const std::string icon = "boss_icon_" + str(boss.textureId) + ".png";
        if (!hasStartupFrame(icon)) out.push_back(who + ": icon frame " + icon + " missing");
        // Both bullet pictures must be in the start-up sheets; a frame of that name in the boss's
        // own sheet does not count.
        for (const std::string& texture : {boss.action_bullet_texture, boss.simple_bullet_texture}) {
            if (!hasStartupFrame(texture)) out.push_back(who + ": bullet frame \"" + texture + "\" missing");
        }
    }
    return out;
}

// ---- levels ----------------------------------------------------------------------------------------

ContentChecker::Problems ContentChecker::checkLevels() {
    Problems out;
    // The boss ids in the level files are compared with BossData::list below. Without this call,
    // running checkLevels alone would report every boss as unknown.
    loadCataloguesOnce();
    // Emptied first so that a repeated call judges what this load reads and not galaxies kept from
    // the previous one.
    GalaxyData::galaxies.clear();
    GalaxyData::loadData();
    if (GalaxyData::galaxies.empty()) {
        out.push_back(std::string(GalaxyData::FILE_NAME) + ": no galaxies read");
        return out;
    }
    const int levels = AppConst::MAX_LEVEL_OF_GALAXY;
    // Counts through the ids instead of walking the map, so that a gap is seen: with a count of 3
    // and galaxies 1 and 3 present, galaxy 2 is reported missing.
    for (int g = 1; g <= AppConst::NUM_OF_GALAXY; ++g) {
        const std::string who = "galaxy " + str(g);
        auto found = GalaxyData::galaxies.find(g);
        if (found == GalaxyData::galaxies.end()) {
            out.push_back(who + ": missing (ids must run 1.." + str(AppConst::NUM_OF_GALAXY) + ")");
            continue;
        }
        const Galaxy& galaxy = found->second;
        if (galaxy.name.empty()) out.push_back(who + ": no name");
        // Each level needs a point on the map. Extra points pass, though the loop below still
        // tests where they lie.
        if (int(galaxy.points.size()) < levels)
            out.push_back(who + ": " + str(int(galaxy.points.size())) + " map points");
        for (const e2d::Vec2& p : galaxy.points) {
            if (!inside(p.x, p.y, DESIGN_WIDTH, DESIGN_HEIGHT))
                out.push_back(who + ": map point off the page");
        }
        // unlockNext must be a level number within the galaxy, both 1 and the last level included.
        if (galaxy.unlockNext < 1 || galaxy.unlockNext > levels)
            out.push_back(who + ": unlockNext out of range");
        if (!hasFile("bg_" + str(g) + ".png"))
            out.push_back(who + ": map picture bg_" + str(g) + ".png not found");
        for (int level = 1; level <= levels; ++level) {
            const std::string file = LevelData::fileName(g, level);
            if (!hasFile(file)) {
                out.push_back(file + ": not found");
                // There is nothing to read for this level, and checks on an unfilled LevelInfo
                // would only repeat the same fault in other words.
                continue;
            }
            // A new object for each level, so a field the file leaves out cannot keep the value of
            // the level before.
            LevelInfo info;
            LevelData::readLevelInfo(info, g, level);
            if (!hasFile(info.background))
                out.push_back(file + ": background \"" + info.background + "\" not found");
            if (!BossData::list.count(info.bossId))
                out.push_back(file + ": boss " + str(info.bossId) + " not in the catalogue");
            if (info.gold <= 0) out.push_back(file + ": no gold reward");
            const std::vector<int>& t = info.time_star;
            // The length is tested first because the comparisons index the first three entries.
            // Limits may be equal but must not grow, and the last must be above zero: 90, 60, 30
            // and 60, 60, 30 pass, while 30, 60, 90 fails at the first comparison.
            if (t.size() < 3 || !(t[0] >= t[1] && t[1] >= t[2] && t[2] > 0)) {
                out.push_back(file + ": time_star needs three limits from loosest to tightest");
            }
            if (!hasFile(info.bulletml_file)) {
                out.push_back(file + ": pattern \"" + info.bulletml_file + "\" not found");
            } else {
                // Levels may share a pattern. checkPattern examines it once, and its reports carry
                // the pattern's name instead of the level's.
                checkPattern(info.bulletml_file, out);
            }
        }
    }
    return out;
}

// ---- patterns -----------------------------------------------------------------------------------

ContentChecker::Problems ContentChecker::checkPatterns() {
    Problems out;
    std::vector<std::string> names;
    std::error_code error;
    // Reads the xml folder directly under the root, without its subfolders and without the search
    // paths. With the error code argument, a folder that cannot be opened gives an empty range
    // instead of an exception, and the test below then reports that no documents were found.
    for (const auto& entry : std::filesystem::directory_iterator(root_ + "/xml", error)) {
        if (entry.path().extension() == ".xml") names.push_back(entry.path().filename().string());
    }
    if (names.empty()) out.push_back("xml: no pattern documents");
    // Directory order is unspecified, so the names are sorted to give the reports the same order
    // on each run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        checkPattern(name, out);
    return out;
}

void ContentChecker::checkPattern(const std::string& file, Problems& out) {
    // operator[] adds a name not met before with the value false. The mark is set before the
    // document is built, so a broken pattern is also reported just once, however many levels use
    // it.
    if (patternsSeen_[file]) return;
    patternsSeen_[file] = true;
    // The name is resolved through the search paths, also for names that checkPatterns took from
    // the xml folder. text is declared before the parser and so outlives it.
    const std::string text = e2d::FileUtils::getInstance().getStringFromFile(file);
    BulletMLParserTinyXML parser(text.c_str());
    try {
        parser.build();
    } catch (const BulletMLError& e) {
        out.push_back(file + ": does not build: " + e.what());
        // A failed build leaves no complete tree, so its nodes and references are not examined.
        return;
    }
    // No return here: a document without a top action can still have wrong pictures or references,
    // and those are reported as well.
    if (parser.getTopActions().empty()) out.push_back(file + ": no top action, the boss would never fire");
    if (parser.getRoot()) checkPatternNode(parser, *parser.getRoot(), file, out);
}

// Tests one element and then calls itself for each child, so the depth of the recursion is the
// nesting of the document. It does not step into the element a reference names, so actions that
// refer to each other cannot make it loop.
void ContentChecker::checkPatternNode(const BulletMLParser& parser, const BulletMLNode& node,
                                      const std::string& file, Problems& out) {
    // Having no picture name is allowed; a name that is given must be a frame of a start-up sheet.
    if (!node.getTexture().empty() && !hasStartupFrame(node.getTexture())) {
        out.push_back(file + ": bullet picture \"" + node.getTexture() + "\" is not a loaded frame");
    }
    // The lookups are made for their exception alone, and the element found is not used. Catching
    // it at each node lets one bad reference be reported while its children and the rest of the
    // document are still checked.
    try {
        switch (node.getName()) {
        case BulletMLNode::bulletRef:
            parser.getBulletRef(node.getRefID());
            break;
        case BulletMLNode::actionRef:
            parser.getActionRef(node.getRefID());
            break;
        case BulletMLNode::fireRef:
            parser.getFireRef(node.getRefID());
            break;
        default:
            break;
        }
    } catch (const BulletMLError& e) {
        out.push_back(file + ": " + e.what());
    }
    for (const BulletMLNode* child : node.children())
        checkPatternNode(parser, *child, file, out);
}

// ---- named assets ---------------------------------------------------------------------------------

ContentChecker::Problems ContentChecker::checkNamedAssets() {
    Problems out;
    for (const std::string& plist : startupSheets())
        sheet(plist, &out);

    // Pictures a screen loads as sheet frames; every one is also shipped as a loose file.
    std::vector<std::string> pictures = {AppConst::CRAFT_HP_BAR,
                                         AppConst::BOSS_HP_BAR,
                                         AppConst::GAME_PANEL,
                                         AppConst::CRAFT_ICON_BG,
                                         AppConst::GOLD_ICON,
                                         AppConst::PAUSE_IMG,
                                         AppConst::BTN_PAUSE_NORMAL,
                                         AppConst::BTN_PAUSE_CLICKED,
                                         AppConst::BTN_RESUME_NORMAL,
                                         AppConst::BTN_RESUME_CLICKED,
                                         AppConst::BTN_EXIT_NORMAL,
                                         AppConst::BTN_EXIT_CLICKED,
                                         AppConst::CRAFT_1,
                                         AppConst::CRAFT_ICON,
                                         AppConst::BOSS_1,
                                         AppConst::BULLET_TEXTURE_ACTION_1,
                                         AppConst::BULLET_TEXTURE_SIMPLE_1,
                                         AppConst::POPUP_RESULT_BG_WIN,
                                         AppConst::POPUP_RESULT_BG_LOSE,
                                         AppConst::POPUP_RESULT_INFO,
                                         AppConst::POPUP_RESULT_TEXT_COMPLETE,
                                         AppConst::POPUP_RESULT_TEXT_FAILED,
                                         AppConst::POPUP_RESULT_STAR_YELLOW,
                                         AppConst::POPUP_RESULT_STAR_GRAY,
                                         AppConst::POPUP_RESULT_BTN_REPLAY_NORMAL,
                                         AppConst::POPUP_RESULT_BTN_REPLAY_PRESSED,
                                         AppConst::POPUP_RESULT_BTN_NEXT_NORMAL,
                                         AppConst::POPUP_RESULT_BTN_NEXT_PRESSED,
                                         AppConst::POPUP_RESULT_BTN_EXIT_2_NORMAL,
                                         AppConst::POPUP_RESULT_BTN_EXIT_2_PRESSED,
                                         AppConst::TEXT_SHARE,
                                         AppConst::BTN_SHARE_FB_NORMAL,
                                         AppConst::BTN_SHARE_FB_CLICKED,
                                         AppConst::BTN_SHARE_GOOGLE_NORMAL,
                                         AppConst::BTN_SHARE_GOOGLE_CLICKED,
                                         AppConst::BTN_SHARE_YAPPA_NORMAL,
                                         AppConst::BTN_SHARE_YAPPA_CLICKED,
                                         AppConst::MENU_BG,
                                         AppConst::BTN_START_NORMAL,
                                         AppConst::BTN_START_CLICKED,
                                         AppConst::BTN_START_2_NORMAL,
                                         AppConst::BTN_START_2_CLICKED,
                                         AppConst::BTN_LEADERBOARD_NORMAL,
                                         AppConst::BTN_LEADERBOARD_CLICKED,
                                         AppConst::MUSIC_ON,
                                         AppConst::MUSIC_OFF,
                                         AppConst::SOUND_ON,
                                         AppConst::SOUND_OFF,
                                         AppConst::BTN_SETTING,
                                         AppConst::BTN_FB,
                                         AppConst::BTN_GOOGLE,
                                         AppConst::BTN_YAPPA,
                                         AppConst::BTN_PEXA,
                                         AppConst::BTN_GUEST_NORMAL,
                                         AppConst::BTN_GUEST_CLICKED,
                                         AppConst::TEXT_LOGINBY,
                                         AppConst::TEXT_PLAYASGUEST,
                                         AppConst::BTN_RECONNECT_NORMAL,
                                         AppConst::BTN_RECONNECT_CLICKED,
                                         AppConst::LOADING_BG,
                                         AppConst::BTN_OK_NORMAL,
                                         AppConst::BTN_OK_CLICKED,
                                         AppConst::BTN_NO_NORMAL,
                                         AppConst::BTN_NO_CLICKED,
                                         AppConst::BTN_RETRY_NORMAL,
                                         AppConst::BTN_RETRY_CLICKED,
                                         AppConst::BTN_CLOSE_NORMAL,
                                         AppConst::BTN_CLOSE_PRESSED,
                                         AppConst::POPUP_BACKGROUND,
                                         AppConst::INFO_ICON,
                                         AppConst::LOCK_ICON,
                                         AppConst::INVITE_TIP,
                                         AppConst::INVITE_BUTTON,
                                         AppConst::NO_AVATAR,
                                         AppConst::AVATAR_MASK,
                                         AppConst::AVATAR_FRAME,
                                         AppConst::GUIDE_1,
                                         AppConst::GUIDE_2,
                                         AppConst::TUTOR_ARROW,
                                         AppConst::BTN_SKIP_NORMAL,
                                         AppConst::BTN_SKIP_CLICKED,
                                         AppConst::BTN_QUIT_TUTOR_NORMAL,
                                         AppConst::BTN_QUIT_TUTOR_CLICKED,
                                         AppConst::SETTING_POPUP_BG,
                                         AppConst::TEXT_MUSIC,
                                         AppConst::TEXT_SOUND,
                                         AppConst::CHECK_BOX_CHECKED,
                                         AppConst::CHECK_BOX_UNCHECKED,
                                         AppConst::BTN_LOGOUT_NORMAL,
                                         AppConst::BTN_LOGOUT_CLICKED,
                                         AppConst::MESSAGE_POPUP_BG,
                                         AppConst::MESSAGE_LINE_BG,
                                         AppConst::MESSAGE_BUTTON,
                                         AppConst::MESSAGE_NEW_ICON,
                                         AppConst::MESSAGE_CLOSE_BTN_NORMAL,
                                         AppConst::MESSAGE_CLOSE_BTN_PRESSED,
                                         AppConst::MAP_MENU_BG,
                                         AppConst::MAP_LV_WHITE,
                                         AppConst::MAP_LV_GREEN,
                                         AppConst::MAP_LV_YELLOW,
                                         AppConst::MAP_STAR_YELLOW,
                                         AppConst::MAP_STAR_EMPTY,
                                         AppConst::MAP_CIRCLE_1,
                                         AppConst::MAP_CIRCLE_2,
                                         AppConst::MAP_CLAIM,
                                         AppConst::MAP_BTN_GEAR,
                                         AppConst::MAP_BTN_BACK_NORMAL,
                                         AppConst::MAP_BTN_BACK_PRESSED,
                                         AppConst::MAP_BTN_NEXT_NORMAL,
                                         AppConst::MAP_BTN_NEXT_PRESSED,
                                         AppConst::MAP_BTN_SHOP_NORMAL,
                                         AppConst::MAP_BTN_SHOP_PRESSED,
                                         AppConst::MAP_BTN_INVENT_NORMAL,
                                         AppConst::MAP_BTN_INVENT_PRESSED,
                                         AppConst::SHOP_BACKGROUND,
                                         AppConst::SHOP_FRAME,
                                         AppConst::SHOP_CIRCLE,
                                         AppConst::SHOP_LOGO,
                                         AppConst::SHOP_MONEY,
                                         AppConst::SHOP_SHOPING,
                                         AppConst::SHOP_INVENTORY,
                                         AppConst::SHOP_SHIP_NORMAL,
                                         AppConst::SHOP_SHIP_CLICK,
                                         AppConst::SHOP_SHIP_DISABLE,
                                         AppConst::SHOP_BULLET_NORMAL,
                                         AppConst::SHOP_BULLET_CLICK,
                                         AppConst::SHOP_BULLET_DISABLE,
                                         AppConst::SHOP_BUY_NORMAL,
                                         AppConst::SHOP_BUY_CLICK,
                                         AppConst::SHOP_BUY_DISABLE,
                                         AppConst::SHOP_EQUIP_NORMAL,
                                         AppConst::SHOP_EQUIP_CLICK,
                                         AppConst::SHOP_UPGRADE_NORMAL,
                                         AppConst::SHOP_UPGRADE_CLICK,
                                         AppConst::SHOP_PREVIOUS_NORMAL,
                                         AppConst::SHOP_PREVIOUS_CLICK,
                                         AppConst::SHOP_NEXT_NORMAL,
                                         AppConst::SHOP_NEXT_CLICK,
                                         AppConst::SHOP_BACK_NORMAL,
                                         AppConst::SHOP_BACK_CLICK,
                                         AppConst::INVENTORY_CIRCLE,
                                         AppConst::INVENTORY_EQUIP_NORMAL,
                                         AppConst::INVENTORY_EQUIP_CLICK,
                                         AppConst::INVENTORY_UPGRADE_NORMAL,
                                         AppConst::INVENTORY_UPGRADE_CLICK,
                                         AppConst::INVENTORY_UPGRADE_MONEY_ICON,
                                         AppConst::DAILYGIFT_BG,
                                         AppConst::DAILYGIFT_TEXT,
                                         AppConst::DAILYGIFT_MARK,
                                         AppConst::DAILYGIFT_ARROW,
                                         AppConst::DAILYGIFT_BACKICON1,
                                         AppConst::DAILYGIFT_BACKICON2,
                                         AppConst::DAILYGIFT_BACKICON3,
                                         AppConst::DAILYGIFT_RECEIVE_BTN,
                                         AppConst::DAILYGIFT_RECEIVE_BTN_CLICK,
                                         AppConst::DAILYGIFT_BTN,
                                         AppConst::BUTTON_GIFT,
                                         AppConst::DAILYGIFT_BTN_CLICK,
                                         AppConst::BUTTON_GIFT_CLICK,
                                         AppConst::BUTTON_WHEEL,
                                         AppConst::BUTTON_WHEEL_CLICK,
                                         AppConst::BUTTON_SPIN,
                                         AppConst::BUTTON_SPIN_CLICK,
                                         AppConst::BG_WHEEL,
                                         AppConst::WHEEL_TEXT,
                                         AppConst::WHEELS,
                                         AppConst::GOLD_ITEM};
    // Adds seven names, one per day, by putting 1 to 7 in place of the constant's placeholder.
    // They then go through the same two tests as the fixed names.
    for (int day = 1; day <= 7; ++day)
        pictures.push_back(formatted(AppConst::DAILYGIFT_DAY, str(day)));
    for (const char* userType : {"facebook", "google", "yappa"}) {
        pictures.push_back(formatted(AppConst::ICON_SOCIAL_SMALL, userType));
    }
    // The two tests are independent, so a picture missing from both places gives two lines. The
    // frame and the loose file must have the same name.
    for (const std::string& picture : pictures) {
        if (!hasStartupFrame(picture))
            out.push_back("picture " + picture + ": not a frame of the start-up sheets");
        if (!hasFile(picture)) out.push_back("picture " + picture + ": no file");
    }
    // Loaded as plain files only.
    for (const char* file : {"loading_bar_back.png", "loading_bar_front.png"}) {
        if (!hasFile(file)) out.push_back(std::string("picture ") + file + ": no file");
    }

    for (const char* sound :
         {AppConst::SOUND_BGM, AppConst::SOUND_BUTTON_CLICK, AppConst::SOUND_BEAM_START,
          AppConst::SOUND_SHOT_CANNON, AppConst::SOUND_SHOT_RICOCHET, AppConst::SOUND_MISSILE_EXPLOSION,
          AppConst::SOUND_BOSS_EXPLOSION, AppConst::SOUND_CRAFT_EXPLOSION, AppConst::SOUND_DAILY_BONUS,
          AppConst::SOUND_COINS_DROP, AppConst::SOUND_SPIN_WHEEL, AppConst::SOUND_CRAFT_HIT,
          AppConst::SOUND_BOSS_WARNING, AppConst::SOUND_JINGLE_WIN, AppConst::SOUND_JINGLE_LOSE}) {
        if (!hasFile(sound)) out.push_back(std::string("sound ") + sound + ": not found");
    }
    // Uses the same count as checkLevels. When this check is called alone and no galaxies have
    // been loaded, the count is the 1 set by the constructor, so one track is looked for.
    for (int galaxy = 1; galaxy <= AppConst::NUM_OF_GALAXY; ++galaxy) {
        const std::string track = formatted(AppConst::SOUND_BGM_GALAXY, str(galaxy));
        if (!hasFile(track)) out.push_back("sound " + track + ": not found");
    }
    // Battle feedback: the spark and the ring are frames of a start-up sheet, the banners loose files.
    for (const char* frame : {AppConst::FX_SPARK, AppConst::FX_DEATH_RING}) {
        if (!hasStartupFrame(frame))
            out.push_back(std::string("picture ") + frame + ": not a frame of the start-up sheets");
    }
    if (!hasFile(AppConst::BOSS_WARNING)) out.push_back(std::string("picture ") + AppConst::BOSS_WARNING + ": no file");
    // "tahoma.ttf" stands in for the system font of that name.
    for (const char* font :
         {AppConst::FONT_LIVEWIRED, AppConst::FONT_BATMAN, AppConst::FONT_ASPACE, "tahoma.ttf"}) {
        if (!hasFile(font)) out.push_back(std::string("font ") + font + ": not found");
    }
    for (const char* particle :
         {"burningFlare.plist", "burstFlare.plist", "chaoticFlare.plist", "pangFlare.plist",
          "circleGlow.plist", "blastWave.plist", "candleFlare.plist", "armCloud.plist", "toonCloud.plist",
          "dustBurst.plist", "dustRise.plist", "dustFlare.plist", "starGlow.plist", "fadeGlow.plist",
          "flatGlow.plist", "implodingGlow.plist", "implodingFlare.plist", "growingFlare.plist",
          "sparkFlare.plist"}) {
        checkParticle(particle, out);
    }
    return out;
}

void ContentChecker::checkParticle(const std::string& file, Problems& out) {
    auto& files = e2d::FileUtils::getInstance();
    // The full path is kept because a texture named by the particle file is looked for in the same
    // folder further down.
    std::string full = files.fullPathForFilename(file);
    if (full.empty()) {
        out.push_back("particle " + file + ": not found");
        return;
    }
    e2d::ValueMap dict = files.getValueMapFromFile(full);
    // An absent key reads as 0, so a file that leaves out maxParticles or particleLifespan fails
    // the tests below just as one that sets it to zero.
    auto number = [&](const char* key) {
        const e2d::Value* v = member(dict, key);
        return v ? v->asFloat() : 0.0f;
    };
    if (number("maxParticles") < 1) out.push_back("particle " + file + ": no particles");
    if (number("particleLifespan") <= 0) out.push_back("particle " + file + ": particles never live");
    // A particle file may embed its texture, name a picture file, or do both. Each one present is
    // checked separately, and having neither is a problem in itself.
    const e2d::Value* embedded = member(dict, "textureImageData");
    const e2d::Value* named = member(dict, "textureFileName");
    static const uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G'};
    if (embedded) {
        std::vector<uint8_t> bytes = e2d::EmbeddedImageData::decode(embedded->asString());
        // The length has to be tested first, because std::equal reads four bytes from the start of
        // the vector without knowing where it ends. Data that decodes to nothing or to a few bytes
        // is caught by the same test.
        if (bytes.size() < 8 ||
            !std::equal(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE), bytes.begin())) {
            out.push_back("particle " + file + ": embedded texture is not a PNG");
        }
    }
    if (named) {
        // Looked for beside the particle file itself, so a picture of that name elsewhere on the
        // search paths does not satisfy the check.
        std::filesystem::path beside = std::filesystem::path(full).parent_path() / named->asString();
        if (!std::filesystem::is_regular_file(beside)) {
            out.push_back("particle " + file + ": texture " + named->asString() + " not beside it");
        }
    }
    if (!embedded && !named) out.push_back("particle " + file + ": no texture");
}

} // namespace kt_game_skyrift::testing
