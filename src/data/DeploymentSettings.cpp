// Reading the deployment settings from the settings file and the environment.
#include "data/DeploymentSettings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>

#include "data/AppConst.h"
#include "data/KeyValueText.h"
#include "engine/base/Log.h"
#include "engine/base/LoggableUrl.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ProgramFolders.h"

namespace kt_game_skyrift {

namespace {

struct Entry {
    const char* fileKey;
    const char* envName;
    // A pointer to member names the field without an object; applyText and applyEnvironment join
    // it to the settings they are called on.
    std::string DeploymentSettings::*field;
};

// Both the file and the environment are applied through this table, so a setting without a row
// here can be set from neither. Every field is a string, which is why the two byte limits are kept
// as text and parsed when asked for.
const Entry ENTRIES[] = {
    {"SERVER_URL", "SKYRIFT_SERVER_URL", &DeploymentSettings::serverUrl},
    {"APP_LINK", "SKYRIFT_APP_LINK", &DeploymentSettings::appLink},
    {"PREVIEW_IMAGE_URL", "SKYRIFT_PREVIEW_IMAGE_URL", &DeploymentSettings::previewImageUrl},
    {"SIGNATURE_PREFIX", "SKYRIFT_SIGNATURE_PREFIX", &DeploymentSettings::signaturePrefix},
    {"SIGNATURE_SUFFIX", "SKYRIFT_SIGNATURE_SUFFIX", &DeploymentSettings::signatureSuffix},
    {"IDENTITY_URL", "SKYRIFT_IDENTITY_URL", &DeploymentSettings::identityUrl},
    {"DESKTOP_PLAYER", "SKYRIFT_DESKTOP_PLAYER", &DeploymentSettings::desktopPlayer},
    {"FACEBOOK_PAGE_URL", "SKYRIFT_FACEBOOK_PAGE_URL", &DeploymentSettings::facebookPageUrl},
    {"MAX_REPLY_BYTES", "SKYRIFT_MAX_REPLY_BYTES", &DeploymentSettings::maxReplyBytes},
    {"MAX_AVATAR_BYTES", "SKYRIFT_MAX_AVATAR_BYTES", &DeploymentSettings::maxAvatarBytes},
};

// Both bounds are themselves allowed: 1024 is the smallest accepted value and 268435456 the
// largest.
constexpr size_t SMALLEST_LIMIT = 1024;
constexpr size_t LARGEST_LIMIT = 256u << 20;

// True when the text is a byte count within the bounds; an empty text is the default, silently.
bool readLimit(const std::string& text, size_t& out) {
    // Leaves out untouched, so limitOf returns its fallback and reportLimit has nothing to log.
    if (text.empty()) return true;
    size_t used = 0;
    unsigned long long value = 0;
    try {
        // stoull throws when there is no number or it is too large for the type. Otherwise it
        // stops at the first character that does not belong, and used tells how far it came.
        value = std::stoull(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    // Comparing used with the length refuses trailing text: "2048kb" stops after 4 of 6
    // characters. The minus sign needs its own test because stoull accepts it and wraps the value
    // round to a large positive one.
    if (used != text.size() || text[0] == '-' || value < SMALLEST_LIMIT || value > LARGEST_LIMIT) return false;
    out = static_cast<size_t>(value);
    return true;
}

// Parses the text anew on each call and falls back without a log line; install() does the
// reporting, so repeated queries do not fill the log.
size_t limitOf(const std::string& text, size_t fallback) {
    size_t value = fallback;
    return readLimit(text, value) ? value : fallback;
}

// Judges by the same readLimit as limitOf, so the log and the limit in use cannot disagree. It
// changes nothing.
void reportLimit(const std::string& text, const char* key, size_t fallback) {
    size_t ignored = 0;
    if (!readLimit(text, ignored))
        e2d::logTagged("settings", "%s is not a byte count from %zu to %zu; %zu applies", key, SMALLEST_LIMIT,
                       LARGEST_LIMIT, fallback);
}

// The game server is reached over http or https only; "file:" and the other
// schemes a transfer library knows are no address for it.
bool isHttpAddress(const std::string& url) {
    std::string scheme = url.substr(0, url.find("://"));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https") &&
           url.size() > scheme.size() + 3;
}

const Entry* findEntry(const std::string& key) {
    for (const Entry& e : ENTRIES) {
        if (key == e.fileKey) return &e;
    }
    return nullptr;
}

// Built with the defaults on first use and kept until the program ends, so current() works before
// install() and its reference stays valid.
DeploymentSettings& installed() {
    static DeploymentSettings settings;
    return settings;
}

} // namespace

size_t DeploymentSettings::replyLimitBytes() const {
    return limitOf(maxReplyBytes, DEFAULT_MAX_REPLY_BYTES);
}

size_t DeploymentSettings::avatarLimitBytes() const {
    return limitOf(maxAvatarBytes, DEFAULT_MAX_AVATAR_BYTES);
}

void DeploymentSettings::applyText(const std::string& text, const std::string& origin) {
    int badLines = 0;
    for (const KeyValueText::Line& line : KeyValueText::parse(text)) {
        const Entry* entry = findEntry(line.key);
        if (!entry) {
            // With 25 unknown lines, 20 are logged one by one and the summary after the loop
            // reports 5 more.
            if (++badLines <= LOGGED_BAD_LINES)
                e2d::logTagged("settings", "%s:%d: not a known key=value line, skipped", origin.c_str(),
                               line.number);
            continue;
        }
        // A key that appears twice keeps the value applied last.
        this->*(entry->field) = line.value;
    }
    if (badLines > LOGGED_BAD_LINES)
        e2d::logTagged("settings", "%s: %d more lines that are not known key=value lines, skipped",
                       origin.c_str(), badLines - LOGGED_BAD_LINES);
}

void DeploymentSettings::applyEnvironment() {
    for (const Entry& e : ENTRIES) {
        // Only an unset variable is passed over. One set to an empty text still replaces the value
        // from the file.
        if (const char* value = std::getenv(e.envName)) this->*(e.field) = value;
    }
}

std::string DeploymentSettings::defaultDesktopPlayer() {
    const char* user = std::getenv("USER");
    return user && *user ? user : FALLBACK_DESKTOP_PLAYER;
}

std::string DeploymentSettings::settingsFilePath() {
    const char* fromEnv = std::getenv(FILE_ENV);
    // getenv gives null for an unset variable, which a std::string cannot be built from; the empty
    // text stands for it, so a variable set to nothing counts as unset too.
    return chooseSettingsFile(fromEnv ? fromEnv : "", e2d::ProgramFolders::configFolder(),
                              e2d::FileUtils::getInstance().getWritablePath());
}

std::string DeploymentSettings::chooseSettingsFile(const std::string& fromEnv,
                                                   const std::string& configFolder,
                                                   const std::string& writableFolder) {
    if (!fromEnv.empty()) return fromEnv;
    const std::string current = configFolder + FILE_NAME;
    const std::string earlier = writableFolder + FILE_NAME;
    std::error_code error;
    // The error_code overloads report failure as false instead of throwing. Anything at the
    // current path, even a folder, keeps the earlier file from being used. When neither exists the
    // current path is returned, so the log names the place where a new file belongs.
    if (configFolder.empty() ||
        (!std::filesystem::exists(current, error) && std::filesystem::is_regular_file(earlier, error)))
        return earlier;
    return current;
}

DeploymentSettings DeploymentSettings::load() {
    DeploymentSettings settings;
    std::string path = settingsFilePath();
    std::string text;
    // On failure the branches below read the reason from errno, so no call that might change it
    // may come in between.
    if (e2d::FileUtils::readRegularFileAt(path, MAX_FILE_BYTES, text)) {
        settings.applyText(text, path);
    } else if (errno == ENOENT) {
        e2d::logTagged("settings", "no settings file at %s; built-in local defaults apply", path.c_str());
    } else {
        // The "64 KB" in the text repeats MAX_FILE_BYTES; change both together.
        e2d::logTagged("settings", "settings file %s not read (%s); built-in local defaults apply", path.c_str(),
                       errno == EINVAL  ? "not a regular file"
                       : errno == EFBIG ? "larger than 64 KB"
                                        : std::strerror(errno));
    }
    // Runs whether or not a file was read, so a game without a settings file can be configured by
    // variables alone.
    settings.applyEnvironment();
    return settings;
}

const DeploymentSettings& DeploymentSettings::current() {
    return installed();
}

void DeploymentSettings::install(const DeploymentSettings& settings) {
    DeploymentSettings& target = installed();
    // A copy, so the caller's object may go afterwards. Assigning may free the old string buffers,
    // which makes pointers taken from an earlier install() invalid until they are set again below.
    target = settings;
    if (!isHttpAddress(target.serverUrl)) {
        e2d::logTagged("settings", "SERVER_URL %s is not an http or https address; %s applies",
                       e2d::loggableUrl(target.serverUrl).c_str(), DEFAULT_SERVER_URL);
        target.serverUrl = DEFAULT_SERVER_URL;
    }
    // Only logs: the text stays as written, and the limit functions apply the default by
    // themselves.
    reportLimit(target.maxReplyBytes, "MAX_REPLY_BYTES", DEFAULT_MAX_REPLY_BYTES);
    reportLimit(target.maxAvatarBytes, "MAX_AVATAR_BYTES", DEFAULT_MAX_AVATAR_BYTES);
    // These pointers go into the installed strings, so they must be taken after the last change to
    // serverUrl above. Any later change to these strings needs them taken again.
    AppConst::SERVER_URL = target.serverUrl.c_str();
    AppConst::APP_LINK = target.appLink.c_str();
    AppConst::PREVIEW_IMAGE_URL = target.previewImageUrl.c_str();
    e2d::logTagged("settings", "game server at %s", e2d::loggableUrl(target.serverUrl).c_str());
    // One empty text of the two is enough for the warning, and the settings stay installed all the
    // same.
    if (target.signaturePrefix.empty() || target.signatureSuffix.empty()) {
        e2d::logTagged("settings", "signature texts are not set; the server will refuse requests");
    }
}

} // namespace kt_game_skyrift
