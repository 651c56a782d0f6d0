// What the game's executable loads before its first line runs: the dynamic
// loader's list for the built binary, read through ldd.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string librariesLoadedBy(const std::string& executable) {
    std::string listing;
    FILE* pipe = popen(("ldd '" + executable + "' 2>&1").c_str(), "r");
    if (!pipe) return listing;
    char buffer[4096];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe))
        listing.append(buffer, read);
    pclose(pipe);
    return listing;
}

// The HTTP client and the sound mixer load their libraries when first used;
// the server's database, HTTP and crypto libraries are no business of the game's (its
// one digest is its own).
TEST(StartupLibraries, TheGameStartsWithoutTheLibrariesItLoadsOnDemandOrNeverUses) {
    const std::string listing = librariesLoadedBy(std::string(SKYRIFT_BINARY_DIR) + "/skyrift");
    ASSERT_NE(listing.find("libSDL2-2.0.so"), std::string::npos) << "no dependency list:\n" << listing;
    for (const char* library :
         {"libcurl", "libSDL2_mixer", "libsqlite3", "libpq", "libdb-", "libcpp-httplib", "libldap", "libcrypto"}) {
        EXPECT_EQ(listing.find(library), std::string::npos) << library << " is loaded at start:\n" << listing;
    }
}

} // namespace
