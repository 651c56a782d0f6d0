// Copies an SQLite database's write-ahead log back into its file, on a thread
// of its own. SQLite would otherwise do it inside the commit that takes the
// log past its limit, flushing the disk twice while every request queued
// behind that commit waits. A passive checkpoint waits for nobody: the
// readers and the writer go on beside it.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "server/store/SqliteConnection.h"

namespace skyrift::server {

class WalCheckpointer {
public:
    // SQLite's own limit: a log of about 4 MB.
    static constexpr int CHECKPOINT_PAGES = 1000;

    // Checkpoints through a connection of its own to the database.
    explicit WalCheckpointer(std::unique_ptr<SqliteConnection> connection);
    // Stops the thread; a checkpoint under way is finished first.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Told after each commit how many pages the log holds; cheap enough for the
    // committing thread.
    void committed(int logPages);

private:
    void serve();

    std::unique_ptr<SqliteConnection> connection;
    std::mutex lock;
    std::condition_variable wake;
    bool due = false;
    bool stopping = false;
    // Started last, once everything it uses exists.
    std::thread thread;
};

} // namespace skyrift::server
