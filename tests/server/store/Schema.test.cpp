// The schema is created once, kept across restarts, and a database from a
// newer server is refused instead of being written by code that does not know it.
#include "server/store/Schema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "server/base/Log.h"
#include "server/store/Database.h"
#include "server/store/PostgresConnection.h"

namespace skyrift::server {
namespace {

// Deletes what an earlier run left, so that opening has to build the schema anew. The name keeps
// the tests of one process apart, the process id keeps processes apart.
std::string scratchDatabase(const char* name) {
    std::string path = "/tmp/skyrift-schema-" + std::to_string(getpid()) + "-" + name + ".db";
    std::filesystem::remove(path);
    return path;
}

// The inner block closes the first database, so the second open acts as a restart on the same
// file.
TEST(Schema, MigratesOnceAndKeepsTheData) {
    std::string path = scratchDatabase("keep");
    {
        auto db = Database::open("sqlite:" + path, 2);
        ASSERT_TRUE(db);
        ASSERT_TRUE(
            db->run("INSERT INTO news (message, time) VALUES (?, ?)", {std::string("kept"), int64_t{5}}).ok);
    }
    auto db = Database::open("sqlite:" + path, 2);
    ASSERT_TRUE(db);
    SqlResult versions = db->run("SELECT version FROM schema_version");
    // One row for each version: a migration run and recorded again at the second open would add to
    // them.
    ASSERT_EQ(versions.rows.size(), static_cast<size_t>(Schema::CURRENT_VERSION));
    EXPECT_EQ(db->run("SELECT message FROM news").rows.at(0).text(0), "kept");
    std::filesystem::remove(path);
}

TEST(Schema, RefusesADatabaseOfANewerServer) {
    std::string path = scratchDatabase("newer");
    {
        auto db = Database::open("sqlite:" + path, 1);
        ASSERT_TRUE(db);
        // A version one above the current one is all that marks the file as newer; its tables are
        // unchanged.
        ASSERT_TRUE(
            db->run("INSERT INTO schema_version (version) VALUES (?)", {int64_t{Schema::CURRENT_VERSION + 1}})
                .ok);
    }
    setLogEnabled(false);
    EXPECT_FALSE(Database::open("sqlite:" + path, 1));
    EXPECT_FALSE(Database::open("sqlite:/nonexistent-folder/x.db", 1)) << "an unopenable file";
    // A host that starts with a slash is, to libpq, a folder of Unix sockets, so this fails
    // without using the network.
    EXPECT_FALSE(Database::open("postgresql:///none?host=/nonexistent-folder", 1)) << "an unreachable server";
    setLogEnabled(true);
    std::filesystem::remove(path);
}

// PostgreSQL wants $1, $2 where the shared statements have a question mark, and the numbers must
// follow the order of the values.
TEST(PostgresConnection, NumbersThePlaceholdersInOrder) {
    EXPECT_EQ(PostgresConnection::numberedPlaceholders("SELECT a FROM t WHERE b = ? AND c > ?"),
              "SELECT a FROM t WHERE b = $1 AND c > $2");
    EXPECT_EQ(PostgresConnection::numberedPlaceholders("SELECT 1"), "SELECT 1");
}

TEST(Database, ValuesReachTheStatementOnlyAsParameters) {
    std::string path = scratchDatabase("params");
    auto db = Database::open("sqlite:" + path, 1);
    ASSERT_TRUE(db);
    // Pasted into the statement, its quote would end the text and the rest would run as SQL. Bound
    // as a value, it must come back unchanged, and finding the row shows that the table still
    // exists.
    const std::string hostile = "x'); DROP TABLE news; --";
    ASSERT_TRUE(db->run("INSERT INTO news (message, time) VALUES (?, ?)", {hostile, int64_t{1}}).ok);
    SqlResult rows = db->run("SELECT message FROM news WHERE message = ?", {hostile});
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].text(0), hostile);
    std::filesystem::remove(path);
}

} // namespace
} // namespace skyrift::server
