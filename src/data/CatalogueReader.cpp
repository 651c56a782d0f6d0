// CatalogueReader: one function per record kind.
#include "data/CatalogueReader.h"

#include "data/JsonFieldReads.h"

namespace kt_game_skyrift {

namespace {

// "deadX" decides how many points there are; a missing "deadY" entry is 0.
std::vector<e2d::Vec2> readDeadPoints(const Json::Value& element) {
    std::vector<e2d::Vec2> points;
    const Json::Value& xs = JsonFields::member(element, "deadX");
    const Json::Value& ys = JsonFields::member(element, "deadY");
    if (!xs.isArray() || !ys.isArray()) return points;
    for (Json::ArrayIndex j = 0; j < xs.size(); ++j) {
        float y = j < ys.size() ? JsonFields::asFloat(ys[j]) : 0.0f;
        points.emplace_back(JsonFields::asFloat(xs[j]), y);
    }
    return points;
}

std::vector<std::vector<e2d::Vec2>> readSlotPositions(const Json::Value& element) {
    std::vector<std::vector<e2d::Vec2>> levels;
    const Json::Value& outer = JsonFields::member(element, "slot_position");
    if (!outer.isArray()) return levels;
    for (const Json::Value& inner : outer) {
        // A malformed level still takes its place so later levels keep their index.
        std::vector<e2d::Vec2> slots;
        if (inner.isArray()) {
            for (const Json::Value& p : inner) {
                slots.emplace_back(JsonFields::floatField(p, "x"), JsonFields::floatField(p, "y"));
            }
        }
        levels.push_back(std::move(slots));
    }
    return levels;
}

} // namespace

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
    galaxy.unlockNext = JsonFields::intField(element, "unlockNext", 10);
    const Json::Value& points = JsonFields::member(element, "points");
    if (points.isArray()) {
        for (const Json::Value& p : points) {
            // Positions are whole points: fractions in the file are cut toward zero.
            int x = JsonFields::intField(p, "x");
            int y = JsonFields::intField(p, "y");
            galaxy.points.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
    }
    return galaxy;
}

void CatalogueReader::levelFields(const Json::Value& levelObject, LevelInfo& info) {
    info.background = JsonFields::stringField(levelObject, "background");
    info.bossId = JsonFields::intField(levelObject, "bossId");
    info.bulletml_file = JsonFields::stringField(levelObject, "bulletml_file");
    info.gold = JsonFields::intField(levelObject, "gold");
    for (int t : JsonFields::intList(levelObject, "time_star"))
        info.time_star.push_back(t);
}

std::string CatalogueReader::levelFileName(int galaxyId, int level) {
    return std::to_string(galaxyId) + "_" + std::to_string(level) + ".json";
}

} // namespace kt_game_skyrift
