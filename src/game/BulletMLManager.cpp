// BulletMLManager: turns a pattern file into a built pattern document.
#include "game/BulletMLManager.h"

#include <memory>

#include "bulletml/BulletMLError.h"
#include "bulletml/BulletMLParserTinyXML.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace kt_game_skyrift {

BulletMLManager* BulletMLManager::getInstance() {
    static BulletMLManager instance;
    return &instance;
}

BulletMLParser* BulletMLManager::parseML(const std::string& fileName) {
    e2d::FileUtils& files = e2d::FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(fileName);
    if (fullPath.empty()) return nullptr;
    std::string text;
    // An empty file counts as unreadable: null comes back without a log line, unlike for a
    // malformed document.
    if (!e2d::FileUtils::readContentAt(fullPath, text) || text.empty()) return nullptr;
    // Held by a unique_ptr so that a parser left half built by a throwing build() is deleted on
    // the way out.
    auto parser = std::make_unique<BulletMLParserTinyXML>(text.c_str());
    try {
        parser->build();
    } catch (const BulletMLError& error) {
        e2d::logTagged("bulletml",
                       "BulletMLManager::parseML: %s is malformed (%s); the level runs without it",
                       fileName.c_str(), error.what());
        return nullptr;
    }
    // Reached only when build() finished without throwing; from here on the caller must delete the
    // parser.
    return parser.release();
}

} // namespace kt_game_skyrift
