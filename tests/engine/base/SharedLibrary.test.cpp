#include "engine/base/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/TestFolder.h"

namespace e2d {
namespace {

TEST(SharedLibrary, OpensTheFirstNameThatLoadsAndFindsItsFunctions) {
    std::unique_ptr<SharedLibrary> library =
        SharedLibrary::open({"libno-such-library-here.so.9", "libc.so.6"}, "test");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->getName(), "libc.so.6");
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(library->find("strlen", length));
    EXPECT_EQ(length("seven!!"), 7u);
}

TEST(SharedLibrary, MissingLibrariesAndFunctionsAreLoggedAndGiveNothing) {
    testing::LogCapture captured;
    EXPECT_EQ(SharedLibrary::open({"libno-such-library-here.so.9", "libneither.so"}, "test"), nullptr);
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_NE(captured.lines()[0].find("libneither.so"), std::string::npos) << captured.lines()[0];

    std::unique_ptr<SharedLibrary> library = SharedLibrary::open({"libc.so.6"}, "test");
    ASSERT_NE(library, nullptr);
    void (*missing)() = reinterpret_cast<void (*)()>(&std::abort);
    EXPECT_FALSE(library->find("no_such_function_in_libc", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(captured.lines().back().find("no_such_function_in_libc"), std::string::npos);
}

} // namespace
} // namespace e2d
