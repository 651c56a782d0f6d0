// Reading "galaxy.json": default unlock level 10, button positions as whole
// design points, the first galaxy of an id kept.
#include "data/GalaxyData.h"

#include "data/AppConst.h"
#include "data/JsonFields.h"
#include "engine/base/Log.h"

namespace kt_game_skyrift {

std::map<int, Galaxy> GalaxyData::galaxies;

namespace {

Galaxy readGalaxy(const Json::Value& element) {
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

} // namespace

void GalaxyData::loadData() {
    Json::Value root;
    if (!JsonFields::parseFile(FILE_NAME, root)) return;
    const Json::Value& array = JsonFields::member(root, "Galaxy");
    if (array.isArray()) {
        for (const Json::Value& element : array) {
            Galaxy galaxy = readGalaxy(element);
            galaxies.emplace(galaxy.id, std::move(galaxy));
        }
    }
    AppConst::NUM_OF_GALAXY = static_cast<int>(galaxies.size());
}

Galaxy GalaxyData::getGalaxy(int id) {
    auto it = galaxies.find(id);
    if (it == galaxies.end()) {
        e2d::logTagged("data", "GalaxyData::getGalaxy: no galaxy %d, using an empty one", id);
        return Galaxy{};
    }
    return it->second;
}

} // namespace kt_game_skyrift
