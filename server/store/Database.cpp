#include "server/store/Database.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/app/Log.h"
#include "server/store/PostgresConnection.h"
#include "server/store/Schema.h"
#include "server/store/SqliteConnection.h"

namespace skyrift::server {

namespace {

constexpr int MAX_ATTEMPTS = 8;

// Watches every statement of a transaction for a failure that asks for a retry.
class RetryWatch final : public SqlConnection {
public:
    explicit RetryWatch(SqlConnection& inner) : inner(inner) {}
    SqlDialect dialect() const override { return inner.dialect(); }
    const char* beginStatement() const override { return inner.beginStatement(); }
    SqlResult run(const std::string& sql, const std::vector<SqlParam>& params) override {
        SqlResult result = inner.run(sql, params);
        if (!result.ok && result.retry) retryAsked = true;
        if (!result.ok && !result.retry && !result.conflict)
            logLine("store", "statement failed: %s", result.error.c_str());
        return result;
    }
    bool retryAsked = false;

private:
    SqlConnection& inner;
};

std::vector<std::unique_ptr<SqlConnection>> openSqlite(const std::string& path, int count) {
    std::vector<std::unique_ptr<SqlConnection>> pool;
    for (int i = 0; i < count; ++i) {
        auto connection = SqliteConnection::open(path);
        if (!connection) return {};
        pool.push_back(std::move(connection));
    }
    return pool;
}

std::vector<std::unique_ptr<SqlConnection>> openPostgres(const std::string& url, int count) {
    std::vector<std::unique_ptr<SqlConnection>> pool;
    for (int i = 0; i < count; ++i) {
        auto connection = PostgresConnection::open(url);
        if (!connection) return {};
        pool.push_back(std::move(connection));
    }
    return pool;
}

} // namespace

class Database::Pool {
public:
    void add(SqlConnection* connection) { idle.push_back(connection); }
    SqlConnection* acquire() {
        std::unique_lock<std::mutex> hold(lock);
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
        freed.notify_one();
    }

private:
    std::vector<SqlConnection*> idle;
    std::mutex lock;
    std::condition_variable freed;
};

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
        // One writer: SQLite writes one transaction at a time anyway, and a
        // single writing connection keeps them strictly one after the other.
        // The readers share its file in WAL mode.
        auto writers = openSqlite(url.substr(7), 1);
        if (writers.empty()) return nullptr;
        std::unique_ptr<Database> database(new Database(SqlDialect::Sqlite, std::move(writers), {}));
        if (!Schema::migrate(*database)) return nullptr;
        auto readers = openSqlite(url.substr(7), count);
        if (readers.empty()) return nullptr;
        database->readers = std::make_unique<Pool>();
        for (auto& reader : readers) {
            database->readers->add(reader.get());
            database->connections.push_back(std::move(reader));
        }
        return database;
    }
    auto pool = openPostgres(url, count);
    if (pool.empty()) return nullptr;
    std::unique_ptr<Database> database(new Database(SqlDialect::Postgres, std::move(pool), {}));
    if (!Schema::migrate(*database)) return nullptr;
    return database;
}

Database::Database(SqlDialect dialect, std::vector<std::unique_ptr<SqlConnection>> writing,
                   std::vector<std::unique_ptr<SqlConnection>> reading)
    : kind(dialect), connections(std::move(writing)), writers(std::make_unique<Pool>()) {
    for (auto& connection : connections)
        writers->add(connection.get());
    if (!reading.empty()) {
        readers = std::make_unique<Pool>();
        for (auto& connection : reading) {
            readers->add(connection.get());
            connections.push_back(std::move(connection));
        }
    }
}

Database::~Database() = default;

bool Database::transact(const std::function<bool(SqlConnection&)>& body) {
    Lease lease(*writers);
    for (int attempt = 1; attempt <= MAX_ATTEMPTS; ++attempt) {
        RetryWatch watch(*lease);
        if (!watch.run(watch.beginStatement(), {}).ok) {
            std::this_thread::sleep_for(std::chrono::milliseconds(attempt));
            continue;
        }
        bool commit = body(watch) && !watch.retryAsked;
        if (commit) {
            SqlResult done = watch.run("COMMIT", {});
            if (done.ok) return true;
        }
        (*lease).run("ROLLBACK", {});
        if (!watch.retryAsked) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt));
    }
    logLine("store", "a transaction kept conflicting and was given up after %d attempts", MAX_ATTEMPTS);
    return false;
}

void Database::read(const std::function<void(SqlConnection&)>& body) {
    Lease lease(readers ? *readers : *writers);
    body(*lease);
}

SqlResult Database::run(const std::string& sql, const std::vector<SqlParam>& params) {
    Lease lease(*writers);
    return (*lease).run(sql, params);
}

} // namespace skyrift::server
