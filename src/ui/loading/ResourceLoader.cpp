// Start-up loading of sheets, catalogues and profile.
#include "ui/loading/ResourceLoader.h"

#include "data/BossData.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GalaxyData.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace kt_game_skyrift {

const std::vector<const char*>& ResourceLoader::spriteSheets() {
    static const std::vector<const char*> sheets = {
        "mainui_1.plist", "dailygift.plist",    "wheel.plist",
        "bullets.plist",  "bullet_icons.plist", "craft_icons.plist",
    };
    return sheets;
}

// The sheets' pictures are read and laid out now and decoded when first drawn,
// unless the screen showing meanwhile hands them to the background decoder
// first (the loading screen does, once its own first frame is up): a level
// started straight from launch never decodes the menus' and popups' sheets.
void ResourceLoader::loadSpriteSheets() {
    e2d::SpriteFrameCache& cache = e2d::SpriteFrameCache::getInstance();
    e2d::TextureCache& textures = e2d::TextureCache::getInstance();
    const e2d::TextureCache::Decoding decoding = textures.getDecoding();
    if (decoding == e2d::TextureCache::Decoding::IN_BACKGROUND)
        textures.setDecoding(e2d::TextureCache::Decoding::ON_FIRST_USE);
    for (const char* sheet : spriteSheets()) {
        // A missing sheet only costs its pictures; the engine has logged why.
        if (!cache.addSpriteFramesWithFile(sheet)) e2d::logTagged("app", "sprite sheet %s not loaded", sheet);
    }
    textures.setDecoding(decoding);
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
