// The key-value store: bool, int and text values under text keys, kept in
// "UserDefault.xml" in the writable folder.
//
// The file is read on first use and written only by flush(), crash-safely, so
// the file on disk is always a complete earlier or later state. A file that
// does not parse, nests too deep, is too large or is not a regular file at
// all is moved aside as "UserDefault.xml.corrupt-<n>" (never over an earlier
// one), reported, and the defaults apply; if it cannot be moved the store
// refuses to flush rather than overwrite the player's data.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "engine/base/Value.h"

namespace e2d {

class UserDefault {
public:
    static constexpr const char* FILE_NAME = "UserDefault.xml";
    // Far above any profile (a few kilobytes); a larger file is not a store.
    static constexpr size_t MAX_FILE_BYTES = 8u << 20;
    // The format nests two deep; the margin leaves room for a newer format.
    static constexpr int MAX_NESTING = 16;

    static UserDefault& getInstance();
    // Forgets the loaded values and any explicit path, so the next use loads afresh.
    static void resetInstanceForTesting();

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // A value stored under another type converts the way Value does
    // (for example the text "12" reads as 12).
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key);

    // Writes every value; false (and a log line) when nothing was written.
    bool flush();

    // Points the store at another file (tests, `--data-dir`) and drops what was loaded.
    void setFilePath(const std::string& fullPath);
    // The explicit path, or UserDefault.xml in the writable folder.
    std::string getFilePath() const;

    // How a key appears in the store's log lines. Keys can carry secrets (the
    // game's profile keys hold the session), so their owner may install a
    // function that hides them; by default a key is logged as it is.
    using KeyMask = std::string (*)(const std::string& key);
    static void setLoggableKey(KeyMask mask);
    static std::string loggableKey(const std::string& key);

    // The file format, shared by the store and its fuzz target.
    [[nodiscard]] static bool parseStore(const std::string& text, std::map<std::string, Value>& out,
                                         std::string& error);
    static std::string formatStore(const std::map<std::string, Value>& values);

private:
    UserDefault() = default;
    void ensureLoaded();
    void load(const std::string& path);
    void keepCorruptFileAside(const std::string& path, const std::string& reason);
    void setValue(const std::string& key, Value value);
    std::string filePathLocked() const;

    mutable std::mutex mutex_;
    std::string explicitPath_;
    std::map<std::string, Value> values_;
    // The text the file was last read with or written as: a flush that would
    // write it again (a start that only restores the store) writes nothing,
    // sparing a crash-safe write and its syncs. Empty when unknown.
    std::string onDisk_;
    bool loaded_ = false;
    // Set when a corrupt or unreadable file could not be moved aside.
    bool flushBlocked_ = false;
};

} // namespace e2d
