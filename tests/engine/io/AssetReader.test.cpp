// AssetReader: content read through SDL_RWops, on its own and as the content
// reads of FileUtils; a relative resource root (how a phone names the files
// of its package) finds and reads files the same way.
#include "engine/io/AssetReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/io/FileUtils.h"
#include "support/HeadlessApp.h"

namespace e2d {
namespace {

using testing::LogCapture;
using testing::TestFolder;

TEST(AssetReader, ReadsEverySizeExactly) {
    TestFolder folder;
    // Around the ends of a first read, and a file whose size the system does not tell (/proc).
    for (size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{1} << 20}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131) ^ (i >> 9));
        const std::string path = folder.write("sized.bin", bytes);
        std::string read, error;
        ASSERT_TRUE(AssetReader::readAll(path, read, error)) << size << ": " << error;
        EXPECT_TRUE(read == bytes) << size;
    }
    std::string status, error;
    ASSERT_TRUE(AssetReader::readAll("/proc/self/status", status, error)) << error;
    EXPECT_NE(status.find("Name:"), std::string::npos);
}

TEST(AssetReader, WhatCannotBeReadSaysWhy) {
    TestFolder folder;
    folder.write("sub/file.txt", "x");
    struct Case {
        const char* name;
        std::string path;
    };
    for (const Case& c :
         {Case{"missing", folder / "absent.json"}, Case{"a folder", folder / "sub"}, Case{"no name", ""}}) {
        std::string out = "left over", error;
        EXPECT_FALSE(AssetReader::readAll(c.path, out, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
        EXPECT_FALSE(AssetReader::exists(c.path)) << c.name;
    }
    EXPECT_TRUE(AssetReader::exists(folder / "sub/file.txt"));
}

// The shipped catalogue, through the search paths and SDL, is the file's bytes.
TEST(AssetReader, AContentFileComesThroughTheSearchPathsAndSdl) {
    const std::string assets = test::HeadlessApp::defaultAssetsDir();
    FileUtils& files = FileUtils::getInstance();
    const std::string savedRoot = files.getResourceRoot();
    const std::vector<std::string> savedPaths = files.getSearchPaths();

    std::string expected;
    ASSERT_TRUE(FileUtils::readFileAt(assets + "/data/Craft.json", expected)) << "generated content missing";
    ASSERT_FALSE(expected.empty());

    std::error_code ignored;
    const std::string here = std::filesystem::current_path(ignored).string();
    const std::string relativeRoot = std::filesystem::relative(assets, here, ignored).string();
    ASSERT_FALSE(relativeRoot.empty());
    ASSERT_NE(relativeRoot[0], '/');
    for (const std::string& root : {assets, relativeRoot}) {
        files.setResourceRoot(root);
        files.setSearchPaths({"gfx", "data"});
        const std::string path = files.fullPathForFilename("Craft.json");
        EXPECT_EQ(path, root + "/data/Craft.json");
        std::string read;
        ASSERT_TRUE(FileUtils::readContentAt(path, read)) << root;
        EXPECT_EQ(read, expected) << root;
        EXPECT_EQ(files.getStringFromFile("Craft.json"), expected) << root;
    }
    LogCapture log;
    std::string read;
    EXPECT_FALSE(FileUtils::readContentAt(assets + "/data/NoSuch.json", read));
    EXPECT_TRUE(log.contains("NoSuch.json"));

    files.setResourceRoot(savedRoot);
    files.setSearchPaths(savedPaths);
}

} // namespace
} // namespace e2d
