// BulletMLManager: turns a pattern file into a built pattern document.
#pragma once

#include <string>

class BulletMLParser;

namespace kt_game_skyrift {

class BulletMLManager {
public:
    static BulletMLManager* getInstance();

    // A new built document owned by the caller. Null when the file cannot be
    // read, and null (with a tagged log line) when it is malformed, so that a
    // broken content file costs the level its pattern but never the game.
    // Every call parses again.
    BulletMLParser* parseML(const std::string& fileName);

private:
    BulletMLManager() = default;
};

} // namespace kt_game_skyrift
