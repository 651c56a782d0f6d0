// A writer whose commits are watched never copies the log into the database
// file itself; the checkpointer does it beside it, so the file fills up while
// nobody but the writer touches the database.
#include "server/store/WalCheckpointer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <unistd.h>

namespace skyrift::server {
namespace {

std::uintmax_t sizeOf(const std::string& path) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

TEST(WalCheckpointer, CopiesTheLogIntoTheFileOutsideTheCommits) {
    const std::string path = "/tmp/skyrift-checkpointer-" + std::to_string(getpid()) + ".db";
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);
    {
        auto writer = SqliteConnection::open(path);
        auto own = SqliteConnection::open(path);
        ASSERT_TRUE(writer && own);
        int busiestLog = 0;
        WalCheckpointer checkpointer(std::move(own));
        writer->watchCommits([&](int pages) {
            busiestLog = std::max(busiestLog, pages);
            checkpointer.committed(pages);
        });
        ASSERT_TRUE(writer->run("CREATE TABLE blobs (data BLOB)", {}).ok);
        // Each row fills about a page: well past the log's limit in all.
        const std::string page(4000, 'x');
        const int rows = 3 * WalCheckpointer::CHECKPOINT_PAGES;
        for (int i = 0; i < rows; ++i)
            ASSERT_TRUE(writer->run("INSERT INTO blobs (data) VALUES (?)", {page}).ok);
        EXPECT_GE(busiestLog, WalCheckpointer::CHECKPOINT_PAGES) << "the writer reports its log";
        // Only the checkpointer writes the file: it must come to hold most rows.
        const std::uintmax_t wanted = static_cast<std::uintmax_t>(WalCheckpointer::CHECKPOINT_PAGES) * 4000;
        for (int waited = 0; sizeOf(path) < wanted && waited < 20000; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_GE(sizeOf(path), wanted);
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);
}

} // namespace
} // namespace skyrift::server
