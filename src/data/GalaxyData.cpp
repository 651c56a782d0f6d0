// Reading "galaxy.json": default unlock level 10, button positions as whole
// design points, the first galaxy of an id kept.
#include "data/GalaxyData.h"

#include "data/AppConst.h"
#include "data/CatalogueReader.h"
#include "data/JsonFields.h"
#include "engine/base/Log.h"

namespace kt_game_skyrift {

std::map<int, Galaxy> GalaxyData::galaxies;

void GalaxyData::loadData() {
    Json::Value root;
    if (!JsonFields::parseFile(FILE_NAME, root)) return;
    const Json::Value& array = JsonFields::member(root, "Galaxy");
    if (array.isArray()) {
        for (const Json::Value& element : array) {
            Galaxy galaxy = CatalogueReader::galaxy(element);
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
