// One connection to the database, whichever it is: statements with bound
// parameters in, rows of text cells out. The SQL is written once, with '?'
// placeholders; a connection rewrites them for its own database.
// Depends on: the standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace skyrift::server {

using SqlParam = std::variant<int64_t, std::string>;

struct SqlRow {
    std::vector<std::optional<std::string>> cells;

    // A cell as a number; 0 for NULL or text that is not a number.
    int64_t integer(size_t column) const;
    std::string text(size_t column) const;
};

struct SqlResult {
    bool ok = false;
    // A uniqueness or key constraint refused the statement.
    bool conflict = false;
    // The database asks for the whole transaction to be tried again (a deadlock
    // or serialization failure on PostgreSQL, a busy database on SQLite).
    bool retry = false;
    int64_t changes = 0;
    std::vector<SqlRow> rows;
    std::string error;

    bool empty() const { return rows.empty(); }
};

enum class SqlDialect { Sqlite, Postgres };

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlDialect dialect() const = 0;
    // Runs one statement; every value reaches the database as a bound parameter.
    virtual SqlResult run(const std::string& sql, const std::vector<SqlParam>& params = {}) = 0;
    // The statement that opens a transaction which takes its write lock at once.
    virtual const char* beginStatement() const = 0;
};

} // namespace skyrift::server
