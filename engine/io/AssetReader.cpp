// AssetReader: SDL_RWops open, size and read loop.
#include "engine/io/AssetReader.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_rwops.h>
#include <sys/stat.h>

namespace e2d {
namespace {

// fopen opens a folder for reading on Linux; its reads then fail.
bool isFolder(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

SDL_RWops* openForReading(const std::string& name) {
    if (name.empty() || isFolder(name)) return nullptr;
    return SDL_RWFromFile(name.c_str(), "rb");
}

} // namespace

bool AssetReader::exists(const std::string& name) {
    SDL_RWops* file = openForReading(name);
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

// The size is a hint only (a package's compressed entries may not know it):
// the loop reads until SDL reports the end.
bool AssetReader::readAll(const std::string& name, std::string& out, std::string& error) {
    out.clear();
    SDL_RWops* file = openForReading(name);
    if (!file) {
        error = name.empty() ? "no name" : isFolder(name) ? "a folder" : SDL_GetError();
        return false;
    }
    const Sint64 size = SDL_RWsize(file);
    out.resize(size > 0 ? static_cast<size_t>(size) + 1 : 64 * 1024);
    size_t filled = 0;
    for (;;) {
        if (filled == out.size()) out.resize(out.size() * 2);
        const size_t got = SDL_RWread(file, out.data() + filled, 1, out.size() - filled);
        if (got == 0) break;
        filled += got;
    }
    out.resize(filled);
    const bool complete = size < 0 || filled >= static_cast<size_t>(size);
    if (!complete)
        error = "read stopped at " + std::to_string(filled) + " of " + std::to_string(size) + " bytes";
    SDL_RWclose(file);
    if (!complete) out.clear();
    return complete;
}

bool AssetReader::readStart(const std::string& name, size_t limit, std::string& out, std::string& error) {
    out.clear();
    SDL_RWops* file = openForReading(name);
    if (!file) {
        error = name.empty() ? "no name" : isFolder(name) ? "a folder" : SDL_GetError();
        return false;
    }
    out.resize(limit);
    size_t filled = 0;
    while (filled < limit) {
        const size_t got = SDL_RWread(file, out.data() + filled, 1, limit - filled);
        if (got == 0) break;
        filled += got;
    }
    out.resize(filled);
    SDL_RWclose(file);
    return true;
}

} // namespace e2d
