// A connection to a PostgreSQL server through libpq. Depends on: libpq.
#pragma once

#include <memory>
#include <string>

#include "server/store/SqlConnection.h"

struct pg_conn;

namespace skyrift::server {

class PostgresConnection final : public SqlConnection {
public:
    // Null, with a log line (without the password), when the server cannot be reached.
    [[nodiscard]] static std::unique_ptr<PostgresConnection> open(const std::string& url);
    ~PostgresConnection() override;

    SqlDialect dialect() const override { return SqlDialect::Postgres; }
    SqlResult run(const std::string& sql, const std::vector<SqlParam>& params) override;
    // Row locks taken by the statements themselves serialise the writers of one account.
    const char* beginStatement() const override { return "BEGIN"; }

    // '?' placeholders become $1, $2 ... in order.
    static std::string numberedPlaceholders(const std::string& sql);

private:
    explicit PostgresConnection(pg_conn* handle) : connection(handle) {}
    pg_conn* connection;
};

} // namespace skyrift::server
