// FontCache: SDL2_ttf faces and the font fallback chain.
#include "engine/render/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace e2d {
namespace {

constexpr const char* TAG = "font";
constexpr const char* DEFAULT_FONT_FILE = "tahoma.ttf";
// Last resort when the content's fonts are not on the search paths (tools
// and tests that run without generated content).
constexpr const char* SYSTEM_FONTS[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string findFile(const std::string& name) {
    FileUtils& files = FileUtils::getInstance();
    return files.isFileExist(name) ? files.fullPathForFilename(name) : std::string();
}

} // namespace

FontCache& FontCache::getInstance() {
    // Never destroyed: what it holds is shared with nodes and SDL objects
    // whose own teardown order at exit is unknown, and it stays reachable
    // for the leak checker.
    static FontCache* instance = new FontCache();
    return *instance;
}


std::string FontCache::resolve(const std::string& fileOrName, bool systemName) {
    std::string found = fileOrName.empty() ? std::string() : findFile(fileOrName);
    if (found.empty() && systemName && !fileOrName.empty()) {
        found = findFile(fileOrName + ".ttf");
        if (found.empty()) found = findFile(lower(fileOrName) + ".ttf");
    }
    if (!found.empty()) return found;
    if (!systemName && !reported_[fileOrName]) {
        reported_[fileOrName] = true;
        logTagged(TAG, "font \"%s\" not found, using the default font", fileOrName.c_str());
    }
    found = findFile(DEFAULT_FONT_FILE);
    if (!found.empty()) return found;
    for (const char* path : SYSTEM_FONTS) {
        if (FileUtils::isAbsolutePath(path) && FileUtils::getInstance().isFileExist(path)) return path;
    }
    if (!reported_[""]) {
        reported_[""] = true;
        logTagged(TAG, "no font at all: labels draw nothing");
    }
    return std::string();
}

TTF_Font* FontCache::getFont(const std::string& fullPath, int pixelSize) {
    if (fullPath.empty()) return nullptr;
    if (!initialised_) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            logTagged(TAG, "SDL2_ttf does not start: %s", TTF_GetError());
            return nullptr;
        }
        initialised_ = true;
    }
    pixelSize = std::max(1, pixelSize);
    std::string key = fullPath + "@" + std::to_string(pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pixelSize);
    if (!font) logTagged(TAG, "cannot open \"%s\": %s", fullPath.c_str(), TTF_GetError());
    fonts_[key] = font;
    return font;
}

} // namespace e2d
