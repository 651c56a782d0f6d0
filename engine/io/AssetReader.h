// AssetReader: content files read through SDL_RWops, whole or their first bytes.
//
// SDL opens an absolute name on the file system and, on a phone, a relative
// one inside the application package (its assets), which have no path on
// the file system at all; so content is read here, whatever holds it. Saves
// and other files of the writable folder are plain files and do not come
// through here.
//
// Depends on SDL2's RWops.
#pragma once

#include <string>

namespace e2d {

class AssetReader {
public:
    // True when the name opens for reading (a folder does not count).
    [[nodiscard]] static bool exists(const std::string& name);
    // The whole file into `out`; false, with SDL's reason in `error`, when it
    // cannot be opened or read to its end.
    [[nodiscard]] static bool readAll(const std::string& name, std::string& out, std::string& error);
    // At most `limit` bytes from the start of the file into `out` (fewer when
    // the file is shorter); false, with SDL's reason, when it cannot be opened.
    [[nodiscard]] static bool readStart(const std::string& name, size_t limit, std::string& out, std::string& error);
};

} // namespace e2d
