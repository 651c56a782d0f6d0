// CatalogueReader: the records of the content catalogues and level files as
// the game reads them, with each key's default. The server reads the same
// files through it, so a price, a boss's hit points or a star time means the
// same on both sides.
// Depends on: the field reads (JsonFieldReads), the record structs.
#pragma once

#include <string>

#include <json/json.h>

#include "data/BossInfo.h"
#include "data/BulletInfo.h"
#include "data/CraftInfo.h"
#include "data/Galaxy.h"
#include "data/LevelInfo.h"

namespace kt_game_skyrift {

class CatalogueReader {
public:
    CatalogueReader() = delete;

    static CraftInfo craft(const Json::Value& element);
    // `withSfx`: the content file names a sound; the server's shop list does not.
    static BulletInfo bullet(const Json::Value& element, bool withSfx);
    static BossInfo boss(const Json::Value& element);
    static Galaxy galaxy(const Json::Value& element);
    // The members of a level file's "Level" object into `info` (its galaxy
    // and level number are the caller's).
    static void levelFields(const Json::Value& levelObject, LevelInfo& info);
    // "<galaxy>_<level>.json", both in plain decimal.
    static std::string levelFileName(int galaxyId, int level);
};

} // namespace kt_game_skyrift
