// File access: search paths, whole-file reads, the writable folder, crash-safe
// writes and plists.
#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/AssetReader.h"
#include "engine/io/PlistReader.h"

#ifdef __ANDROID__
#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#endif

namespace e2d {
namespace {

// Under a file size limit (ulimit -f) the kernel kills a writer that crosses it
// with SIGXFSZ. Ignored, the write fails with EFBIG instead, which every writer
// here reports as a failed write, leaving the old file in place. Set before
// main, so even the log's writes to a redirected stream cannot end the game.
// Only the default (killing) disposition is replaced: a host that handles the
// signal itself, like the JVM the phone build runs in, keeps its handler.
bool ignoreFileSizeSignal() {
    struct sigaction current {};
    // A signal that already has a handler, or is already ignored, makes this return false with
    // nothing changed.
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return false;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    return ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
}
// Initialising this constant is what runs the call. Nothing reads the result, hence maybe_unused.
[[maybe_unused]] const bool FILE_SIZE_SIGNAL_IGNORED = ignoreFileSizeSignal();

// Everything written here is the player's (saves, captures): readable by the owner only.
constexpr mode_t WRITTEN_FILE_MODE = 0600;

// An empty string stays empty, since adding the slash would turn it into "/", the root of the file
// system. "maps" becomes "maps/" and "maps/" is unchanged.
std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::atomic<uint64_t> contentQueryCount{0};

bool isRegularFile(const std::string& path) {
    ++contentQueryCount;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string currentDirectory() {
    char buffer[4096];
    // getcwd fails when the path does not fit the buffer or the folder has been removed; "./" then
    // still points at the process's directory.
    if (::getcwd(buffer, sizeof buffer)) return withTrailingSlash(buffer);
    return "./";
}

// On a phone the content is the package's assets, reached by relative names.
std::string defaultResourceRoot() {
#ifdef __ANDROID__
    return "";
#else
    return currentDirectory();
#endif
}

// A package's assets are no files: a relative name that is not on the file
// system may still open through SDL.
bool isContentFile(const std::string& path) {
    if (isRegularFile(path)) return true;
    if (path.empty() || path[0] == '/') return false;
    ++contentQueryCount;
    return AssetReader::exists(path);
}

// "/a/b.xml" gives "/a", "/b.xml" gives "/" and "b.xml" gives ".", so the result is never empty
// for syncFolder to open.
std::string parentFolder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write may take fewer bytes than offered, so the loop moves past what was taken until nothing is
// left. An interrupted call is repeated; another error returns with errno still set for the
// caller's log line. A size of zero succeeds without a write, so an empty file can be written.
bool writeAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; without it a power cut can bring back the old name.
void syncFolder(const std::string& folder) {
    // Best effort: the rename has already succeeded by now, so a folder that cannot be opened or
    // synced does not turn the write into a failure.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The document's top-level container when it is of the wanted kind, else none.
Value parsePlist(const char* bytes, size_t size, const std::string& source, Value::Type wanted) {
    Value root;
    std::string error;
    if (!PlistReader::parse(bytes, size, root, error)) {
        logTagged("io", "malformed plist \"%s\": %s", source.c_str(), error.c_str());
        return {};
    }
    // PlistReader accepts either container, so the wanted kind is checked here. A successful parse
    // has a dict or an array on top, which is why the log line needs only those two words.
    if (root.getType() != wanted) {
        logTagged("io", "plist \"%s\" holds %s where %s was expected", source.c_str(),
                  root.getType() == Value::Type::MAP ? "a dict" : "an array",
                  wanted == Value::Type::MAP ? "a dict" : "an array");
        return {};
    }
    return root;
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : resourceRoot_(defaultResourceRoot()) {}

void FileUtils::setResourceRoot(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_ = withTrailingSlash(dir.empty() ? defaultResourceRoot() : dir);
    ++searchGeneration_;
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_ = paths;
    ++searchGeneration_;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
    ++searchGeneration_;
}

// The copy is made under the lock, so the caller can walk it while another thread changes the
// list.
std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

uint64_t FileUtils::searchGeneration() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchGeneration_;
}

uint64_t FileUtils::contentQueries() {
    return contentQueryCount.load();
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string FileUtils::resolve(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolutePath(name)) return isRegularFile(name) ? name : "";
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& entry : searchPaths_) {
        std::string folder;
        if (entry.empty() || entry == "." || entry == "./") {
            folder = resourceRoot_;
        } else if (isAbsolutePath(entry)) {
            folder = withTrailingSlash(entry);
        } else {
            folder = resourceRoot_ + withTrailingSlash(entry);
        }
        std::string candidate = folder + name;
        if (isContentFile(candidate)) return candidate;
    }
    std::string candidate = resourceRoot_ + name;
    return isContentFile(candidate) ? candidate : "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path = resolve(name);
    if (path.empty()) logTagged("io", "file not found: \"%s\"", name.c_str());
    return path;
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !resolve(name).empty();
}

// Reads into the string itself, sized from the file's length up front: a
// picture sheet is megabytes, and growing a string chunk by chunk copies it
// over and over. A file that grows meanwhile is still read to its end.
bool FileUtils::readFileAt(const std::string& fullPath, std::string& out) {
    out.clear();
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const size_t expected =
        ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    size_t filled = 0;
    // The extra byte leaves room for the read that returns 0: a 1000-byte file fills 1000 of 1001
    // bytes and ends without growing the buffer. It also keeps the size above zero when the length
    // is unknown, which the doubling below depends on.
    out.resize(expected + 1);
    for (;;) {
        // A full buffer would make the requested count zero, and the resulting 0 from read would
        // look like the end of the file, so it grows first.
        if (filled == out.size()) out.resize(out.size() * 2);
        ssize_t got = ::read(fd, out.data() + filled, out.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // close may overwrite errno, which callers use to report why the read failed.
            int savedErrno = errno;
            ::close(fd);
            out.clear();
            errno = savedErrno;
            return false;
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    out.resize(filled);
    return true;
}

bool FileUtils::readRegularFileAt(const std::string& fullPath, size_t maxBytes, std::string& out) {
    out.clear();
    // Non-blocking so that opening a FIFO returns at once instead of waiting for a writer.
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    int failure = 0;
    if (::fstat(fd, &info) != 0) {
        failure = errno;
    } else if (!S_ISREG(info.st_mode)) {
        failure = EINVAL;
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        failure = EFBIG;
    }
    // One byte past the cap tells a file that grew after fstat from one that fits.
    out.resize(failure ? 0 : static_cast<size_t>(info.st_size) + 1);
    size_t filled = 0;
    while (!failure && filled < out.size()) {
        ssize_t got = ::read(fd, out.data() + filled, out.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failure = errno;
        if (got <= 0) break;
        filled += static_cast<size_t>(got);
        if (filled == out.size() && filled <= maxBytes) out.resize(std::min(out.size() * 2, maxBytes + 1));
    }
    ::close(fd);
    if (!failure && filled > maxBytes) failure = EFBIG;
    if (failure) {
        out.clear();
        errno = failure;
        return false;
    }
    out.resize(filled);
    return true;
}

bool FileUtils::readContentAt(const std::string& fullPath, std::string& out) {
    ++contentQueryCount;
    std::string error;
    if (AssetReader::readAll(fullPath, out, error)) return true;
    logTagged("io", "cannot read \"%s\": %s", fullPath.c_str(), error.c_str());
    return false;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    std::string bytes;
    if (!readContentAt(path, bytes)) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

std::string FileUtils::defaultWritablePath() {
#ifdef __ANDROID__
    // The application's internal storage: private to it, kept across updates.
    if (char* pref = SDL_GetPrefPath(nullptr, "skyrift")) {
        std::string path = withTrailingSlash(pref);
        SDL_free(pref);
        return path;
    }
    logTagged("io", "no pref path from SDL: %s", SDL_GetError());
#endif
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && isAbsolutePath(xdg)) return withTrailingSlash(xdg) + "skyrift/";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* entry = ::getpwuid(::getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (home && *home) return withTrailingSlash(home) + ".local/share/skyrift/";
    return currentDirectory() + "skyrift-data/";
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The default is worked out on first use and kept, which is why writablePath_ is mutable in a
    // const method.
    if (writablePath_.empty()) writablePath_ = defaultWritablePath();
    // Checked on each call, so a folder deleted while the game runs is made again. A failure is
    // only logged and the path is returned all the same; the write that follows then fails and
    // reports it.
    if (!createDirectories(writablePath_)) {
        logTagged("io", "cannot create the writable folder \"%s\"", writablePath_.c_str());
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty `dir` brings the default back at the next getWritablePath, which is also when a new
    // folder is created.
    writablePath_ = dir.empty() ? std::string() : withTrailingSlash(dir);
}

// Parents are made before children. "/a/b/" yields "", which is skipped, then "/a", "/a/b" and
// finally "/a/b/", which already exists by then.
bool FileUtils::createDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t start = 0;
    while (start <= dir.size()) {
        size_t slash = dir.find('/', start);
        partial = dir.substr(0, slash == std::string::npos ? dir.size() : slash);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // EEXIST above is also what mkdir reports for a plain file of that name, so a last look
    // confirms that the path really is a folder.
    struct stat info {};
    return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeDataToFile(text.data(), text.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    return writeDataToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const void* bytes, size_t size, const std::string& fullPath) const {
    if (fullPath.empty()) return false;
    // The process id separates processes and the counter separates writes within one, threads
    // included. UserDefault reads the id back out of the name when it clears leftovers, so ".tmp-"
    // followed by the id has to keep its form.
    static std::atomic<unsigned> counter{0};
    const std::string temp =
        fullPath + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL refuses a name that already exists rather than writing into it. The temporary sits
    // beside the target because rename works only within one file system.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, WRITTEN_FILE_MODE);
    if (fd < 0) {
        logTagged("io", "cannot create \"%s\": %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    // The contents must be on the disk before the rename; otherwise a power cut could leave the
    // new name on an incomplete file.
    bool ok = writeAll(fd, static_cast<const uint8_t*>(bytes), size) && ::fsync(fd) == 0;
    // Saved before close and the calls after it can overwrite the reason for a failed write or
    // sync.
    int savedErrno = errno;
    // close stands first in the expression so that the descriptor is released even when the write
    // has failed.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), fullPath.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        logTagged("io", "writing \"%s\" failed: %s", fullPath.c_str(), std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(parentFolder(fullPath));
    return true;
}

ValueMap FileUtils::getValueMapFromData(const char* bytes, size_t size) const {
    // "data" takes the place of a file name in parsePlist's log lines.
    Value root = parsePlist(bytes, size, "data", Value::Type::MAP);
    return root.asValueMap();
}

ValueVector FileUtils::getValueVectorFromData(const char* bytes, size_t size) const {
    Value root = parsePlist(bytes, size, "data", Value::Type::VECTOR);
    return root.asValueVector();
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::vector<uint8_t> data = getDataFromFile(name);
    // getDataFromFile has already logged a missing or unreadable file; stopping here avoids a
    // second line calling it a malformed plist.
    if (data.empty()) return {};
    Value root = parsePlist(reinterpret_cast<const char*>(data.data()), data.size(), name, Value::Type::MAP);
    return root.asValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    std::vector<uint8_t> data = getDataFromFile(name);
    if (data.empty()) return {};
    Value root =
        parsePlist(reinterpret_cast<const char*>(data.data()), data.size(), name, Value::Type::VECTOR);
    return root.asValueVector();
}

} // namespace e2d
