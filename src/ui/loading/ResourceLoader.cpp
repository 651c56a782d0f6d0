// Start-up loading of sheets, catalogues and profile.
#include "ui/loading/ResourceLoader.h"

#include "data/BossData.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GalaxyData.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"

namespace kt_game_skyrift {

const std::vector<const char*>& ResourceLoader::spriteSheets() {
    static const std::vector<const char*> sheets = {
        "mainui_1.plist", "dailygift.plist",    "wheel.plist",
        "bullets.plist",  "bullet_icons.plist", "craft_icons.plist",
    };
    return sheets;
}

void ResourceLoader::loadSpriteSheets() {
    e2d::SpriteFrameCache& cache = e2d::SpriteFrameCache::getInstance();
    for (const char* sheet : spriteSheets()) {
        // A missing sheet only costs its pictures; the engine has logged why.
        if (!cache.addSpriteFramesWithFile(sheet)) e2d::logTagged("app", "sprite sheet %s not loaded", sheet);
    }
}

void ResourceLoader::loadCatalogues() {
    // The profile counts crafts, bullets and galaxies, so all of them come first.
    BossData::loadData();
    CraftData::loadData();
    BulletData::loadData();
    GalaxyData::loadData();
}

void ResourceLoader::loadAll() {
    loadSpriteSheets();
    loadCatalogues();
    UserInfo::getInstance()->getDataFromCache();
}

} // namespace kt_game_skyrift
