// FontCache: open TrueType faces by file and pixel size, shared by every
// label and kept for the rest of the run (faces are small and few).
#pragma once

#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace e2d {

class FontCache {
public:
    static FontCache& getInstance();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // nullptr (logged once per file) when the face cannot be opened.
    TTF_Font* getFont(const std::string& fullPath, int pixelSize);
    // The full path of a font file found through FileUtils, else of the
    // bundled default font, else of a font installed on the system; "" when
    // none exists. `systemName` also tries "<name>.ttf".
    std::string resolve(const std::string& fileOrName, bool systemName);

private:
    FontCache() = default;
    ~FontCache() = default;

    bool initialised_ = false;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    std::unordered_map<std::string, bool> reported_;
};

} // namespace e2d
