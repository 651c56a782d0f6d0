// A new SQLite database holds accounts and sessions: it and the journal files
// SQLite makes beside it are readable by their owner alone, whatever the umask.
#include "server/store/SqliteConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "server/store/Database.h"

namespace skyrift::server {
namespace {

mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST(SqliteConnection, ANewDatabaseAndItsJournalAreTheOwnersAlone) {
    const std::string path = "/tmp/skyrift-sqlite-mode-" + std::to_string(getpid()) + ".db";
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);
    const mode_t previous = ::umask(022);
    {
        auto db = Database::open("sqlite:" + path, 1);
        ASSERT_TRUE(db);
        ASSERT_TRUE(
            db->run("INSERT INTO news (message, time) VALUES (?, ?)", {std::string("x"), int64_t{1}}).ok);
        EXPECT_EQ(modeOf(path), 0600u);
        if (std::filesystem::exists(path + "-wal")) {
            EXPECT_EQ(modeOf(path + "-wal"), 0600u);
        }
    }
    ::umask(previous);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);
}

} // namespace
} // namespace skyrift::server
