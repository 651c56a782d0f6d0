// The database the server keeps its accounts in: a pool of connections to one
// SQLite file or one PostgreSQL database, with transactions that are tried
// again when the database asks for it. The schema is created or migrated when
// the database is opened.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/store/SqlConnection.h"

namespace skyrift::server {

class Database {
public:
    // "sqlite:FILE" or "postgresql://..." (also "postgres://"). Null, with a log
    // line, when the database cannot be opened or its schema migrated.
    [[nodiscard]] static std::unique_ptr<Database> open(const std::string& url, int connections);

    ~Database();
    SqlDialect dialect() const { return kind; }

    // Runs `body` inside one transaction on a pooled connection. The body
    // returns true to commit, false to roll back. A statement failure that
    // asks for a retry rolls back and runs the body again (a few times);
    // returns whether the transaction was committed.
    bool transact(const std::function<bool(SqlConnection&)>& body);
    // Runs `body` on a pooled connection outside a transaction: reads only
    // (SQLite serves them from reader connections beside the one writer).
    void read(const std::function<void(SqlConnection&)>& body);
    // One statement on its own, outside any transaction.
    SqlResult run(const std::string& sql, const std::vector<SqlParam>& params = {});

private:
    class Pool;
    class Lease;
    Database(SqlDialect dialect, std::vector<std::unique_ptr<SqlConnection>> writers,
             std::vector<std::unique_ptr<SqlConnection>> readers);

    SqlDialect kind;
    std::vector<std::unique_ptr<SqlConnection>> connections;
    std::unique_ptr<Pool> writers;
    // Null when the writers serve the reads too (PostgreSQL).
    std::unique_ptr<Pool> readers;
};

} // namespace skyrift::server
