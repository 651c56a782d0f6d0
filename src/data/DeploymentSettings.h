// Deployment settings: the game server's address, the invitation link, the
// share picture, the two signature texts shared with the server, and what
// the desktop build's social layer needs (the identity service that hands out
// login tokens, the player it logs in as, the game's page for shares).
//
// They are never compiled in. Each comes, last one winning, from the built-in
// local default, then the settings file, then the environment:
//
//   setting            file key            environment variable
//   server address     SERVER_URL          SKYRIFT_SERVER_URL
//   invitation link    APP_LINK            SKYRIFT_APP_LINK
//   share picture      PREVIEW_IMAGE_URL   SKYRIFT_PREVIEW_IMAGE_URL
//   signature prefix   SIGNATURE_PREFIX    SKYRIFT_SIGNATURE_PREFIX
//   signature suffix   SIGNATURE_SUFFIX    SKYRIFT_SIGNATURE_SUFFIX
//   identity service   IDENTITY_URL        SKYRIFT_IDENTITY_URL
//   desktop player     DESKTOP_PLAYER      SKYRIFT_DESKTOP_PLAYER
//   game's page        FACEBOOK_PAGE_URL   SKYRIFT_FACEBOOK_PAGE_URL
//   call reply limit   MAX_REPLY_BYTES     SKYRIFT_MAX_REPLY_BYTES
//   avatar limit       MAX_AVATAR_BYTES    SKYRIFT_MAX_AVATAR_BYTES
//
// The two limits are the largest server reply and avatar picture accepted, in
// bytes; a larger one fails its call or download. A value that is not a whole
// number from 1 KB to 256 MB is logged and the default kept. A server address
// that is not http or https is logged and the local default kept.
//
// The desktop player defaults to the login name in $USER, else "player".
//
// The settings file is the path in SKYRIFT_SETTINGS, else "skyrift.settings"
// in the configuration folder ($XDG_CONFIG_HOME/skyrift/, else
// ~/.config/skyrift/), which the game server reads too. A file left in the
// writable folder by earlier versions is still read while the configuration
// folder has none. One key=value per line, spaces around either side trimmed, only
// the first '=' separating; blank lines and lines starting with '#' are
// skipped. For example:
//
//   # the studio's staging server
//   SERVER_URL=https://staging.example.com/api/
//   SIGNATURE_PREFIX=<11 characters agreed with the server>
//   SIGNATURE_SUFFIX=<12 characters agreed with the server>
//
// The signature texts are secrets: no log line ever carries their values.
#pragma once

#include <cstddef>
#include <string>

namespace kt_game_skyrift {

struct DeploymentSettings {
    // The local game server of the development setup.
    static constexpr const char* DEFAULT_SERVER_URL = "http://127.0.0.1:8787/";
    static constexpr const char* DEFAULT_APP_LINK = "http://127.0.0.1:8787/invite";
    static constexpr const char* DEFAULT_PREVIEW_IMAGE_URL = "http://127.0.0.1:8787/static/share.png";
    static constexpr const char* DEFAULT_IDENTITY_URL = "http://127.0.0.1:8787/identity/";
    static constexpr const char* DEFAULT_FACEBOOK_PAGE_URL = "http://127.0.0.1:8787/page";
    static constexpr const char* FALLBACK_DESKTOP_PLAYER = "player";
    static constexpr const char* FILE_NAME = "skyrift.settings";
    static constexpr const char* FILE_ENV = "SKYRIFT_SETTINGS";
    // Far above any real settings file; a larger one is not read at all.
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;
    // Malformed lines logged one by one before the rest are only counted.
    static constexpr int LOGGED_BAD_LINES = 20;
    // The user data of a player far into the game is some tens of kilobytes.
    static constexpr size_t DEFAULT_MAX_REPLY_BYTES = 1u << 20;
    static constexpr size_t DEFAULT_MAX_AVATAR_BYTES = 2u << 20;

    std::string serverUrl = DEFAULT_SERVER_URL;
    std::string appLink = DEFAULT_APP_LINK;
    std::string previewImageUrl = DEFAULT_PREVIEW_IMAGE_URL;
    std::string identityUrl = DEFAULT_IDENTITY_URL;
    std::string desktopPlayer = defaultDesktopPlayer();
    std::string facebookPageUrl = DEFAULT_FACEBOOK_PAGE_URL;
    // Empty until configured: requests are then signed with empty texts and
    // the server will refuse them, which the log says once at launch.
    std::string signaturePrefix;
    std::string signatureSuffix;
    // As written; read through replyLimitBytes() and avatarLimitBytes().
    std::string maxReplyBytes;
    std::string maxAvatarBytes;

    size_t replyLimitBytes() const;
    size_t avatarLimitBytes() const;

    // Applies key=value lines over the current values; unknown keys and
    // malformed lines are logged by line number (never by value) and skipped.
    void applyText(const std::string& text, const std::string& origin);
    // Applies the SKYRIFT_* variables that are set.
    void applyEnvironment();
    // $USER when set and not empty, else "player".
    static std::string defaultDesktopPlayer();
    // The file named by SKYRIFT_SETTINGS, else the one in the configuration folder.
    static std::string settingsFilePath();
    // `fromEnv` when set; else the configuration folder's file, unless only the
    // writable folder has one (the earlier place). Folders end with '/'.
    static std::string chooseSettingsFile(const std::string& fromEnv, const std::string& configFolder,
                                          const std::string& writableFolder);

    // Defaults, then the settings file, then the environment.
    static DeploymentSettings load();

    // The settings in force; AppConst's SERVER_URL, APP_LINK and
    // PREVIEW_IMAGE_URL point into them after install().
    static const DeploymentSettings& current();
    static void install(const DeploymentSettings& settings);
};

} // namespace kt_game_skyrift
