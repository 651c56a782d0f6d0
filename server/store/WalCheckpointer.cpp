// Copies an SQLite database's write-ahead log back into its file, on a thread of its own.
#include "server/store/WalCheckpointer.h"

namespace skyrift::server {

WalCheckpointer::WalCheckpointer(std::unique_ptr<SqliteConnection> own)
    : connection(std::move(own)), thread([this] { serve(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void WalCheckpointer::committed(int logPages) {
    if (logPages < CHECKPOINT_PAGES) return;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (due) return;
        due = true;
    }
    wake.notify_one();
}

void WalCheckpointer::serve() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        wake.wait(hold, [this] { return stopping || due; });
        if (stopping) return;
        due = false;
        // Unlocked so that committed() never waits for the disk; a report arriving meanwhile sets
        // due again and earns another round.
        hold.unlock();
        connection->checkpoint();
        hold.lock();
    }
}

} // namespace skyrift::server
