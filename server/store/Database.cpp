// The database the server keeps its accounts in: one SQLite file (one writer that commits the
// queued transactions in groups, and a pool of readers) or one PostgreSQL database (a pool of
// connections ...
#include "server/store/Database.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/base/Log.h"
#include "server/store/GroupCommitWriter.h"
#include "server/store/PostgresConnection.h"
#include "server/store/RetryWatch.h"
#include "server/store/Schema.h"
#include "server/store/SqliteConnection.h"
#include "server/store/WalCheckpointer.h"

namespace skyrift::server {

namespace {

// The pause after each failed attempt grows by a millisecond, so eight attempts sleep 1 + 2 + ...
// + 8 = 36 ms at most.
constexpr int MAX_ATTEMPTS = 8;

// Every connection to an in-memory or a temporary database (no file name)
// would see a database of its own.
bool privateToOneConnection(const std::string& path) {
    return path.empty() || path == ":memory:";
}

// All or nothing: one failed open returns an empty pool and closes the connections already made.
// As count is at least 1, callers can take empty to mean failure.
template <class Connection>
std::vector<std::unique_ptr<SqlConnection>> openMany(const std::string& target, int count) {
    std::vector<std::unique_ptr<SqlConnection>> pool;
    for (int i = 0; i < count; ++i) {
        auto connection = Connection::open(target);
        if (!connection) return {};
        pool.push_back(std::move(connection));
    }
    return pool;
}

} // namespace

class Database::Pool {
public:
    // Takes no lock, because the pool is filled while the database is still being opened and no
    // other thread uses it.
    void add(SqlConnection* connection) { idle.push_back(connection); }
    SqlConnection* acquire() {
        std::unique_lock<std::mutex> hold(lock);
        // The condition is checked again on each wake-up, as another thread may have taken the
        // connection first. There is no time limit: a thread holding the only connection must not
        // ask for a second.
        freed.wait(hold, [this] { return !idle.empty(); });
        SqlConnection* connection = idle.back();
        idle.pop_back();
        return connection;
    }
    void release(SqlConnection* connection) {
        {
            std::lock_guard<std::mutex> hold(lock);
            idle.push_back(connection);
        }
        // Notified after the lock is released, so the woken thread need not wait for it again.
        freed.notify_one();
    }

private:
    std::vector<SqlConnection*> idle;
    std::mutex lock;
    std::condition_variable freed;
};

// Holds a pooled connection for one scope and returns it on every way out, an exception included.
class Database::Lease {
public:
    explicit Lease(Pool& pool) : pool(pool), connection(pool.acquire()) {}
    ~Lease() { pool.release(connection); }
    SqlConnection& operator*() const { return *connection; }

private:
    Pool& pool;
    SqlConnection* connection;
};

std::unique_ptr<Database> Database::open(const std::string& url, int connections) {
    const int count = connections < 1 ? 1 : connections;
    if (url.rfind("sqlite:", 0) == 0) {
        // Drops the seven characters of the prefix: "sqlite:game.db" opens "game.db".
        const std::string path = url.substr(7);
        // One writer: SQLite writes one transaction at a time anyway, and the
        // writer's thread puts the queued ones into groups.
        auto writing = SqliteConnection::open(path);
        if (!writing) return nullptr;
        std::unique_ptr<Database> database(new Database(SqlDialect::Sqlite));
        if (!privateToOneConnection(path)) {
            auto checkpointing = SqliteConnection::open(path);
            if (!checkpointing) return nullptr;
            database->checkpointer = std::make_unique<WalCheckpointer>(std::move(checkpointing));
            // Set before the connection is moved into the writer. The callback keeps a plain
            // pointer to the checkpointer, which stays valid because members are destroyed in
            // reverse order and the writer is declared after it.
            writing->watchCommits(
                [checkpointer = database->checkpointer.get()](int pages) { checkpointer->committed(pages); });
        }
        database->writer = std::make_unique<GroupCommitWriter>(std::move(writing));
        // Migration works through the Database, so the writer must exist by now; the readers are
        // opened afterwards and find the finished schema.
        if (!Schema::migrate(*database)) return nullptr;
        if (privateToOneConnection(path)) return database;
        auto reading = openMany<SqliteConnection>(path, count);
        if (reading.empty()) return nullptr;
        database->readers = std::make_unique<Pool>();
        database->addToPool(*database->readers, std::move(reading));
        return database;
    }
    // Any address without the sqlite prefix is handed to PostgreSQL.
    auto pool = openMany<PostgresConnection>(url, count);
    if (pool.empty()) return nullptr;
    std::unique_ptr<Database> database(new Database(SqlDialect::Postgres));
    database->writers = std::make_unique<Pool>();
    database->addToPool(*database->writers, std::move(pool));
    if (!Schema::migrate(*database)) return nullptr;
    return database;
}

Database::Database(SqlDialect dialect) : kind(dialect) {}

// Defined here, where Pool, GroupCommitWriter and WalCheckpointer are complete types; the header
// only declares them, which is not enough for unique_ptr to delete them.
Database::~Database() = default;

void Database::addToPool(Pool& pool, std::vector<std::unique_ptr<SqlConnection>> opened) {
    for (auto& connection : opened) {
        // The plain pointer survives the move below, since moving a unique_ptr does not move the
        // object it owns.
        pool.add(connection.get());
        connections.push_back(std::move(connection));
    }
}

bool Database::transact(const std::function<bool(SqlConnection&)>& body) {
    return writer ? writer->transact(body) : transactPooled(body);
}

// One connection is kept for all attempts. The body may run several times, so whatever it writes
// outside the database must be set afresh on each run, not added to.
bool Database::transactPooled(const std::function<bool(SqlConnection&)>& body) {
    Lease lease(*writers);
    for (int attempt = 1; attempt <= MAX_ATTEMPTS; ++attempt) {
        RetryWatch watch(*lease);
        if (!watch.run(watch.beginStatement(), {}).ok) {
            std::this_thread::sleep_for(std::chrono::milliseconds(attempt));
            continue;
        }
        // A body that returns true is still rolled back when one of its statements asked for a
        // retry.
        bool commit = body(watch) && !watch.retryAsked;
        if (commit) {
            // Sent through the watch as well, because PostgreSQL can report a conflict as late as
            // the commit.
            SqlResult done = watch.run("COMMIT", {});
            if (done.ok) return true;
        }
        (*lease).run("ROLLBACK", {});
        // Without a request to retry, the body declined or failed for another reason, and the
        // transaction ends here instead of being repeated.
        if (!watch.retryAsked) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt));
    }
    logLine("store", "a transaction kept conflicting and was given up after %d attempts", MAX_ATTEMPTS);
    return false;
}

void Database::read(const std::function<void(SqlConnection&)>& body) {
    if (readers) {
        Lease lease(*readers);
        // One snapshot for all the body's statements: what it reads belongs
        // together (the gold and the items it bought), and the reader's page
        // cache, dropped whenever a new snapshot follows a commit, is dropped once.
        (*lease).run("BEGIN", {});
        body(*lease);
        (*lease).run("COMMIT", {});
    } else if (writers) {
        // No BEGIN on this route: each statement of the body sees what is committed when it
        // starts, so two statements may see different states.
        Lease lease(*writers);
        body(*lease);
    } else {
        // Rolled back: a read has nothing to keep.
        writer->transact([&](SqlConnection& db) {
            body(db);
            return false;
        });
    }
}

SqlResult Database::run(const std::string& sql, const std::vector<SqlParam>& params) {
    SqlResult result;
    transact([&](SqlConnection& db) {
        // Assigned anew on each run, so after a retry the caller gets the rows of the last
        // attempt; a failed statement returns false and is rolled back.
        result = db.run(sql, params);
        return result.ok;
    });
    return result;
}

} // namespace skyrift::server
