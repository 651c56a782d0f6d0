// The embedded database: one SQLite file in WAL mode. Depends on: SQLite.
#pragma once

#include <memory>
#include <string>

#include "server/store/SqlConnection.h"

struct sqlite3;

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
    sqlite3* db;
};

} // namespace skyrift::server
