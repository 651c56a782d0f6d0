#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "TestFolder.h"
#include "engine/io/FileUtils.h"

using e2d::UserDefault;
using e2d::testing::LogCapture;
using e2d::testing::readWholeFile;
using e2d::testing::TestFolder;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { pointAtFolder(); }
    void TearDown() override { UserDefault::resetInstanceForTesting(); }

    // What a fresh start of the game would see.
    UserDefault& reopen() {
        pointAtFolder();
        return UserDefault::getInstance();
    }
    void pointAtFolder() {
        UserDefault::resetInstanceForTesting();
        UserDefault::getInstance().setFilePath(path());
    }
    std::string path() const { return folder / "UserDefault.xml"; }
    std::vector<std::string> corruptCopies() const {
        std::vector<std::string> names;
        for (const auto& name : folder.listNames()) {
            if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TestFolder folder;
};

TEST_F(UserDefaultTest, MissingKeysGiveTheCallersDefaults) {
    UserDefault& store = UserDefault::getInstance();
    EXPECT_FALSE(store.getBoolForKey("nope"));
    EXPECT_TRUE(store.getBoolForKey("nope", true));
    EXPECT_EQ(store.getIntegerForKey("nope"), 0);
    EXPECT_EQ(store.getIntegerForKey("nope", -5), -5);
    EXPECT_EQ(store.getStringForKey("nope"), "");
    EXPECT_EQ(store.getStringForKey("nope", "dflt"), "dflt");
    EXPECT_FALSE(std::filesystem::exists(path())) << "reading must not create the file";
}

TEST_F(UserDefaultTest, ValuesOfEveryTypeSurviveFlushAndReload) {
    struct Case {
        std::string key;
        std::string text;
    };
    const std::vector<Case> texts = {
        {"empty", ""},
        {"markup", "a&b<c>\"d\" 'e'"},
        {"controls", "line\nbreak\ttab\rcr"},
        {"spaces", "  two  spaces  "},
        {"charRefLookalike", "&#x41; &amp;"},
        {"utf8", "Звезда ★"},
        {"invalidUtf8", "\xff\xfe\x80"},
        {"nul", std::string("a\0b", 3)},
        {"cdataEnd", "]]>"},
        {"key with \"quotes\" & <marks>", "v"},
    };
    UserDefault& store = UserDefault::getInstance();
    for (const Case& c : texts)
        store.setStringForKey(c.key, c.text);
    store.setIntegerForKey("int", -2147483647 - 1);
    store.setIntegerForKey("max", 2147483647);
    store.setBoolForKey("on", true);
    store.setBoolForKey("off", false);
    ASSERT_TRUE(store.flush());

    UserDefault& fresh = reopen();
    for (const Case& c : texts)
        EXPECT_EQ(fresh.getStringForKey(c.key, "missing"), c.text) << c.key;
    EXPECT_EQ(fresh.getIntegerForKey("int", 1), -2147483647 - 1);
    EXPECT_EQ(fresh.getIntegerForKey("max"), 2147483647);
    EXPECT_TRUE(fresh.getBoolForKey("on"));
    EXPECT_FALSE(fresh.getBoolForKey("off", true));
}

TEST_F(UserDefaultTest, OverwriteAndDeleteAreWhatTheNextStartSees) {
    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey("gold", 10);
    store.setStringForKey("gone", "x");
    ASSERT_TRUE(store.flush());
    store.setIntegerForKey("gold", 20);
    store.deleteValueForKey("gone");
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_EQ(reopen().getIntegerForKey("gold"), 10) << "unflushed changes are not on disk";
    UserDefault& again = UserDefault::getInstance();
    EXPECT_EQ(again.getStringForKey("gone"), "x");
    again.setIntegerForKey("gold", 20);
    again.deleteValueForKey("gone");
    ASSERT_TRUE(again.flush());
    UserDefault& last = reopen();
    EXPECT_EQ(last.getIntegerForKey("gold"), 20);
    EXPECT_FALSE(last.hasKey("gone"));
}

// A flush that would write what the file holds leaves it alone; a file taken
// away or changed behind the store's back is written again.
TEST_F(UserDefaultTest, AFlushOfWhatTheFileHoldsWritesNothingButAMissingOrChangedFileIsWritten) {
    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey("gold", 10);
    ASSERT_TRUE(store.flush());
    const std::string first = readWholeFile(path());
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        bool written;
    } cases[] = {
        {"nothing changed", [] {}, false},
        {"the file was deleted", [&] { std::filesystem::remove(path()); }, true},
        {"the file was cut short", [&] { std::filesystem::resize_file(path(), 10); }, true},
    };
    for (const Case& c : cases) {
        UserDefault& restarted = reopen();
        EXPECT_EQ(restarted.getIntegerForKey("gold"), 10) << c.name;
        c.meanwhile();
        // A marker the store never writes tells a file written again from one left alone.
        if (std::filesystem::exists(path())) std::filesystem::last_write_time(path(), std::filesystem::file_time_type{});
        ASSERT_TRUE(restarted.flush()) << c.name;
        EXPECT_EQ(readWholeFile(path()), first) << c.name;
        const bool rewritten = std::filesystem::last_write_time(path()) != std::filesystem::file_time_type{};
        EXPECT_EQ(rewritten, c.written) << c.name;
    }
    UserDefault& restarted = reopen();
    restarted.setIntegerForKey("gold", 11);
    ASSERT_TRUE(restarted.flush());
    EXPECT_EQ(reopen().getIntegerForKey("gold"), 11) << "a changed value is written";
}

TEST_F(UserDefaultTest, ReadsConvertBetweenStoredTypes) {
    UserDefault& store = UserDefault::getInstance();
    store.setStringForKey("numText", "12");
    store.setIntegerForKey("num", 7);
    store.setBoolForKey("flag", true);
    EXPECT_EQ(store.getIntegerForKey("numText"), 12);
    EXPECT_EQ(store.getStringForKey("num"), "7");
    EXPECT_TRUE(store.getBoolForKey("num"));
    EXPECT_EQ(store.getIntegerForKey("flag"), 1);
    EXPECT_EQ(store.getStringForKey("flag"), "true");
}

TEST_F(UserDefaultTest, DefaultFileLivesInTheWritableFolder) {
    UserDefault::resetInstanceForTesting();
    e2d::FileUtils::getInstance().setWritablePath(folder / "data");
    EXPECT_EQ(UserDefault::getInstance().getFilePath(), folder / "data/UserDefault.xml");
    e2d::FileUtils::getInstance().setWritablePath("");
}

TEST_F(UserDefaultTest, CorruptFilesAreKeptAsideAndReported) {
    const std::vector<std::string> broken = {
        "garbage, not xml",
        "<userDefault><entry key=\"a\" type=\"int\" value=\"1\"/>",
        "<other/>",
        "<userDefault><entry key=\"a\" type=\"int\" value=\"x1\"/></userDefault>",
        "<userDefault><entry key=\"a\" type=\"bool\" value=\"yes\"/></userDefault>",
        "<userDefault><entry key=\"a\" type=\"float\" value=\"1\"/></userDefault>",
        "<userDefault><entry key=\"a\" value=\"1\"/></userDefault>",
        "<userDefault><item key=\"a\" type=\"int\" value=\"1\"/></userDefault>",
        "",
    };
    int expectedCopies = 0;
    for (const std::string& text : broken) {
        folder.write("UserDefault.xml", text);
        LogCapture log;
        UserDefault& store = reopen();
        EXPECT_EQ(store.getIntegerForKey("a", 99), 99) << text;
        ++expectedCopies;
        const std::string kept = path() + ".corrupt-" + std::to_string(expectedCopies);
        EXPECT_EQ(readWholeFile(kept), text) << "an earlier copy must never be overwritten";
        EXPECT_TRUE(log.contains("[store]")) << text;
        EXPECT_TRUE(log.contains("kept as \"" + kept + "\"")) << text;
        EXPECT_FALSE(std::filesystem::exists(path()));
    }
    EXPECT_EQ(corruptCopies().size(), broken.size());

    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey("a", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(reopen().getIntegerForKey("a"), 1);
    EXPECT_EQ(readWholeFile(path() + ".corrupt-1"), broken[0]);
}

// What outside hands can leave at the store's path: a store nested deep enough
// to overflow the parser's stack, a FIFO nobody writes to, a link to an endless
// device, a file far larger than any profile. Each is moved aside unopened or
// unparsed, and the store saves again.
TEST_F(UserDefaultTest, HostileFilesAreMovedAsideAndTheStoreSavesAgain) {
    struct Case {
        const char* label;
        std::function<void(const std::string& at)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"deepStore",
         [](const std::string& at) {
             std::string text = "<userDefault>";
             for (int i = 0; i < 50000; ++i) text += "<entry>";
             std::ofstream(at) << text;
         },
         "nested too deeply"},
        {"fifo", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "not a regular file"},
        {"linkToDevZero", [](const std::string& at) { std::filesystem::create_symlink("/dev/zero", at); },
         "not a regular file"},
        {"oversize",
         [](const std::string& at) {
             std::filesystem::path file(at);
             std::ofstream(file) << "<userDefault>";
             std::filesystem::resize_file(file, UserDefault::MAX_FILE_BYTES + 1);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(folder / "hostile");
        std::filesystem::create_directories(folder / "hostile");
        const std::string at = folder / "hostile/UserDefault.xml";
        c.make(at);
        UserDefault::resetInstanceForTesting();
        UserDefault& store = UserDefault::getInstance();
        store.setFilePath(at);
        LogCapture log;
        EXPECT_EQ(store.getIntegerForKey("a", 7), 7);
        EXPECT_TRUE(log.contains(c.reason));
        EXPECT_TRUE(log.contains("kept as \"" + at + ".corrupt-1\""));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(at + ".corrupt-1")));
        store.setIntegerForKey("a", 1);
        ASSERT_TRUE(store.flush());
        UserDefault::resetInstanceForTesting();
        UserDefault::getInstance().setFilePath(at);
        EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("a"), 1);
    }
}

TEST_F(UserDefaultTest, ParseErrorsNameTheKeyAndNeverTheValue) {
    const std::vector<std::string> broken = {
        R"(<userDefault><entry key="Key_SR_Session" type="int" value="sess-9f8e7d6c"/></userDefault>)",
        R"(<userDefault><entry key="Key_SR_Session" type="bool" value="sess-9f8e7d6c"/></userDefault>)",
    };
    for (const std::string& text : broken) {
        std::map<std::string, e2d::Value> values;
        std::string error;
        ASSERT_FALSE(UserDefault::parseStore(text, values, error)) << text;
        EXPECT_NE(error.find("Key_SR_Session"), std::string::npos) << error;
        EXPECT_EQ(error.find("sess-9f8e7d6c"), std::string::npos) << error;
    }
    // The owner of the key names hides what they carry.
    UserDefault::setLoggableKey([](const std::string& key) { return key.substr(0, 7) + "<hidden>"; });
    std::map<std::string, e2d::Value> values;
    std::string error;
    const bool parsed = UserDefault::parseStore(broken[0], values, error);
    UserDefault::setLoggableKey(nullptr);
    EXPECT_FALSE(parsed);
    EXPECT_NE(error.find("\"Key_SR_<hidden>\" is not an int"), std::string::npos) << error;
}

TEST_F(UserDefaultTest, TheStoreAndItsCorruptCopiesAreReadableByTheOwnerOnly) {
    UserDefault& store = UserDefault::getInstance();
    store.setStringForKey("Key_SR_Session", "s1");
    ASSERT_TRUE(store.flush());
    // A store left readable by an older build, then found corrupt.
    const std::string older = folder.write("old/UserDefault.xml", "not a store");
    ::chmod(older.c_str(), 0644);
    UserDefault::resetInstanceForTesting();
    UserDefault::getInstance().setFilePath(older);
    (void)UserDefault::getInstance().getStringForKey("a");
    for (const std::string& file : {path(), older + ".corrupt-1"}) {
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0) << file;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
}

TEST_F(UserDefaultTest, StoreThatCannotBeReadIsNeverWrittenOver) {
    // A folder where the file should be: it cannot be read, and must not be replaced.
    std::filesystem::create_directories(path());
    folder.write("UserDefault.xml/keep.txt", "player data");
    LogCapture log;
    UserDefault& store = reopen();
    store.setIntegerForKey("a", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("[store] cannot read"));
    EXPECT_TRUE(log.contains("[store] not saving"));
    EXPECT_EQ(readWholeFile(folder / "UserDefault.xml/keep.txt"), "player data");
}

// A corrupt store that stays where it is must be left exactly as found.
void expectCorruptFileLeftInPlace(const std::string& file) {
    UserDefault& store = UserDefault::getInstance();
    store.setFilePath(file);
    LogCapture log;
    store.setIntegerForKey("a", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("could not be moved aside"));
    // Refused up front, not merely failed on the way to the disk.
    EXPECT_TRUE(log.contains("[store] not saving"));
    EXPECT_EQ(readWholeFile(file), "garbage");
}

TEST_F(UserDefaultTest, CorruptFileThatCannotBeMovedIsNeverOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores the folder permission this case relies on";
    folder.write("locked/UserDefault.xml", "garbage");
    std::filesystem::permissions(folder / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    expectCorruptFileLeftInPlace(folder / "locked/UserDefault.xml");
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_all);
}

// The same refusal where no permission can help, so it also runs as root: the
// file's name leaves no room for the ".corrupt-N" suffix within the name limit.
TEST_F(UserDefaultTest, CorruptFileWhoseAsideNameIsTooLongIsNeverOverwritten) {
    const std::string name = std::string(250, 'u') + ".xml";
    folder.write(name, "garbage");
    expectCorruptFileLeftInPlace(folder / name);
    EXPECT_TRUE(corruptCopies().empty());
}

// A writer killed at random moments while flushing leaves either the previous
// or the next complete file, never a torn one; the generation never goes back.
TEST_F(UserDefaultTest, SurvivesAWriterKilledDuringFlush) {
    constexpr int iterations = 150;
    // Large enough that a kill usually lands inside a write, small enough that even a debug
    // build on a loaded machine completes flushes within the kill window.
    constexpr size_t payloadSize = 64 * 1024;
    std::mt19937 random(12345);
    int lastGeneration = 0;
    int iterationsThatAdvanced = 0;
    for (int i = 0; i < iterations; ++i) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UserDefault::resetInstanceForTesting();
            UserDefault& store = UserDefault::getInstance();
            store.setFilePath(path());
            for (int round = 0; round < 100000; ++round) {
                int generation = store.getIntegerForKey("generation") + 1;
                store.setIntegerForKey("generation", generation);
                store.setStringForKey("payload",
                                      std::string(payloadSize, static_cast<char>('a' + generation % 26)));
                store.flush();
            }
            ::_exit(0);
        }
        ::usleep(std::uniform_int_distribution<unsigned>(0, 20000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        std::string error;
        std::map<std::string, e2d::Value> values;
        const std::string text = readWholeFile(path());
        if (text.empty() && lastGeneration == 0) continue; // killed before the first flush completed
        ASSERT_TRUE(UserDefault::parseStore(text, values, error)) << "iteration " << i << ": " << error;
        const int generation = values["generation"].asInt();
        const std::string payload = values["payload"].asString();
        ASSERT_EQ(payload, std::string(payloadSize, static_cast<char>('a' + generation % 26))) << i;
        ASSERT_GE(generation, lastGeneration) << i;
        if (generation > lastGeneration) ++iterationsThatAdvanced;
        lastGeneration = generation;
    }
    EXPECT_GT(iterationsThatAdvanced, 0) << "the writer never got a flush done; the test proved nothing";
    EXPECT_TRUE(corruptCopies().empty());
    // The fresh store cleans up temporaries left by dead writers and reads the last state.
    UserDefault& store = reopen();
    EXPECT_EQ(store.getIntegerForKey("generation"), lastGeneration);
    for (const auto& name : folder.listNames())
        EXPECT_EQ(name, "UserDefault.xml");
}

} // namespace
