// A fresh machine made ready to serve: the folders' and the settings file's
// modes, signature texts made up only where none are set and readable back by
// the settings reader, the earlier file places still used, operator dates.
#include "server/app/ServerInit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/app/IsoTime.h"
#include "server/app/ServerFolders.h"
#include "server/app/SettingsFile.h"
#include "server/base/Log.h"

namespace skyrift::server {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own and collects what the initialisation reports, so both
// the files and the messages can be checked.
class ServerInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Ids are reused, so
        // whatever an earlier process left under the same name is removed first.
        root_ = fs::temp_directory_path() / ("skyrift-init-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    static unsigned modeOf(const fs::path& path) {
        // Keeps the permission bits together with the set-id and sticky bits. The failure value
        // 0xFFFF lies outside that mask, so a missing file can never match an expected mode.
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0xFFFF;
    }
    static std::string textOf(const fs::path& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool run(ServerOptions& options, const fs::path& settings) {
        // Starts afresh, so the messages belong to the latest run only.
        said_.clear();
        return ServerInit::run(options, settings.string(),
                               [this](const std::string& line) { said_ += line + "\n"; });
    }

    fs::path root_;
    std::string said_;
};

TEST_F(ServerInitTest, AFreshMachineGetsPrivateFoldersTextsAndADatabase) {
    ServerOptions options;
    // None of the folders above the database or the settings file exist yet; the run has to create
    // them.
    options.database = "sqlite:" + (root_ / "state" / "skyrift" / "server.db").string();
    const fs::path settings = root_ / "config" / "skyrift" / "skyrift.settings";
    ASSERT_TRUE(run(options, settings)) << said_;

    // The options passed in are filled in place, so the server can go on with the generated texts
    // without reading the file back.
    EXPECT_EQ(options.signaturePrefix.size(), ServerOptions::PREFIX_LENGTH);
    EXPECT_EQ(options.signatureSuffix.size(), ServerOptions::SUFFIX_LENGTH);
    EXPECT_EQ(options.problem(), "");
    // Includes the folder above the settings folder, since each level that is created must be
    // private, not just the innermost one.
    for (const fs::path& folder : {root_ / "config", settings.parent_path(), root_ / "state" / "skyrift"})
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
    EXPECT_EQ(modeOf(settings), 0600u);
    EXPECT_TRUE(fs::is_regular_file(root_ / "state" / "skyrift" / "server.db"));
    // The game reads this file with the same reader: it must find the very texts the server took.
    auto values = SettingsFile::read(settings.string());
    EXPECT_EQ(values["SIGNATURE_PREFIX"], options.signaturePrefix);
    EXPECT_EQ(values["SIGNATURE_SUFFIX"], options.signatureSuffix);
    // It says where, and never what.
    EXPECT_NE(said_.find(settings.string()), std::string::npos) << said_;
    EXPECT_NE(said_.find(options.database), std::string::npos) << said_;
    // These messages may end up in logs, so neither text may appear in them.
    EXPECT_EQ(said_.find(options.signaturePrefix), std::string::npos) << said_;
    EXPECT_EQ(said_.find(options.signatureSuffix), std::string::npos) << said_;

    // A second run finds the texts set and leaves the file as it is.
    const std::string before = textOf(settings);
    // Repeats what a later start does: new options, filled from the file the first run wrote.
    ServerOptions again;
    again.database = options.database;
    again.applySettings(SettingsFile::read(settings.string()));
    ASSERT_TRUE(run(again, settings)) << said_;
    EXPECT_EQ(textOf(settings), before);
    EXPECT_EQ(again.signaturePrefix, options.signaturePrefix);
}

// The missing newline matters: a suffix line simply appended would join the previous one, and the
// prefix would read back as operators11SIGNATURE_SUFFIX=... instead of operators11.
TEST_F(ServerInitTest, OnlyTheMissingTextIsMadeUpAndTheOperatorsLinesStay) {
    const fs::path settings = root_ / "skyrift.settings";
    // The operator's file, without a final newline and readable by everyone.
    std::ofstream(settings) << "SERVER_PORT=9000\nSIGNATURE_PREFIX=operators11";
    fs::permissions(settings, fs::perms(0644));
    ServerOptions options;
    options.applySettings(SettingsFile::read(settings.string()));
    // Calls the one step directly, so no database is involved and the messages can be dropped.
    ASSERT_TRUE(ServerInit::provideSignatureTexts(options, settings.string(), [](const std::string&) {}));

    EXPECT_EQ(options.signaturePrefix, "operators11");
    auto values = SettingsFile::read(settings.string());
    EXPECT_EQ(values["SERVER_PORT"], "9000");
    EXPECT_EQ(values["SIGNATURE_PREFIX"], "operators11");
    EXPECT_EQ(values["SIGNATURE_SUFFIX"], options.signatureSuffix);
    EXPECT_EQ(options.signatureSuffix.size(), ServerOptions::SUFFIX_LENGTH);
    EXPECT_EQ(modeOf(settings), 0600u) << "a file holding secrets is made private";
}

TEST_F(ServerInitTest, AnUnwritableSettingsPlaceFailsWithTheReason) {
    // A regular file stands where a folder is needed. This fails for every user, whereas a folder
    // made read-only would not stop a test run as root.
    std::ofstream(root_ / "a-file") << "x";
    ServerOptions options;
    options.database = "sqlite:" + (root_ / "server.db").string();
    EXPECT_FALSE(run(options, root_ / "a-file" / "skyrift.settings"));
    EXPECT_NE(said_.find("cannot write the signature texts"), std::string::npos) << said_;
}

TEST_F(ServerInitTest, TheEarlierPlaceIsUsedWhileTheNewOneHasNoFile) {
    // Both paths end in a slash because the expected results are plain concatenations of folder
    // and file name.
    const std::string preferred = (root_ / "new").string() + "/";
    const std::string legacy = (root_ / "old").string() + "/";
    fs::create_directories(preferred);
    fs::create_directories(legacy);
    // All four combinations: the old place wins only when it alone has the file, and with no file
    // anywhere the new place is chosen.
    const struct {
        bool inNew, inOld;
        std::string expected;
    } cases[] = {
        {false, false, preferred + "server.db"},
        {true, false, preferred + "server.db"},
        {false, true, legacy + "server.db"},
        {true, true, preferred + "server.db"},
    };
    for (const auto& c : cases) {
        // Clears both places first, because the rows share the folders and a file from the
        // previous row would change the answer.
        fs::remove(preferred + "server.db");
        fs::remove(legacy + "server.db");
        if (c.inNew) std::ofstream(preferred + "server.db") << "";
        if (c.inOld) std::ofstream(legacy + "server.db") << "";
        EXPECT_EQ(ServerFolders::fileIn(preferred, legacy, "server.db"), c.expected)
            << "new " << c.inNew << ", old " << c.inOld;
    }
}

TEST(ServerFoldersTest, XdgVariablesAndTheHomeFolderGiveThePlaces) {
    const char* saved[] = {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "HOME"};
    // Copies the values into strings before anything is unset, since the pointers from getenv need
    // not outlive a change to the environment. Only variables that were set are kept.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* name : saved)
        if (const char* value = std::getenv(name)) kept.emplace_back(name, value);
    for (const char* name : saved)
        ::unsetenv(name);
    ::setenv("HOME", "/home/pilot", 1);
    EXPECT_EQ(ServerFolders::configFolder(), "/home/pilot/.config/skyrift/");
    EXPECT_EQ(ServerFolders::stateFolder(), "/home/pilot/.local/state/skyrift/");
    EXPECT_EQ(ServerFolders::legacyDataFolder(), "/home/pilot/.local/share/skyrift/");
    ::setenv("XDG_CONFIG_HOME", "/etc/xdg-pilot", 1);
    ::setenv("XDG_STATE_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(ServerFolders::configFolder(), "/etc/xdg-pilot/skyrift/");
    // XDG base directories have to be absolute, so the relative value is passed over and the
    // default under HOME still applies.
    EXPECT_EQ(ServerFolders::stateFolder(), "/home/pilot/.local/state/skyrift/");
    // Unsets everything before restoring, so a variable that was absent before the test is absent
    // again afterwards.
    for (const char* name : saved)
        ::unsetenv(name);
    for (const auto& [name, value] : kept)
        ::setenv(name.c_str(), value.c_str(), 1);
}

TEST(IsoTimeTest, OperatorDatesAreIso8601InUtc) {
    // Covers the epoch itself, an ordinary date, and 29 February 2000, a leap day in a century
    // year that exists only because 2000 is divisible by 400.
    const struct {
        int64_t seconds;
        const char* expected;
    } cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {1799112489, "2027-01-05T01:28:09Z"},
        {951782400, "2000-02-29T00:00:00Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsoTime::utc(c.seconds), c.expected) << c.seconds;
}

} // namespace
} // namespace skyrift::server
