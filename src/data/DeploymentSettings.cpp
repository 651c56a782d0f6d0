// Reading the deployment settings from the settings file and the environment.
#include "data/DeploymentSettings.h"

#include <cstdlib>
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
    std::string DeploymentSettings::*field;
};

const Entry ENTRIES[] = {
    {"SERVER_URL", "SKYRIFT_SERVER_URL", &DeploymentSettings::serverUrl},
    {"APP_LINK", "SKYRIFT_APP_LINK", &DeploymentSettings::appLink},
    {"PREVIEW_IMAGE_URL", "SKYRIFT_PREVIEW_IMAGE_URL", &DeploymentSettings::previewImageUrl},
    {"SIGNATURE_PREFIX", "SKYRIFT_SIGNATURE_PREFIX", &DeploymentSettings::signaturePrefix},
    {"SIGNATURE_SUFFIX", "SKYRIFT_SIGNATURE_SUFFIX", &DeploymentSettings::signatureSuffix},
    {"IDENTITY_URL", "SKYRIFT_IDENTITY_URL", &DeploymentSettings::identityUrl},
    {"DESKTOP_PLAYER", "SKYRIFT_DESKTOP_PLAYER", &DeploymentSettings::desktopPlayer},
    {"FACEBOOK_PAGE_URL", "SKYRIFT_FACEBOOK_PAGE_URL", &DeploymentSettings::facebookPageUrl},
};

const Entry* findEntry(const std::string& key) {
    for (const Entry& e : ENTRIES) {
        if (key == e.fileKey) return &e;
    }
    return nullptr;
}

DeploymentSettings& installed() {
    static DeploymentSettings settings;
    return settings;
}

} // namespace

void DeploymentSettings::applyText(const std::string& text, const std::string& origin) {
    for (const KeyValueText::Line& line : KeyValueText::parse(text)) {
        const Entry* entry = findEntry(line.key);
        if (!entry) {
            e2d::logTagged("settings", "%s:%d: not a known key=value line, skipped", origin.c_str(),
                           line.number);
            continue;
        }
        this->*(entry->field) = line.value;
    }
}

void DeploymentSettings::applyEnvironment() {
    for (const Entry& e : ENTRIES) {
        if (const char* value = std::getenv(e.envName)) this->*(e.field) = value;
    }
}

std::string DeploymentSettings::defaultDesktopPlayer() {
    const char* user = std::getenv("USER");
    return user && *user ? user : FALLBACK_DESKTOP_PLAYER;
}

std::string DeploymentSettings::settingsFilePath() {
    const char* fromEnv = std::getenv(FILE_ENV);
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
    if (configFolder.empty() ||
        (!std::filesystem::exists(current, error) && std::filesystem::is_regular_file(earlier, error)))
        return earlier;
    return current;
}

DeploymentSettings DeploymentSettings::load() {
    DeploymentSettings settings;
    std::string path = settingsFilePath();
    auto& files = e2d::FileUtils::getInstance();
    if (files.isFileExist(path)) {
        settings.applyText(files.getStringFromFile(path), path);
    } else {
        e2d::logTagged("settings", "no settings file at %s; built-in local defaults apply", path.c_str());
    }
    settings.applyEnvironment();
    return settings;
}

const DeploymentSettings& DeploymentSettings::current() {
    return installed();
}

void DeploymentSettings::install(const DeploymentSettings& settings) {
    DeploymentSettings& target = installed();
    target = settings;
    AppConst::SERVER_URL = target.serverUrl.c_str();
    AppConst::APP_LINK = target.appLink.c_str();
    AppConst::PREVIEW_IMAGE_URL = target.previewImageUrl.c_str();
    e2d::logTagged("settings", "game server at %s", e2d::loggableUrl(target.serverUrl).c_str());
    if (target.signaturePrefix.empty() || target.signatureSuffix.empty()) {
        e2d::logTagged("settings", "signature texts are not set; the server will refuse requests");
    }
}

} // namespace kt_game_skyrift
