#include "server/store/Database.h"

#include <chrono>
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

std::vector<std::unique_ptr<SqlConnection>> openSqlite(const std::string& path) {
    std::vector<std::unique_ptr<SqlConnection>> pool;
    // One connection: SQLite has one writer at a time anyway, and a single
    // connection keeps every transaction strictly one after the other.
    if (auto connection = SqliteConnection::open(path)) pool.push_back(std::move(connection));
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

class Database::Lease {
public:
    explicit Lease(Database& owner) : owner(owner), connection(owner.acquire()) {}
    ~Lease() { owner.release(connection); }
    SqlConnection& operator*() const { return *connection; }

private:
    Database& owner;
    SqlConnection* connection;
};

std::unique_ptr<Database> Database::open(const std::string& url, int connections) {
    const bool sqlite = url.rfind("sqlite:", 0) == 0;
    std::vector<std::unique_ptr<SqlConnection>> pool =
        sqlite ? openSqlite(url.substr(7)) : openPostgres(url, connections < 1 ? 1 : connections);
    if (pool.empty()) return nullptr;
    std::unique_ptr<Database> database(
        new Database(sqlite ? SqlDialect::Sqlite : SqlDialect::Postgres, std::move(pool)));
    if (!Schema::migrate(*database)) return nullptr;
    return database;
}

Database::Database(SqlDialect dialect, std::vector<std::unique_ptr<SqlConnection>> pool)
    : kind(dialect), connections(std::move(pool)) {
    for (auto& connection : connections)
        idle.push_back(connection.get());
}

SqlConnection* Database::acquire() {
    std::unique_lock<std::mutex> hold(lock);
    freed.wait(hold, [this] { return !idle.empty(); });
    SqlConnection* connection = idle.back();
    idle.pop_back();
    return connection;
}

void Database::release(SqlConnection* connection) {
    {
        std::lock_guard<std::mutex> hold(lock);
        idle.push_back(connection);
    }
    freed.notify_one();
}

bool Database::transact(const std::function<bool(SqlConnection&)>& body) {
    Lease lease(*this);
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
    Lease lease(*this);
    body(*lease);
}

SqlResult Database::run(const std::string& sql, const std::vector<SqlParam>& params) {
    Lease lease(*this);
    return (*lease).run(sql, params);
}

} // namespace skyrift::server
