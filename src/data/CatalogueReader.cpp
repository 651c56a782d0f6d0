// CatalogueReader: one function per record kind.
#include "data/CatalogueReader.h"

#include "data/JsonFieldReads.h"

namespace kt_game_skyrift {

namespace {

// Every list member reads the same way: a member that is not an array is an
// empty list, and each element, even a malformed one, takes its place so that
// later entries keep their index.
template <typename ReadOne> auto readEach(const Json::Value& array, ReadOne readOne) {
    // The element type is whatever readOne returns, so one template serves points, dead points and
    // nested lists. decltype never evaluates the call, so naming the whole array there reads
    // nothing.
    std::vector<decltype(readOne(array, Json::ArrayIndex{}))> out;
    // An object must be stopped here as well: its size() counts members, and JsonCpp does not
    // accept a numeric index on it.
    if (!array.isArray()) return out;
    for (Json::ArrayIndex j = 0; j < array.size(); ++j)
        out.push_back(readOne(array[j], j));
    return out;
}

// Keeps fractions, unlike readWholePoint. The unnamed index is there only to fit the call readEach
// makes.
e2d::Vec2 readPoint(const Json::Value& p, Json::ArrayIndex) {
    float x = JsonFields::floatField(p, "x");
    float y = JsonFields::floatField(p, "y");
    return e2d::Vec2(x, y);
}

// "deadX" decides how many points there are; a missing "deadY" entry is 0.
std::vector<e2d::Vec2> readDeadPoints(const Json::Value& element) {
    const Json::Value& ys = JsonFields::member(element, "deadY");
    // Without a "deadY" array there are no points at all, however many "deadX" lists; only an
    // array that is too short is filled up. With deadX [10, 20, 30] and deadY [5, 6] the points
    // are (10,5), (20,6) and (30,0). Surplus "deadY" entries are ignored.
    if (!ys.isArray()) return {};
    return readEach(JsonFields::member(element, "deadX"), [&ys](const Json::Value& x, Json::ArrayIndex j) {
        float y = j < ys.size() ? JsonFields::asFloat(ys[j]) : 0.0f;
        return e2d::Vec2(JsonFields::asFloat(x), y);
    });
}

// The outer readEach walks the levels and the inner one the points of a level. A level that is not
// an array becomes an empty list in its place, so level L still sits at entry L-1.
std::vector<std::vector<e2d::Vec2>> readSlotPositions(const Json::Value& element) {
    return readEach(JsonFields::member(element, "slot_position"),
                    [](const Json::Value& level, Json::ArrayIndex) { return readEach(level, readPoint); });
}

// Positions are whole points: fractions in the file are cut toward zero.
e2d::Vec2 readWholePoint(const Json::Value& p, Json::ArrayIndex) {
    int x = JsonFields::intField(p, "x");
    int y = JsonFields::intField(p, "y");
    return e2d::Vec2(static_cast<float>(x), static_cast<float>(y));
}

} // namespace

// Nothing is checked here: the per-level lists may differ in length, and a record with id 0 is
// returned like any other. CraftData::insertAll is what drops it.
CraftInfo CatalogueReader::craft(const Json::Value& element) {
    CraftInfo info;
    info.id = JsonFields::intField(element, "id");
    info.name = JsonFields::stringField(element, "name");
    info.textureId = JsonFields::intField(element, "textureId");
    info.HP = JsonFields::intField(element, "HP");
    info.armor = JsonFields::intList(element, "armor");
    info.slots = JsonFields::intList(element, "slots");
    info.upgPrice = JsonFields::intList(element, "upgPrice");
    info.price = JsonFields::intField(element, "price");
    info.deadPoints = readDeadPoints(element);
    info.slotPositions = readSlotPositions(element);
    return info;
}

BulletInfo CatalogueReader::bullet(const Json::Value& element, bool withSfx) {
    BulletInfo info;
    info.id = JsonFields::intField(element, "id");
    info.name = JsonFields::stringField(element, "name");
    info.textureId = JsonFields::intField(element, "textureId");
    info.speed = JsonFields::floatList(element, "speed");
    info.damage = JsonFields::intList(element, "damage");
    info.reload = JsonFields::floatList(element, "reload");
    info.upgPrice = JsonFields::intList(element, "upgPrice");
    info.price = JsonFields::intField(element, "price");
    // With withSfx false the key is not even looked at, so sfx stays empty although the element
    // may carry one.
    if (withSfx) info.sfx = JsonFields::stringField(element, "sfx");
    return info;
}

BossInfo CatalogueReader::boss(const Json::Value& element) {
    BossInfo info;
    info.id = JsonFields::intField(element, "id");
    info.textureId = JsonFields::intField(element, "textureId");
    info.HP = JsonFields::intField(element, "HP");
    info.action_bullet_texture = JsonFields::stringField(element, "action_bullet_texture");
    info.simple_bullet_texture = JsonFields::stringField(element, "simple_bullet_texture");
    return info;
}

Galaxy CatalogueReader::galaxy(const Json::Value& element) {
    Galaxy galaxy;
    galaxy.id = JsonFields::intField(element, "id");
    galaxy.name = JsonFields::stringField(element, "name");
    // The fallback of 10 repeats the initial value of Galaxy::unlockNext; change both together.
    galaxy.unlockNext = JsonFields::intField(element, "unlockNext", 10);
    // A malformed point still takes an entry, which keeps the button of level n at entry n-1.
    galaxy.points = readEach(JsonFields::member(element, "points"), readWholePoint);
    return galaxy;
}

void CatalogueReader::levelFields(const Json::Value& levelObject, LevelInfo& info) {
    info.background = JsonFields::stringField(levelObject, "background");
    info.bossId = JsonFields::intField(levelObject, "bossId");
    info.bulletml_file = JsonFields::stringField(levelObject, "bulletml_file");
    info.gold = JsonFields::intField(levelObject, "gold");
    // Appends, while the fields above are overwritten. Reading two levels into one info would run
    // their star times together, so pass one whose list is empty.
    for (int t : JsonFields::intList(levelObject, "time_star"))
        info.time_star.push_back(t);
}

// Numbers are not padded: galaxy 3, level 12 gives "3_12.json". The underscore keeps galaxy 1,
// level 11 apart from galaxy 11, level 1.
std::string CatalogueReader::levelFileName(int galaxyId, int level) {
    return std::to_string(galaxyId) + "_" + std::to_string(level) + ".json";
}

} // namespace kt_game_skyrift
