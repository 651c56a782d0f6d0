// The embedded database: one SQLite file in WAL mode. Depends on: SQLite.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "server/store/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace skyrift::server {

class SqliteConnection final : public SqlConnection {
public:
    // Null, with a log line, when the file cannot be opened or created.
    [[nodiscard]] static std::unique_ptr<SqliteConnection> open(const std::string& path);
    ~SqliteConnection() override;

    SqlDialect dialect() const override { return SqlDialect::Sqlite; }
    SqlResult run(const std::string& sql, const std::vector<SqlParam>& params) override;
    // IMMEDIATE takes the write lock at the start, so two writers never both
    // read a balance and then race to change it.
    const char* beginStatement() const override { return "BEGIN IMMEDIATE"; }
    // False outside a transaction, and after a failure that rolled it back.
    bool inTransaction() const;

    // Calls `listener` after each commit with the pages the write-ahead log
    // then holds, instead of checkpointing inside the commit as SQLite would.
    void watchCommits(std::function<void(int logPages)> listener);
    // Copies what it can of the log into the file without waiting for anyone;
    // false, with a log line, on a failure other than a busy database.
    bool checkpoint();

    // How long a statement waits for a lock another process holds before it
    // fails with a retry.
    static constexpr int BUSY_PATIENCE_MS = 5000;

private:
    explicit SqliteConnection(sqlite3* handle) : db(handle) {}
    // The prepared statement of a text, made on first use and kept: the server
    // runs the same few dozen statements over and over.
    sqlite3_stmt* prepared(const std::string& sql, int& code);

    sqlite3* db;
    std::function<void(int)> commitListener;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
};

} // namespace skyrift::server
