// The galaxy catalogue, read once from "galaxy.json" at start-up. Reading it
// also fixes how many galaxies the player can unlock.
#pragma once

#include <map>

#include "data/Galaxy.h"

namespace kt_game_skyrift {

class GalaxyData {
public:
    GalaxyData() = delete;

    static constexpr const char* FILE_NAME = "galaxy.json";

    static std::map<int, Galaxy> galaxies;

    // Sets AppConst::NUM_OF_GALAXY to the number of galaxies read; a missing or
    // broken file leaves both the map and the count as they were.
    static void loadData();
    // A copy of the galaxy. An unknown id is a caller's mistake; it is logged
    // and answered with an empty galaxy rather than taking the game down.
    static Galaxy getGalaxy(int id);
};

} // namespace kt_game_skyrift
