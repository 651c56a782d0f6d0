// A per-process folder on the search path for fuzz targets whose parsers read
// files: made on first use, removed when the process ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/FileUtils.h"

namespace fuzz {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& target)
        : path_("/tmp/skyrift-fuzz-" + target + "-" + std::to_string(::getpid()) + "/") {
        e2d::FileUtils::createDirectories(path_);
        e2d::FileUtils::getInstance().setSearchPaths({path_});
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ + name, std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::string path_;
};

} // namespace fuzz
