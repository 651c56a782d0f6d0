// The database schema and its migrations. The version reached is kept in the
// table schema_version; opening a database applies every later migration in
// one transaction, so a server never runs on a half-migrated schema and two
// servers starting together on one PostgreSQL database migrate it once.
#pragma once

namespace skyrift::server {

class Database;

class Schema {
public:
    static constexpr int CURRENT_VERSION = 2;
    // False, with a log line, when the schema cannot be brought up to date or
    // the database was written by a newer server.
    [[nodiscard]] static bool migrate(Database& database);
};

} // namespace skyrift::server
