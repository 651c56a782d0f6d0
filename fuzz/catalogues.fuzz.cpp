// Fuzzes the craft, bullet and boss catalogues with one JSON text, along both
// ways it reaches them: the content files read at start-up (written to a
// scratch folder on the search path) and the shop reply's arrays.
#include <cstddef>
#include <cstdint>
#include <string>

#include <json/json.h>

#include "FuzzScratchFolder.h"
#include "data/AppConst.h"
#include "data/BossData.h"
#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/JsonFields.h"
#include "engine/base/Log.h"

using namespace kt_game_skyrift;

namespace {

void writeFile(const std::string& name, const std::string& text) {
    static const fuzz::ScratchFolder folder("catalogues");
    folder.write(name, text);
}

// The shop reply holds the arrays under these keys; a bare array is fed to all.
const Json::Value& arrayFor(const Json::Value& root, const char* key) {
    return root.isArray() ? root : JsonFields::member(root, key);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    e2d::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* name : {AppConst::CRAFT_DATA, AppConst::BULLET_DATA, AppConst::BOSS_DATA})
        writeFile(name, text);
    CraftData::list.clear();
    BulletData::list.clear();
    BossData::list.clear();
    CraftData::loadData();
    BulletData::loadData();
    BossData::loadData();
    (void)CraftData::getListData();
    (void)BulletData::getListData();

    Json::Value root;
    std::string error;
    if (JsonFields::parseText(text, root, error)) {
        CraftData::parseData(arrayFor(root, "crafts"));
        BulletData::parseData(arrayFor(root, "bullets"));
    }
    return 0;
}
