// Deployment settings: defaults, the settings file, the environment over both,
// and the signature texts kept out of the log.
#include "data/DeploymentSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "data/AppConst.h"
#include "engine/base/Log.h"

namespace kt_game_skyrift {
namespace {

std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

const char* const VARIABLES[] = {
    "SKYRIFT_SERVER_URL",       "SKYRIFT_APP_LINK",         "SKYRIFT_PREVIEW_IMAGE_URL",
    "SKYRIFT_SIGNATURE_PREFIX", "SKYRIFT_SIGNATURE_SUFFIX", "SKYRIFT_SETTINGS",
    "SKYRIFT_IDENTITY_URL",     "SKYRIFT_DESKTOP_PLAYER",   "SKYRIFT_FACEBOOK_PAGE_URL",
    "SKYRIFT_MAX_REPLY_BYTES",  "SKYRIFT_MAX_AVATAR_BYTES"};

class DeploymentSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : VARIABLES)
            ::unsetenv(v);
        file_ = std::filesystem::temp_directory_path() / ("skyrift-settings-" + std::to_string(::getpid()));
        ::setenv("SKYRIFT_SETTINGS", file_.c_str(), 1);
        logLines().clear();
        e2d::setLogSink([](const std::string& line) { logLines().push_back(line); });
    }
    void TearDown() override {
        e2d::setLogSink(nullptr);
        for (const char* v : VARIABLES)
            ::unsetenv(v);
        std::filesystem::remove(file_);
        DeploymentSettings::install(DeploymentSettings{});
    }
    void writeFile(const std::string& text) { std::ofstream(file_) << text; }
    bool logged(const std::string& needle) {
        for (const auto& line : logLines())
            if (line.find(needle) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path file_;
};

TEST_F(DeploymentSettingsTest, WithoutFileOrEnvironmentTheLocalServerIsUsed) {
    DeploymentSettings s = DeploymentSettings::load();
    EXPECT_EQ(s.serverUrl, DeploymentSettings::DEFAULT_SERVER_URL);
    EXPECT_EQ(s.appLink, DeploymentSettings::DEFAULT_APP_LINK);
    EXPECT_EQ(s.previewImageUrl, DeploymentSettings::DEFAULT_PREVIEW_IMAGE_URL);
    EXPECT_EQ(s.signaturePrefix, "");
    EXPECT_EQ(s.signatureSuffix, "");
    DeploymentSettings::install(s);
    EXPECT_TRUE(logged("signature texts are not set"));
}

TEST_F(DeploymentSettingsTest, FileLinesAreReadAndEnvironmentWins) {
    writeFile("# deployment\n"
              "SERVER_URL = http://file.example/api \r\n"
              "\n"
              "APP_LINK=http://file.example/invite?a=b=c\n"
              "SIGNATURE_PREFIX=filepfx0011\n"
              "SIGNATURE_SUFFIX=filesfx00112\n");
    ::setenv("SKYRIFT_SIGNATURE_SUFFIX", "envsfx000112", 1);
    ::setenv("SKYRIFT_PREVIEW_IMAGE_URL", "http://env.example/p.png", 1);
    DeploymentSettings s = DeploymentSettings::load();
    EXPECT_EQ(s.serverUrl, "http://file.example/api") << "spaces around key and value are trimmed";
    EXPECT_EQ(s.appLink, "http://file.example/invite?a=b=c") << "only the first '=' separates";
    EXPECT_EQ(s.previewImageUrl, "http://env.example/p.png");
    EXPECT_EQ(s.signaturePrefix, "filepfx0011");
    EXPECT_EQ(s.signatureSuffix, "envsfx000112");
}

TEST_F(DeploymentSettingsTest, InstallPointsTheConstantsAtTheSettings) {
    DeploymentSettings s;
    s.serverUrl = "http://a.example/";
    s.appLink = "http://a.example/i";
    s.previewImageUrl = "http://a.example/p.png";
    DeploymentSettings::install(s);
    EXPECT_STREQ(AppConst::SERVER_URL, "http://a.example/");
    EXPECT_STREQ(AppConst::APP_LINK, "http://a.example/i");
    EXPECT_STREQ(AppConst::PREVIEW_IMAGE_URL, "http://a.example/p.png");
    EXPECT_EQ(DeploymentSettings::current().serverUrl, "http://a.example/");
}

TEST_F(DeploymentSettingsTest, DesktopSocialSettingsComeFromFileThenEnvironment) {
    struct Case {
        const char* fileKey;
        const char* envName;
        std::string DeploymentSettings::*field;
        std::string defaultValue;
    };
    const Case cases[] = {
        {"IDENTITY_URL", "SKYRIFT_IDENTITY_URL", &DeploymentSettings::identityUrl,
         DeploymentSettings::DEFAULT_IDENTITY_URL},
        {"DESKTOP_PLAYER", "SKYRIFT_DESKTOP_PLAYER", &DeploymentSettings::desktopPlayer,
         DeploymentSettings::defaultDesktopPlayer()},
        {"FACEBOOK_PAGE_URL", "SKYRIFT_FACEBOOK_PAGE_URL", &DeploymentSettings::facebookPageUrl,
         DeploymentSettings::DEFAULT_FACEBOOK_PAGE_URL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileKey);
        std::filesystem::remove(file_);
        ::unsetenv(c.envName);
        EXPECT_EQ(DeploymentSettings::load().*c.field, c.defaultValue);
        writeFile(std::string(c.fileKey) + "=from-file\n");
        EXPECT_EQ(DeploymentSettings::load().*c.field, "from-file");
        ::setenv(c.envName, "from-env", 1);
        EXPECT_EQ(DeploymentSettings::load().*c.field, "from-env");
    }
}

TEST_F(DeploymentSettingsTest, DesktopPlayerDefaultsToTheLoginName) {
    const char* saved = std::getenv("USER");
    const std::string user = saved ? saved : "";
    ::setenv("USER", "ada", 1);
    EXPECT_EQ(DeploymentSettings::defaultDesktopPlayer(), "ada");
    ::setenv("USER", "", 1);
    EXPECT_EQ(DeploymentSettings::defaultDesktopPlayer(), "player");
    ::unsetenv("USER");
    EXPECT_EQ(DeploymentSettings::defaultDesktopPlayer(), "player");
    if (saved) ::setenv("USER", user.c_str(), 1);
}

TEST_F(DeploymentSettingsTest, SignatureTextsNeverReachTheLog) {
    // A mistyped key and a line without '=' are reported, by line number only.
    writeFile("SIGNATURE_PREFX=typo5ecret1\n"
              "SIGNATURE_SUFFIX linewithout5ecret\n"
              "SIGNATURE_PREFIX=real5ecret1\n"
              "SIGNATURE_SUFFIX=real5ecret12\n");
    ::setenv("SKYRIFT_SIGNATURE_PREFIX", "env5ecret01", 1);
    DeploymentSettings s = DeploymentSettings::load();
    DeploymentSettings::install(s);
    EXPECT_EQ(s.signaturePrefix, "env5ecret01");
    EXPECT_EQ(s.signatureSuffix, "real5ecret12");
    ASSERT_TRUE(logged(":1: not a known key=value line"));
    ASSERT_TRUE(logged(":2: not a known key=value line"));
    for (const auto& line : logLines())
        EXPECT_EQ(line.find("5ecret"), std::string::npos) << line;
}

TEST_F(DeploymentSettingsTest, TheServerAddressIsLoggedWithoutCredentialsOrQuery) {
    writeFile("SERVER_URL=http://player:hunter2@127.0.0.1:8787/api/?session=s3cr3t#top\n");
    DeploymentSettings s = DeploymentSettings::load();
    DeploymentSettings::install(s);
    EXPECT_EQ(s.serverUrl, "http://player:hunter2@127.0.0.1:8787/api/?session=s3cr3t#top")
        << "only the log line is cut, the address in use is whole";
    ASSERT_TRUE(logged("[settings] game server at http://127.0.0.1:8787/api/"));
    for (const auto& line : logLines()) {
        for (const char* secret : {"player", "hunter2", "s3cr3t", "#top"})
            EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in: " << line;
    }
}

// What outside hands can leave at the settings path: a file far too large, a
// FIFO nobody writes to, a link to an endless device, thousands of bad lines.
// None may hang the start, fill the memory or flood the log.
TEST_F(DeploymentSettingsTest, HostileSettingsFilesCostABoundedReadAndABoundedLog) {
    struct Case {
        const char* label;
        void (*make)(const std::filesystem::path& at);
        const char* logFragment;
        size_t maxLines;
    };
    const Case cases[] = {
        {"twentyMegabytes",
         [](const std::filesystem::path& at) {
             std::ofstream(at) << "SERVER_URL=http://big.example/\n";
             std::filesystem::resize_file(at, 20u << 20);
         },
         "larger than", 4},
        {"fifo", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "not a regular file", 4},
        {"linkToDevZero", [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); },
         "not a regular file", 4},
        {"manyBadLines",
         [](const std::filesystem::path& at) {
             std::ofstream out(at);
             for (int i = 0; i < 4000; ++i) out << "not a setting\n";
             out << "SERVER_URL=http://after.example/\n";
         },
         "3980 more lines", DeploymentSettings::LOGGED_BAD_LINES + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(file_);
        c.make(file_);
        logLines().clear();
        const DeploymentSettings s = DeploymentSettings::load();
        EXPECT_TRUE(logged(c.logFragment));
        EXPECT_LE(logLines().size(), c.maxLines);
        EXPECT_EQ(s.serverUrl, std::string(c.label) == "manyBadLines" ? "http://after.example/"
                                                                       : DeploymentSettings::DEFAULT_SERVER_URL);
    }
}

TEST_F(DeploymentSettingsTest, ReplyLimitsAndTheServerAddressFallBackWhenUnusable) {
    struct Case {
        const char* reply;
        size_t replyLimit;
        bool logged;
    };
    const Case cases[] = {
        {"", DeploymentSettings::DEFAULT_MAX_REPLY_BYTES, false},
        {"65536", 65536, false},
        {"12", DeploymentSettings::DEFAULT_MAX_REPLY_BYTES, true},
        {"-5", DeploymentSettings::DEFAULT_MAX_REPLY_BYTES, true},
        {"lots", DeploymentSettings::DEFAULT_MAX_REPLY_BYTES, true},
        {"99999999999999999999999", DeploymentSettings::DEFAULT_MAX_REPLY_BYTES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        DeploymentSettings s;
        s.maxReplyBytes = c.reply;
        logLines().clear();
        DeploymentSettings::install(s);
        EXPECT_EQ(DeploymentSettings::current().replyLimitBytes(), c.replyLimit);
        EXPECT_EQ(logged("MAX_REPLY_BYTES is not a byte count"), c.logged);
    }
    EXPECT_EQ(DeploymentSettings{}.avatarLimitBytes(), DeploymentSettings::DEFAULT_MAX_AVATAR_BYTES);

    for (const char* address : {"file:///dev/zero", "ftp://example.com/", "example.com/api", "http://"}) {
        DeploymentSettings s;
        s.serverUrl = address;
        logLines().clear();
        DeploymentSettings::install(s);
        EXPECT_STREQ(AppConst::SERVER_URL, DeploymentSettings::DEFAULT_SERVER_URL) << address;
        EXPECT_TRUE(logged("is not an http or https address")) << address;
    }
}

// The file in the configuration folder wins; one left in the writable folder
// by an earlier version is read only while the configuration folder has none.
TEST(DeploymentSettingsFileTest, TheConfigurationFolderComesFirstAndTheEarlierPlaceIsStillRead) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("skyrift-settings-place-" + std::to_string(::getpid()));
    const std::string config = (root / "config").string() + "/";
    const std::string data = (root / "data").string() + "/";
    const struct {
        const char* fromEnv;
        bool inConfig;
        bool inData;
        std::string expected;
    } cases[] = {
        {"/chosen/by/env.settings", true, true, "/chosen/by/env.settings"},
        {"", false, false, config + DeploymentSettings::FILE_NAME},
        {"", true, false, config + DeploymentSettings::FILE_NAME},
        {"", true, true, config + DeploymentSettings::FILE_NAME},
        {"", false, true, data + DeploymentSettings::FILE_NAME},
    };
    for (const auto& c : cases) {
        fs::remove_all(root);
        fs::create_directories(config);
        fs::create_directories(data);
        if (c.inConfig) std::ofstream(config + DeploymentSettings::FILE_NAME) << "SERVER_URL=http://a/\n";
        if (c.inData) std::ofstream(data + DeploymentSettings::FILE_NAME) << "SERVER_URL=http://b/\n";
        EXPECT_EQ(DeploymentSettings::chooseSettingsFile(c.fromEnv, config, data), c.expected)
            << "env \"" << c.fromEnv << "\", config " << c.inConfig << ", data " << c.inData;
    }
    // Without a home folder there is no configuration folder: the writable one serves.
    EXPECT_EQ(DeploymentSettings::chooseSettingsFile("", "", data), data + DeploymentSettings::FILE_NAME);
    fs::remove_all(root);
}

} // namespace
} // namespace kt_game_skyrift
