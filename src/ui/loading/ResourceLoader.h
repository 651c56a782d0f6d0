// The synchronous part of start-up: the shared sprite sheets, the content
// catalogues in the order the profile needs them, then the profile itself.
//
// The loading screen runs these while its bar fills; until that screen
// exists the launch hook runs them before opening the first level.
#pragma once

#include <vector>

namespace kt_game_skyrift {

class ResourceLoader {
public:
    ResourceLoader() = delete;

    // Sheet files added to the sprite-frame cache, in order.
    static const std::vector<const char*>& spriteSheets();

    static void loadSpriteSheets();
    // Bosses, crafts, player bullets, then galaxies.
    static void loadCatalogues();
    // Sheets, catalogues, then the profile from the local store.
    static void loadAll();
};

} // namespace kt_game_skyrift
