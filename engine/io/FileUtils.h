// File access for the engine and the game: the resource root and its ordered
// search paths, full paths of names, whole-file reads, the writable folder
// with crash-safe writes, and XML plists read into Value.
//
// Names are looked up in the search paths in order and the first folder that
// holds the file wins; the resource root itself is tried last. Content is read
// through SDL (AssetReader), so on a phone, where the resource root is the
// application package, relative names are found and read inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace e2d {

class FileUtils {
public:
    static FileUtils& getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The folder relative search paths hang off; stored with a trailing '/'.
    // Defaults to the current directory at start-up (on a phone, the package).
    void setResourceRoot(const std::string& dir);
    std::string getResourceRoot() const;

    // Relative entries resolve against the resource root, absolute ones stay;
    // "" and "." mean the root itself. Kept in the given order.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    // Goes up whenever the resource root or the search paths change: a name
    // resolved earlier may mean another file once it has.
    uint64_t searchGeneration() const;

    // An absolute name that exists is itself; otherwise the first search path
    // holding the file, then the root. "" and a log line when nothing holds it.
    std::string fullPathForFilename(const std::string& name) const;
    // Like fullPathForFilename, without the log line for a miss.
    bool isFileExist(const std::string& name) const;
    static bool isAbsolutePath(const std::string& path);
    // How often the file system (or the package) has been asked about a
    // content file since start: each existence check made while resolving a
    // name, and each content read. A cache shows that it holds by leaving
    // this where it was.
    static uint64_t contentQueries();

    // Whole-file reads through the search paths; empty (and a log line) on failure.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;
    // Reads a file at a full path, no search; false (errno set) when it cannot be read.
    [[nodiscard]] static bool readFileAt(const std::string& fullPath, std::string& out);
    // Like readFileAt for a file that outside hands may have replaced: only a
    // regular file of at most `maxBytes` is read, so a FIFO cannot hang the
    // reader and a link to a device cannot fill the memory. False with errno
    // set: ENOENT when missing, EINVAL when not a regular file, EFBIG when too large.
    [[nodiscard]] static bool readRegularFileAt(const std::string& fullPath, size_t maxBytes, std::string& out);
    // Reads a content file at the path fullPathForFilename gave, through SDL:
    // the content folder here, the package's assets on a phone. False and a
    // log line when it cannot be read.
    [[nodiscard]] static bool readContentAt(const std::string& fullPath, std::string& out);

    // The folder for saves and captures, with a trailing '/', created when
    // first asked for. Defaults to $XDG_DATA_HOME/skyrift/ or ~/.local/share/skyrift/
    // (on a phone, the application's internal storage, from SDL's pref path).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);
    static bool createDirectories(const std::string& dir);

    // Crash-safe: a temporary file in the same folder is written and synced,
    // renamed over the target and the folder synced, so a reader sees either
    // the old file or the new one, never a torn mix. The file is created
    // readable by its owner only. A failed write (a full disk, a file size
    // limit) is logged and returns false with the old file untouched.
    [[nodiscard]] bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    [[nodiscard]] bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    [[nodiscard]] bool writeDataToFile(const void* bytes, size_t size, const std::string& fullPath) const;

    // XML plists (dict, array, key, string, integer, real, true, false, date as
    // text, data as its base64 text). A malformed document gives an empty
    // result and a log line.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueMap getValueMapFromData(const char* bytes, size_t size) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    ValueVector getValueVectorFromData(const char* bytes, size_t size) const;

private:
    FileUtils();
    std::string resolve(const std::string& name) const;
    static std::string defaultWritablePath();

    mutable std::mutex mutex_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    uint64_t searchGeneration_ = 0;
    mutable std::string writablePath_;
};

} // namespace e2d
