// The catalogues and levels the client ships, read by the server from the same generated content
// folder, so prices, upgrade costs, boss strength and star times have one source.
#include "server/rules/GameContent.h"

#include "server/base/Log.h"
#include "server/rules/JsonRead.h"

#include "data/CatalogueReader.h"
#include "data/JsonFieldReads.h"

namespace skyrift::server {

namespace {

// Bad fields of the shipped catalogues are worth a line on the server too.
void reportField(const std::string& line) {
    // The line goes in as an argument, so a percent sign in content text is not read as a format.
    logLine("content", "%s", line.c_str());
}

// Copies only what the server needs of a craft; damage and reload keep the defaults of ItemStats.
ItemStats craftItem(const Json::Value& element) {
    const kt_game_skyrift::CraftInfo craft = kt_game_skyrift::CatalogueReader::craft(element);
    ItemStats stats;
    stats.id = craft.id;
    stats.price = craft.price;
    stats.upgPrice = craft.upgPrice;
    stats.slots = craft.slots;
    return stats;
}

// The bullet counterpart: slots keeps its default here.
ItemStats bulletItem(const Json::Value& element) {
    const kt_game_skyrift::BulletInfo bullet = kt_game_skyrift::CatalogueReader::bullet(element, false);
    ItemStats stats;
    stats.id = bullet.id;
    stats.price = bullet.price;
    stats.upgPrice = bullet.upgPrice;
    stats.damage = bullet.damage;
    stats.reload = bullet.reload;
    return stats;
}

// load, fromTexts and readLevel all name a level through this, so file lookup, text lookup and log
// lines agree.
std::string levelFileName(int galaxyId, int level) {
    return kt_game_skyrift::CatalogueReader::levelFileName(galaxyId, level);
}

} // namespace

// Fills two things from one pass: the parsed stats used for lookups and the JSON list that
// writeShop sends on. Anything but an array adds nothing, and any type other than ITEM_CRAFT is
// treated as bullets.
void GameContent::readItems(const Json::Value& records, int itemType) {
    if (!records.isArray()) return;
    auto& stats = itemType == ITEM_CRAFT ? craftStats : bulletStats;
    // This local name hides the member `shop`, which writeShop fills; here it is the list for one
    // item type.
    auto& shop = itemType == ITEM_CRAFT ? crafts : bullets;
    int index = 0;
    for (const Json::Value& element : records) {
        // The scope lasts for one record and must exist before the record is read. The index
        // starts at 0 and also counts records skipped below, so "craft record 2" is the third in
        // the file.
        const kt_game_skyrift::JsonFields::RecordScope scope(
            (itemType == ITEM_CRAFT ? "craft record " : "bullet record ") + std::to_string(index++),
            reportField);
        ItemStats item = itemType == ITEM_CRAFT ? craftItem(element) : bulletItem(element);
        // The client drops id 0 and keeps the first record of an id; so does the shop here.
        if (item.id == 0 || stats.count(item.id)) continue;
        stats.emplace(item.id, std::move(item));
        // The element goes in as it was read, so the shop keeps fields that ItemStats has no place
        // for, in the file's order.
        shop.append(element);
    }
}

// Id 0 is dropped, and emplace keeps the first record when an id repeats.
void GameContent::readBosses(const Json::Value& records) {
    if (!records.isArray()) return;
    for (const Json::Value& element : records) {
        const kt_game_skyrift::BossInfo boss = kt_game_skyrift::CatalogueReader::boss(element);
        if (boss.id != 0) bossHitPoints.emplace(boss.id, boss.HP);
    }
}

// The ids stored here decide which levels are looked for, so this must run before the level loops
// of load and fromTexts. The first record of an id wins.
void GameContent::readGalaxies(const Json::Value& records) {
    if (!records.isArray()) return;
    for (const Json::Value& element : records) {
        const kt_game_skyrift::Galaxy galaxy = kt_game_skyrift::CatalogueReader::galaxy(element);
        unlockNext.emplace(galaxy.id, galaxy.unlockNext);
    }
}

// Stores one level under its galaxy and number, which come from the caller and not from the JSON
// itself.
void GameContent::readLevel(int galaxyId, int level, const Json::Value& root) {
    kt_game_skyrift::LevelInfo info;
    {
        // The inner block ends the scope as soon as the level's fields are read.
        const kt_game_skyrift::JsonFields::RecordScope scope(levelFileName(galaxyId, level), reportField);
        kt_game_skyrift::CatalogueReader::levelFields(JsonRead::member(root, "Level"), info);
    }
    LevelStats stats;
    stats.galaxyId = galaxyId;
    stats.level = level;
    stats.bossId = info.bossId;
    stats.gold = info.gold;
    stats.timeStar.assign(info.time_star.begin(), info.time_star.end());
    levels[{galaxyId, level}] = std::move(stats);
}

// Writes the shop's text once, so it must run after both readItems calls; items added later would
// be missing from it.
void GameContent::writeShop() {
    Json::Value data(Json::objectValue);
    data["crafts"] = crafts;
    data["bullets"] = bullets;
    shop = JsonRead::write(data);
}

// Returns null if any of the four catalogues cannot be read. Level files are optional: a missing
// or unreadable one is skipped, and level() then returns null for it.
std::unique_ptr<GameContent> GameContent::load(const std::string& folder) {
    std::unique_ptr<GameContent> content(new GameContent());
    Json::Value craftRoot, bulletRoot, bossRoot, galaxyRoot;
    // Stops at the first catalogue that fails, which is why the log line names the folder and not
    // the file.
    if (!JsonRead::parseFile(folder + "/Craft.json", craftRoot) ||
        !JsonRead::parseFile(folder + "/Bullet.json", bulletRoot) ||
        !JsonRead::parseFile(folder + "/Boss.json", bossRoot) ||
        !JsonRead::parseFile(folder + "/galaxy.json", galaxyRoot)) {
        logLine("content", "the catalogues in %s are incomplete; the server cannot price anything",
                folder.c_str());
        return nullptr;
    }
    content->readItems(JsonRead::member(craftRoot, "Craft"), ITEM_CRAFT);
    content->readItems(JsonRead::member(bulletRoot, "Bullet"), ITEM_BULLET);
    content->readBosses(JsonRead::member(bossRoot, "Boss"));
    content->readGalaxies(JsonRead::member(galaxyRoot, "Galaxy"));
    // Tries levels 1 to LEVELS_PER_GALAXY of each galaxy just read.
    for (const auto& [galaxyId, unlock] : content->unlockNext) {
        for (int level = 1; level <= LEVELS_PER_GALAXY; ++level) {
            Json::Value root;
            if (JsonRead::parseFile(folder + "/level/" + levelFileName(galaxyId, level), root))
                content->readLevel(galaxyId, level, root);
        }
    }
    content->writeShop();
    // Counts what was kept, so dropped duplicates and skipped levels do not show up in these
    // numbers.
    logLine("content", "%zu crafts, %zu bullet types, %zu bosses, %zu galaxies, %zu levels from %s",
            content->craftStats.size(), content->bulletStats.size(), content->bossHitPoints.size(),
            content->unlockNext.size(), content->levels.size(), folder.c_str());
    return content;
}

// Builds the same content from texts in memory, with level texts keyed by the names levelFileName
// gives. Unlike load it does not return null: a catalogue that fails to parse just stays empty,
// and without galaxies no level is read.
std::unique_ptr<GameContent> GameContent::fromTexts(const std::string& craftText,
                                                    const std::string& bulletText,
                                                    const std::string& bossText,
                                                    const std::string& galaxyText,
                                                    const std::map<std::string, std::string>& levelTexts) {
    std::unique_ptr<GameContent> content(new GameContent());
    // Reused for each text; it is read only after a parse that succeeded, so a failed text cannot
    // pass on the previous one's records.
    Json::Value root;
    std::string error;
    if (JsonRead::parse(craftText, root, error))
        content->readItems(JsonRead::member(root, "Craft"), ITEM_CRAFT);
    if (JsonRead::parse(bulletText, root, error))
        content->readItems(JsonRead::member(root, "Bullet"), ITEM_BULLET);
    if (JsonRead::parse(bossText, root, error)) content->readBosses(JsonRead::member(root, "Boss"));
    if (JsonRead::parse(galaxyText, root, error)) content->readGalaxies(JsonRead::member(root, "Galaxy"));
    for (const auto& [galaxyId, unlock] : content->unlockNext) {
        for (int level = 1; level <= LEVELS_PER_GALAXY; ++level) {
            auto it = levelTexts.find(levelFileName(galaxyId, level));
            if (it != levelTexts.end() && JsonRead::parse(it->second, root, error))
                content->readLevel(galaxyId, level, root);
        }
    }
    content->writeShop();
    return content;
}

// Null for an unknown type as well as an unknown id. The pointer leads into this object's map, so
// it must not be kept longer than the GameContent.
const ItemStats* GameContent::item(int itemType, int itemId) const {
    const auto* stats = itemType == ITEM_CRAFT    ? &craftStats
                        : itemType == ITEM_BULLET ? &bulletStats
                                                  : nullptr;
    if (!stats) return nullptr;
    auto it = stats->find(itemId);
    return it == stats->end() ? nullptr : &it->second;
}

// Null when the level was not loaded; the pointer has the same lifetime as those from item().
const LevelStats* GameContent::level(int galaxyId, int level) const {
    auto it = levels.find({galaxyId, level});
    return it == levels.end() ? nullptr : &it->second;
}

// 0 stands for an unknown boss, so callers cannot tell it from a boss listed with 0 hit points.
int GameContent::bossHP(int bossId) const {
    auto it = bossHitPoints.find(bossId);
    return it == bossHitPoints.end() ? 0 : it->second;
}

// 0 for a galaxy the catalogue lacks, the same as for one whose record says 0.
int GameContent::unlockLevel(int galaxyId) const {
    auto it = unlockNext.find(galaxyId);
    return it == unlockNext.end() ? 0 : it->second;
}

} // namespace skyrift::server
