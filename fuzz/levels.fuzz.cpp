// Fuzzes the galaxy catalogue and the level reader with one JSON text, written
// to a scratch folder on the search path as both files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratchFolder.h"
#include "data/AppConst.h"
#include "data/GalaxyData.h"
#include "data/LevelData.h"
#include "data/LevelInfo.h"
#include "engine/base/Log.h"

using namespace kt_game_skyrift;

namespace {

void writeFile(const std::string& name, const std::string& text) {
    static const fuzz::ScratchFolder folder("levels");
    folder.write(name, text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    e2d::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    writeFile(GalaxyData::FILE_NAME, text);
    writeFile(LevelData::fileName(1, 1), text);

    GalaxyData::galaxies.clear();
    GalaxyData::loadData();
    for (const auto& [id, galaxy] : GalaxyData::galaxies)
        (void)GalaxyData::getGalaxy(id);

    LevelInfo info;
    LevelData::readLevelInfo(info, 1, 1);
    return 0;
}
