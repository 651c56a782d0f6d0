// The catalogues and levels the client ships, read by the server from the same
// generated content folder, so prices, upgrade costs, boss strength and star
// times have one source. The shop reply hands the catalogue records out as the
// files hold them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

namespace skyrift::server {

struct ItemStats {
    int id = 0;
    int price = 0;
    // Cost of the step from level L to L+1 at entry L-1; the top level has none.
    std::vector<int> upgPrice;
    // Crafts: gun slots per level. Bullets: damage of one shot per level.
    std::vector<int> slots;
    std::vector<int> damage;
    // Bullets: seconds between two shots of one slot, per level.
    std::vector<float> reload;

    int topLevel() const { return static_cast<int>(upgPrice.size()) + 1; }
};

struct LevelStats {
    int galaxyId = 0;
    int level = 0;
    int bossId = 0;
    int gold = 0;
    // Loosest to tightest star time.
    std::vector<int> timeStar;
};

class GameContent {
public:
    static constexpr int LEVELS_PER_GALAXY = 10;
    static constexpr int ITEM_CRAFT = 1;
    static constexpr int ITEM_BULLET = 2;

    // Reads every catalogue and level file of `folder`. Null, with a log line
    // per problem, when a catalogue is missing or unreadable: a server without
    // prices must not start. A missing level file only makes that level unplayable.
    [[nodiscard]] static std::unique_ptr<GameContent> load(const std::string& folder);
    // Content built from JSON texts, for tests and the fuzz target.
    [[nodiscard]] static std::unique_ptr<GameContent>
    fromTexts(const std::string& crafts, const std::string& bullets, const std::string& bosses,
              const std::string& galaxies, const std::map<std::string, std::string>& levels);

    // Null for an unknown item type or id.
    const ItemStats* item(int itemType, int itemId) const;
    const LevelStats* level(int galaxyId, int level) const;
    // 0 for an unknown boss.
    int bossHP(int bossId) const;
    int galaxyCount() const { return static_cast<int>(unlockNext.size()); }
    // The level whose first clear unlocks the next galaxy; 0 for an unknown galaxy.
    int unlockLevel(int galaxyId) const;

    // Every readable level, by (galaxy, level), and every item of one type, by id.
    const std::map<std::pair<int, int>, LevelStats>& allLevels() const { return levels; }
    const std::map<int, ItemStats>& allItems(int itemType) const {
        return itemType == ITEM_CRAFT ? craftStats : bulletStats;
    }

    const Json::Value& craftRecords() const { return crafts; }
    const Json::Value& bulletRecords() const { return bullets; }
    // {"crafts": [...], "bullets": [...]} as JSON text: the shop reply's data.
    const std::string& shopText() const { return shop; }

private:
    GameContent() = default;
    void readItems(const Json::Value& records, int itemType);
    void readBosses(const Json::Value& records);
    void readGalaxies(const Json::Value& records);
    void readLevel(int galaxyId, int level, const Json::Value& root);
    void writeShop();

    Json::Value crafts{Json::arrayValue};
    Json::Value bullets{Json::arrayValue};
    std::string shop;
    std::map<int, ItemStats> craftStats, bulletStats;
    std::map<int, int> bossHitPoints;
    std::map<int, int> unlockNext;
    std::map<std::pair<int, int>, LevelStats> levels;
};

} // namespace skyrift::server
