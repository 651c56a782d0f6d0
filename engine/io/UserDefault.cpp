// The key-value store: loading, the file format and crash-safe flushing.
//
// File format (one element per value, everything in attributes so TinyXML
// never trims or folds whitespace):
//   <userDefault version="1">
//     <entry key="Key_SR_gold" type="int" value="120"/>
//   </userDefault>
// Types are "bool" ("true"/"false"), "int" (decimal) and "string". Markup
// characters and control bytes are written as character references, other
// bytes as they are; the reader works byte-wise, so any text round-trips
// exactly, including invalid UTF-8 and NUL.
#include "engine/io/UserDefault.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/XmlDepth.h"

namespace e2d {
namespace {

// Atomic because loggableKey is static and reads it without taking mutex_, possibly while another
// thread sets it.
std::atomic<UserDefault::KeyMask> keyMask{nullptr};

constexpr const char* ROOT_ELEMENT = "userDefault";
constexpr const char* ENTRY_ELEMENT = "entry";

// Turns raw bytes into text that fits between double quotes in an attribute; formatStore passes
// both keys and values through it. For example, a"b followed by a newline becomes a&quot;b&#x0A;.
std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned, so bytes from 0x80 up are not negative: a signed char would pass the c < 0x20 test
    // below and turn UTF-8 text into character references.
    for (unsigned char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                // The longest reference, such as &#x1F;, takes six characters and a terminator, so
                // eight bytes are enough.
                char ref[8];
                std::snprintf(ref, sizeof ref, "&#x%02X;", c);
                out += ref;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

// The names written here must match the ones parseEntry compares with. Any type other than bool
// and int is stored as "string" and comes back as a string after a reload.
const char* typeName(Value::Type type) {
    switch (type) {
    case Value::Type::BOOLEAN:
        return "bool";
    case Value::Type::INTEGER:
        return "int";
    default:
        return "string";
    }
}

// Strict decimal parse into the 32-bit range: "-12" passes, while "", "12x" and "2147483648" are
// refused and leave out unchanged. Nothing saturates, so a damaged number makes the load fail
// instead of changing a value quietly.
bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it on success, so an ERANGE left by an
    // earlier call would reject a good number.
    errno = 0;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    out = static_cast<int>(parsed);
    return true;
}

// Reads one entry into out. Attribute() gives null for a missing attribute, while an empty one
// such as value="" is present and accepted for a string. When a key occurs twice, the later entry
// wins.
bool parseEntry(const TiXmlElement* entry, std::map<std::string, Value>& out, std::string& error) {
    const std::string* key = entry->Attribute(std::string("key"));
    const std::string* type = entry->Attribute(std::string("type"));
    const std::string* value = entry->Attribute(std::string("value"));
    const std::string line = " at line " + std::to_string(entry->Row());
    if (!key || !type || !value) {
        error = "entry without key, type or value" + line;
        return false;
    }
    if (*type == "string") {
        out[*key] = Value(*value);
    } else if (*type == "int") {
        int number = 0;
        if (!parseInt(*value, number)) {
            // The key goes through loggableKey because this text ends up in the log by way of
            // keepCorruptFileAside.
            error = "value of \"" + UserDefault::loggableKey(*key) + "\" is not an int" + line;
            return false;
        }
        out[*key] = Value(number);
    } else if (*type == "bool") {
        if (*value != "true" && *value != "false") {
            error = "value of \"" + UserDefault::loggableKey(*key) + "\" is not a bool" + line;
            return false;
        }
        out[*key] = Value(*value == "true");
    } else {
        error = "unknown type \"" + *type + "\"" + line;
        return false;
    }
    return true;
}

// Still there as it was left: a file deleted or cut short since is written again.
bool fileHasSize(const std::string& path, size_t size) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && static_cast<size_t>(info.st_size) == size;
}

// Decides what load does next: MISSING and READ leave saving enabled, NOT_A_STORE has the file
// moved aside, and UNREADABLE blocks flushes so that data which may still be good is not
// overwritten.
enum class FileRead { MISSING, READ, UNREADABLE, NOT_A_STORE };

// A store is a small regular file. Anything else at its path (a FIFO, a link
// to a device, a file far larger than any profile) is not ours to trust, but
// it is moved aside like a corrupt store so the player can still save.
FileRead readFile(const std::string& path, std::string& text, std::string& reason) {
    struct stat info {};
    // lstat looks at the link itself, so a symbolic link whose target is gone does not count as
    // MISSING and goes on to the read below.
    if (::lstat(path.c_str(), &info) != 0) return FileRead::MISSING;
    // A folder in its place is left as it is, as an unreadable store.
    if (S_ISDIR(info.st_mode)) return errno = EISDIR, FileRead::UNREADABLE;
    // On failure errno picks the branch below, and for UNREADABLE load prints it, so no call that
    // could change errno may come in between.
    if (FileUtils::readRegularFileAt(path, UserDefault::MAX_FILE_BYTES, text)) return FileRead::READ;
    if (errno == EINVAL) {
        reason = "not a regular file";
    } else if (errno == EFBIG) {
        reason = "larger than " + std::to_string(UserDefault::MAX_FILE_BYTES) + " bytes";
    } else {
        return FileRead::UNREADABLE;
    }
    return FileRead::NOT_A_STORE;
}

// Temporary files of a flush whose writer died; left alone while their writer may still run.
void removeStaleTemporaries(const std::string& path) {
    // Splits the path into folder and file name: for "/a/b.xml" it scans "/a" for names starting
    // with "b.xml.tmp-". A path without a slash is looked up in the current directory.
    size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // The writer's process id follows the prefix; strtol stops at the first character that is
        // not a digit, so a suffix after the number does no harm.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 delivers nothing and just tests whether the process exists. ESRCH means it is
        // gone; EPERM means it runs under another user, so its file stays. Zero and negative ids
        // are excluded because kill would take them as process groups.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            ::unlink((folder + "/" + name).c_str());
        }
    }
    ::closedir(dir);
}

} // namespace

// Null removes the mask, and loggableKey then returns keys unchanged.
void UserDefault::setLoggableKey(KeyMask mask) {
    keyMask = mask;
}

std::string UserDefault::loggableKey(const std::string& key) {
    // Loaded once into a local, so the null test and the call use the same pointer even if the
    // mask is replaced in between.
    const KeyMask mask = keyMask;
    return mask ? mask(key) : key;
}

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

// Returns the one instance to its unloaded state, with unflushed values dropped and the default
// path in force again; the next access reads from disk. The key mask is not touched.
void UserDefault::resetInstanceForTesting() {
    UserDefault& store = getInstance();
    std::lock_guard<std::mutex> lock(store.mutex_);
    store.explicitPath_.clear();
    store.values_.clear();
    store.loaded_ = false;
    store.flushBlocked_ = false;
    store.onDisk_.clear();
}

// Switches to another file without saving: values not yet flushed to the old one are lost. Nothing
// is read here, as the next access loads the new file. The blocked flag and onDisk_ describe the
// old file and so are reset with it.
void UserDefault::setFilePath(const std::string& fullPath) {
    std::lock_guard<std::mutex> lock(mutex_);
    explicitPath_ = fullPath;
    values_.clear();
    loaded_ = false;
    flushBlocked_ = false;
    onDisk_.clear();
}

std::string UserDefault::getFilePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return filePathLocked();
}

// The caller holds mutex_. Members that already hold the lock use this instead of getFilePath,
// which would lock the non-recursive mutex a second time.
std::string UserDefault::filePathLocked() const {
    if (!explicitPath_.empty()) return explicitPath_;
    return FileUtils::getInstance().getWritablePath() + FILE_NAME;
}

// The caller holds mutex_. The flag is set before loading, so a file that fails to load is tried
// once and not again on each access, until setFilePath or a reset clears it.
void UserDefault::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    load(filePathLocked());
}

void UserDefault::load(const std::string& path) {
    removeStaleTemporaries(path);
    std::string text;
    std::string reason;
    const FileRead read = readFile(path, text, reason);
    if (read == FileRead::NOT_A_STORE) {
        keepCorruptFileAside(path, reason);
        return;
    }
    if (read == FileRead::UNREADABLE) {
        // An unreadable file may still hold good data: leave it and do not write over it.
        logTagged("store", "cannot read \"%s\" (%s); using defaults and not saving", path.c_str(),
                  std::strerror(errno));
        flushBlocked_ = true;
        return;
    }
    if (read == FileRead::MISSING) return;
    std::string error;
    // The parser fills values_ directly and may stop halfway, hence the clear below: a store is
    // taken whole or not at all.
    if (!parseStore(text, values_, error)) {
        values_.clear();
        keepCorruptFileAside(path, error);
        return;
    }
    // The exact bytes read, for flush to compare with. Every other outcome leaves this empty,
    // which no formatted store equals, so the next permitted flush writes.
    onDisk_ = std::move(text);
}

// Moves the file to the first free number: with .corrupt-1 and .corrupt-2 present it becomes
// .corrupt-3. Once it is moved, the path is free and saving goes on; if that fails, flushes are
// blocked so the original is not overwritten.
void UserDefault::keepCorruptFileAside(const std::string& path, const std::string& reason) {
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        struct stat info {};
        // rename replaces an existing target silently, so a name already taken is skipped to keep
        // earlier copies.
        if (::stat(aside.c_str(), &info) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            // A store written by an older build may be readable by everyone; the copy holds the session.
            ::chmod(aside.c_str(), 0600);
            logTagged("store", "\"%s\" is corrupt (%s); kept as \"%s\", using defaults", path.c_str(),
                      reason.c_str(), aside.c_str());
            return;
        }
        break;
    }
    logTagged("store",
              "\"%s\" is corrupt (%s) and could not be moved aside (%s); using defaults and not saving",
              path.c_str(), reason.c_str(), std::strerror(errno));
    flushBlocked_ = true;
}

bool UserDefault::parseStore(const std::string& text, std::map<std::string, Value>& out, std::string& error) {
    out.clear();
    // escape writes a NUL as a reference, so a raw one means damage. TinyXML would also stop at it
    // and see just the part before.
    if (text.find('\0') != std::string::npos) {
        error = "NUL byte in file";
        return false;
    }
    // Measured before TinyXML sees the text, since its parser recurses once per nested element and
    // deep input could exhaust the stack.
    if (XmlDepth::measure(text.data(), text.size(), MAX_NESTING) > MAX_NESTING) {
        error = "elements nested too deeply";
        return false;
    }
    TiXmlDocument document;
    // Legacy encoding reads byte by byte: stored text need not be valid UTF-8.
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document.Error()) {
        error = std::string(document.ErrorDesc()) + " at line " + std::to_string(document.ErrorRow());
        return false;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != ROOT_ELEMENT) {
        error = "no <userDefault> root";
        return false;
    }
    for (const TiXmlElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        if (entry->ValueStr() != ENTRY_ELEMENT) {
            error = "unexpected <" + entry->ValueStr() + "> at line " + std::to_string(entry->Row());
            return false;
        }
        if (!parseEntry(entry, out, error)) return false;
    }
    return true;
}

// The map is walked in key order, so equal contents give identical text whatever order they were
// set in; flush relies on this to recognise an unchanged store.
std::string UserDefault::formatStore(const std::map<std::string, Value>& values) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefault version=\"1\">\n";
    for (const auto& [key, value] : values) {
        text += "  <entry key=\"" + escape(key) + "\" type=\"" + typeName(value.getType()) + "\" value=\"" +
                escape(value.asString()) + "\"/>\n";
    }
    text += "</userDefault>\n";
    return text;
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Without this, a flush before the first access would write an empty store over the saved one.
    ensureLoaded();
    const std::string path = filePathLocked();
    if (flushBlocked_) {
        logTagged("store", "not saving: \"%s\" could not be read or moved aside", path.c_str());
        return false;
    }
    std::string text = formatStore(values_);
    // Skips the write when nothing changed since the last load or flush and the file still has the
    // expected length.
    if (text == onDisk_ && fileHasSize(path, text.size())) return true;
    // Forgotten before the attempt, so after a failure the next flush writes again even if the
    // values are back to what was last saved.
    onDisk_.clear();
    if (!FileUtils::getInstance().writeStringToFile(text, path)) {
        logTagged("store", "flush to \"%s\" failed", path.c_str());
        return false;
    }
    onDisk_ = std::move(text);
    return true;
}

void UserDefault::setValue(const std::string& key, Value value) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Loading has to come first: parseStore clears the map, so a value set before a later load
    // would be lost. The change stays in memory until flush.
    ensureLoaded();
    values_[key] = std::move(value);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    // find rather than operator[], which would insert an empty value for a missing key and have
    // the next flush save it.
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asBool();
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asInt();
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asString();
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    setValue(key, Value(value));
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    setValue(key, Value(value));
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    setValue(key, Value(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    // Erasing a missing key does nothing. A removed entry leaves the file at the next successful
    // flush.
    values_.erase(key);
}

bool UserDefault::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    // Tells a stored value that equals the caller's default from one that is absent, which the
    // getters cannot.
    return values_.count(key) != 0;
}

} // namespace e2d
