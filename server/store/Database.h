// The database the server keeps its accounts in: one SQLite file (one writer
// that commits the queued transactions in groups, and a pool of readers) or
// one PostgreSQL database (a pool of connections whose transactions run side
// by side, tried again when the server asks for it). The schema is created or
// migrated when the database is opened.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/store/SqlConnection.h"

namespace skyrift::server {

class GroupCommitWriter;
class WalCheckpointer;

class Database {
public:
    // "sqlite:FILE" or "postgresql://..." (also "postgres://"). Null, with a log
    // line, when the database cannot be opened or its schema migrated.
    [[nodiscard]] static std::unique_ptr<Database> open(const std::string& url, int connections);

    ~Database();
    SqlDialect dialect() const { return kind; }

    // Runs `body` as one transaction: it returns true to commit, false to roll
    // back, and is run again (a few times) when a statement asks for a retry;
    // it may run on another thread, and must not open a transaction itself.
    // Returns whether its changes were committed.
    bool transact(const std::function<bool(SqlConnection&)>& body);
    // Runs `body` on a pooled connection outside a transaction: reads only.
    // SQLite's readers see the last commit and never wait for the writer.
    void read(const std::function<void(SqlConnection&)>& body);
    // One statement on its own, as a transaction of its own.
    SqlResult run(const std::string& sql, const std::vector<SqlParam>& params = {});

private:
    class Pool;
    class Lease;
    explicit Database(SqlDialect dialect);
    void addToPool(Pool& pool, std::vector<std::unique_ptr<SqlConnection>> opened);
    bool transactPooled(const std::function<bool(SqlConnection&)>& body);
    void readOn(const std::function<void(SqlConnection&)>& body);

    SqlDialect kind;
    std::vector<std::unique_ptr<SqlConnection>> connections;
    // Told of the writer's commits, so it goes after the writer.
    std::unique_ptr<WalCheckpointer> checkpointer;
    // SQLite's one writer; null on PostgreSQL.
    std::unique_ptr<GroupCommitWriter> writer;
    // PostgreSQL's connections, which serve reads and writes alike.
    std::unique_ptr<Pool> writers;
    // SQLite's readers; null when the writer must serve the reads too (an
    // in-memory or temporary database, which no second connection can see).
    std::unique_ptr<Pool> readers;
};

} // namespace skyrift::server
