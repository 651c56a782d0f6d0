/*
 * Runs FileUtils against real temporary folders, covering how names are looked up, how whole files
 * are read and how they are written. Lookup tests identify the file found by reading its content,
 * and write tests look at the folder afterwards for stray files, permissions and surviving old
 * data. FileUtils is one shared instance, so the fixtures put back its root, search paths or
 * writable path after each test. Failures are expected to return an empty result or false, and
 * several tests also look for the log line.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "TestFolder.h"

using e2d::FileUtils;
using e2d::testing::LogCapture;
using e2d::testing::readWholeFile;
using e2d::testing::TestFolder;

namespace {

// Each file's content names the folder it sits in, so a lookup shows where it came from.
class FileUtilsSearchTest : public ::testing::Test {
protected:
    // The current root and search paths are saved before the root is replaced, since the shared
    // instance carries them into whatever test runs next. The name a.png exists in gfx, in gfx/ui
    // and in the other folder, but not directly under the root, which is what makes the order of
    // search paths visible.
    void SetUp() override {
        for (const char* file : {"gfx/a.png", "gfx/ui/a.png", "gfx/ui/b.png", "gfx/both.png", "both.png",
                                 "rootonly.png", "gfx/ui/nested/n.png"}) {
            root.write(file, file);
        }
        other.write("ext.png", "other/ext.png");
        other.write("a.png", "other/a.png");
        savedRoot = files().getResourceRoot();
        savedPaths = files().getSearchPaths();
        files().setResourceRoot(root.path());
    }
    void TearDown() override {
        files().setResourceRoot(savedRoot);
        files().setSearchPaths(savedPaths);
    }
    static FileUtils& files() { return FileUtils::getInstance(); }

    TestFolder root;
    TestFolder other;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

struct SearchCase {
    std::vector<std::string> paths;
    std::string name;
    std::string expectedContent; // "" = not found
};

TEST_F(FileUtilsSearchTest, FirstMatchingSearchPathWins) {
    const std::string abs = other.path();
    // Paths are tried in list order, and the resource root is tried even when it is not listed.
    // With {"gfx", "gfx/ui"}, b.png is not in gfx, so gfx/ui/b.png is returned; with {"gfx"},
    // rootonly.png is still found in the root. Both "" and "." name the root itself, and putting
    // one first makes the root's both.png win over the one in gfx. An absolute search path is used
    // as it stands.
    const std::vector<SearchCase> cases = {
        {{"gfx", "gfx/ui"}, "a.png", "gfx/a.png"},
        {{"gfx/ui", "gfx"}, "a.png", "gfx/ui/a.png"},
        {{"gfx/", "gfx/ui/"}, "a.png", "gfx/a.png"},
        {{"gfx", "gfx/ui"}, "b.png", "gfx/ui/b.png"},
        {{"gfx", "."}, "both.png", "gfx/both.png"},
        {{".", "gfx"}, "both.png", "both.png"},
        {{"", "gfx"}, "both.png", "both.png"},
        {{"gfx"}, "rootonly.png", "rootonly.png"},
        {{}, "gfx/ui/b.png", "gfx/ui/b.png"},
        {{"gfx"}, "ui/nested/n.png", "gfx/ui/nested/n.png"},
        {{abs, "gfx"}, "a.png", "other/a.png"},
        {{"gfx", abs}, "a.png", "gfx/a.png"},
        {{"gfx", abs}, "ext.png", "other/ext.png"},
        {{"gfx", "gfx/ui"}, "missing.png", ""},
        {{"gfx"}, "ui", ""}, // a folder is not a file
        {{"gfx"}, "", ""},
    };
    for (const SearchCase& c : cases) {
        files().setSearchPaths(c.paths);
        // The paths come back exactly as they were set, so "gfx/" keeps its slash and "gfx" does
        // not gain one.
        EXPECT_EQ(files().getSearchPaths(), c.paths);
        const std::string full = files().fullPathForFilename(c.name);
        // An empty full path means nothing was found, so it is not passed on to be read.
        const std::string got = full.empty() ? "" : readWholeFile(full);
        EXPECT_EQ(got, c.expectedContent)
            << "name " << c.name << " first path " << (c.paths.empty() ? "-" : c.paths[0]);
        EXPECT_EQ(files().isFileExist(c.name), !c.expectedContent.empty()) << c.name;
    }
}

TEST_F(FileUtilsSearchTest, AbsoluteNamesAndMisses) {
    files().setSearchPaths({"gfx"});
    const std::string abs = other / "ext.png";
    // An absolute name skips the search paths and comes back unchanged if the file exists; a
    // missing one gives an empty string, as a relative miss does.
    EXPECT_EQ(files().fullPathForFilename(abs), abs);
    LogCapture log;
    EXPECT_EQ(files().fullPathForFilename(other / "nope.png"), "");
    EXPECT_EQ(files().fullPathForFilename("nope.png"), "");
    EXPECT_TRUE(log.contains("[io] file not found: \"nope.png\""));
}

TEST_F(FileUtilsSearchTest, RootChangesApplyToExistingSearchPaths) {
    files().setSearchPaths({"gfx"});
    // Passing true puts the new path in front of the existing ones, so gfx/ui is now searched
    // before gfx.
    files().addSearchPath("gfx/ui", true);
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"gfx/ui", "gfx"}));
    EXPECT_EQ(readWholeFile(files().fullPathForFilename("a.png")), "gfx/ui/a.png");
    files().setResourceRoot(other.path());
    EXPECT_EQ(files().getResourceRoot(), other.path() + "/");
    // The relative search paths now resolve under the other folder, which has no gfx at all, so
    // the lookup falls through to a.png in the new root.
    EXPECT_EQ(readWholeFile(files().fullPathForFilename("a.png")), "other/a.png");
}

TEST_F(FileUtilsSearchTest, WholeFileReads) {
    files().setSearchPaths({"gfx"});
    // The length is given because the text holds a zero byte, and a plain C string would stop
    // after "x".
    std::string binary("x\0y\xff", 4);
    root.write("gfx/bin.dat", binary);
    std::vector<uint8_t> data = files().getDataFromFile("bin.dat");
    EXPECT_EQ(std::string(data.begin(), data.end()), binary);
    EXPECT_EQ(files().getStringFromFile("a.png"), "gfx/a.png");
    LogCapture log;
    EXPECT_TRUE(files().getDataFromFile("absent.bin").empty());
    EXPECT_EQ(files().getStringFromFile("absent.txt"), "");
    EXPECT_TRUE(log.contains("absent.bin"));
}

// Sizes around the ends of the buffer the read starts with and grows, and a
// file whose length the file system does not tell (as in /proc).
TEST_F(FileUtilsSearchTest, WholeFileReadsOfEverySizeComeBackExactly) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{1} << 20}) {
        std::string bytes(size, '\0');
        // The low byte of i * 131 repeats every 256 bytes, so the shifted term is mixed in to tell
        // blocks of 512 apart: byte 0 is 0 and byte 512 is 1. A chunk read into the wrong place
        // therefore shows up in the comparison.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131) ^ (i >> 9));
        const std::string path = root.write("sized.bin", bytes);
        std::string read;
        ASSERT_TRUE(FileUtils::readFileAt(path, read)) << size;
        EXPECT_EQ(read.size(), size);
        EXPECT_TRUE(read == bytes) << size;
    }
    std::string status;
    ASSERT_TRUE(FileUtils::readFileAt("/proc/self/status", status));
    EXPECT_NE(status.find("Name:"), std::string::npos);
    // A zero byte here would mean that the unfilled tail of the read buffer had been returned
    // along with the text.
    EXPECT_EQ(status.find('\0'), std::string::npos);
}

class FileUtilsWriteTest : public ::testing::Test {
protected:
    // An empty path selects the default location again, so later tests do not inherit a folder
    // that is about to disappear.
    void TearDown() override { FileUtils::getInstance().setWritablePath(""); }
    TestFolder folder;
};

TEST_F(FileUtilsWriteTest, WritesReplaceTheFileAndLeaveNoTemporaries) {
    FileUtils& files = FileUtils::getInstance();
    const std::string target = folder / "save.txt";
    ASSERT_TRUE(files.writeStringToFile("first", target));
    ASSERT_TRUE(files.writeStringToFile("second, longer", target));
    EXPECT_EQ(readWholeFile(target), "second, longer");
    std::vector<uint8_t> bytes{0, 1, 2, 255};
    ASSERT_TRUE(files.writeDataToFile(bytes, folder / "bytes.bin"));
    EXPECT_EQ(readWholeFile(folder / "bytes.bin"), std::string("\0\1\2\xff", 4));
    auto names = folder.listNames();
    // Directory order is not fixed, so the names are sorted before comparing. A leftover temporary
    // would appear as a third name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bytes.bin", "save.txt"}));
}

TEST_F(FileUtilsWriteTest, WriteIntoMissingFolderFailsWithALogLine) {
    LogCapture log;
    // Writing does not create missing parent folders, unlike setting the writable path.
    EXPECT_FALSE(FileUtils::getInstance().writeStringToFile("x", folder / "no/such/dir/file.txt"));
    EXPECT_TRUE(log.contains("[io] cannot create"));
    EXPECT_FALSE(FileUtils::getInstance().writeStringToFile("x", ""));
}

TEST_F(FileUtilsWriteTest, WrittenFilesAreReadableByTheirOwnerOnly) {
    FileUtils& files = FileUtils::getInstance();
    ASSERT_TRUE(files.writeStringToFile("session inside", folder / "text.txt"));
    ASSERT_TRUE(files.writeDataToFile(std::vector<uint8_t>{1, 2, 3}, folder / "data.bin"));
    for (const char* name : {"text.txt", "data.bin"}) {
        struct stat info {};
        ASSERT_EQ(::stat((folder / name).c_str(), &info), 0) << name;
        // The mask drops the file type bits and keeps the permissions; 0600 is read and write for
        // the owner and nothing for others.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

// A write that crosses the process's file size limit: the child exits 0 when the
// write came back false and the old file is whole, and dies by SIGXFSZ when the
// limit still kills writers.
TEST_F(FileUtilsWriteTest, AFileSizeLimitFailsTheWriteInsteadOfKillingTheProcess) {
    const std::string target = folder / "save.txt";
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("the old save", target));
    // The limit is set in a child process because lowering the hard limit cannot normally be
    // undone, and it would break every later write in the test program.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The 4096 bytes go far past the 64 byte limit, so the write cannot complete. The child
        // then leaves through _exit, which skips the exit handlers and stream flushing inherited
        // from the parent.
        const bool written = FileUtils::getInstance().writeStringToFile(std::string(4096, 'x'), target);
        ::_exit(!written && readWholeFile(target) == "the old save" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The signal check comes first because WEXITSTATUS has a meaning only for a child that exited
    // normally.
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success or damaged the old file";
    EXPECT_EQ(folder.listNames(), std::vector<std::string>{"save.txt"}) << "a temporary was left behind";
}

TEST_F(FileUtilsWriteTest, WritablePathIsCreatedWithATrailingSlash) {
    FileUtils& files = FileUtils::getInstance();
    files.setWritablePath(folder / "deep/data");
    EXPECT_EQ(files.getWritablePath(), folder / "deep/data/");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "deep/data"));

    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied before setenv runs, since changing the variable may invalidate the
    // pointer that getenv returned.
    std::string savedValue = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
    // An empty path makes FileUtils choose its own folder, here under XDG_DATA_HOME, and create
    // it.
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), folder / "xdg/skyrift/");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "xdg/skyrift"));
    // A variable that was not set must be removed again, because leaving it set to an empty string
    // is a different state.
    if (saved) {
        ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

} // namespace
