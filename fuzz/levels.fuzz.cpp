// Fuzzes the galaxy catalogue and the level reader with one JSON text, written
// to a scratch folder on the search path as both files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppConst.h"
#include "data/GalaxyData.h"
#include "data/LevelData.h"
#include "data/LevelInfo.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

using namespace kt_game_skyrift;

namespace {

// Made on first use, removed when the process ends.
struct ScratchFolder {
    std::string path;
    ScratchFolder() : path("/tmp/skyrift-fuzz-levels-" + std::to_string(::getpid()) + "/") {
        e2d::FileUtils::createDirectories(path);
        e2d::FileUtils::getInstance().setSearchPaths({path});
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& scratchFolder() {
    static const ScratchFolder folder;
    return folder.path;
}

void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(scratchFolder() + name, std::ios::binary | std::ios::trunc) << text;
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
