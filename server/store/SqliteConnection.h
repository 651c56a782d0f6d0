// The embedded database: one SQLite file in WAL mode. Depends on: SQLite.
#pragma once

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

private:
    explicit SqliteConnection(sqlite3* handle) : db(handle) {}
    // The prepared statement of a text, made on first use and kept: the server
    // runs the same few dozen statements over and over.
    sqlite3_stmt* prepared(const std::string& sql, int& code);

    sqlite3* db;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
};

} // namespace skyrift::server
