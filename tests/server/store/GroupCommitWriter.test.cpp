// Requests that commit together stay each other's strangers: whatever one of
// them does (keeps its rows, refuses, fails on a statement, opens a
// transaction of its own), the others keep exactly what they wrote.
#include "server/store/GroupCommitWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <latch>
#include <thread>
#include <unistd.h>

#include "server/base/Log.h"

namespace skyrift::server {
namespace {

// Gives each test a new database file and one writer over it. The process id in the name keeps
// test programs running side by side apart.
class GroupCommitWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = "/tmp/skyrift-group-commit-" + std::to_string(getpid()) + ".db";
        removeFiles();
        auto connection = SqliteConnection::open(path);
        ASSERT_TRUE(connection);
        // The primary key makes a second insert of the same name fail, which the "repeats"
        // neighbour depends on. The table is made before the connection moves into the writer.
        ASSERT_TRUE(connection->run("CREATE TABLE marks (name TEXT PRIMARY KEY)", {}).ok);
        writer = std::make_unique<GroupCommitWriter>(std::move(connection));
    }
    void TearDown() override {
        // The writer goes first, so that its connection is closed before the files are deleted.
        writer.reset();
        removeFiles();
    }
    // SQLite in WAL mode keeps two more files beside the database; removing one that does not
    // exist is no error.
    void removeFiles() {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path + suffix);
    }
    // Reads through the writer as any request does and answers false, since there is nothing to
    // keep. Sorting lets the result be compared with a plain list.
    std::vector<std::string> marks() {
        std::vector<std::string> names;
        writer->transact([&](SqlConnection& db) {
            for (const SqlRow& row : db.run("SELECT name FROM marks ORDER BY name", {}).rows)
                names.push_back(row.text(0));
            return false;
        });
        return names;
    }
    static bool mark(SqlConnection& db, const std::string& name) {
        return db.run("INSERT INTO marks (name) VALUES (?)", {name}).ok;
    }

    std::string path;
    std::unique_ptr<GroupCommitWriter> writer;
};

struct Neighbour {
    const char* name;
    // Writes its mark, then answers whether to keep it.
    std::function<bool(SqlConnection&)> body;
    // What transact must return for this body, and so whether its mark may be found afterwards.
    bool committed;
};

TEST_F(GroupCommitWriterTest, EachRequestOfAGroupKeepsOrLosesOnlyItsOwnWork) {
    // The bodies that end in false write a row first, so refusing has to undo real work and not
    // merely skip it.
    const std::vector<Neighbour> neighbours = {
        {"keeps", [](SqlConnection& db) { return mark(db, "keeps"); }, true},
        {"refuses", [](SqlConnection& db) { return mark(db, "refuses") && false; }, false},
        {"fails on its second statement",
         [](SqlConnection& db) {
             // The first insert succeeds and the second names a table that does not exist, so the
             // row already written must go too.
             return mark(db, "fails on its second statement") &&
                    db.run("INSERT INTO nowhere VALUES (1)", {}).ok;
         },
         false},
        {"repeats a mark the first one made",
         [](SqlConnection& db) { return mark(db, "repeats") && mark(db, "first"); }, false},
        {"nests a transaction",
         [this](SqlConnection& db) {
             // The outer mark is written before transact is called again from inside a body. The
             // request is expected to fail as a whole: neither "nests" nor "inner" may remain.
             mark(db, "nests");
             return writer->transact([](SqlConnection& inner) { return mark(inner, "inner"); });
         },
         false},
        {"keeps too", [](SqlConnection& db) { return mark(db, "keeps too"); }, true},
    };
    setLogEnabled(false);
    // The first request holds the writer until every neighbour is on its way,
    // so that they queue up and are committed as one group behind it.
    std::latch holding(1), started(static_cast<std::ptrdiff_t>(neighbours.size()));
    std::thread first([&] {
        EXPECT_TRUE(writer->transact([&](SqlConnection& db) {
            holding.count_down();
            started.wait();
            // A neighbour counts down just before it calls transact, so the latch alone does not
            // prove it is queued; the pause gives it time to get there.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return mark(db, "first");
        }));
    });
    // No neighbour starts until the first request is inside the writer, so "first" is written
    // before "repeats" tries to write it again.
    holding.wait();
    std::vector<std::thread> others;
    // Sized before the threads start, with one int for each, so they write without a lock. A
    // vector of bool would pack neighbours' results into shared bytes.
    std::vector<int> results(neighbours.size(), -1);
    for (size_t i = 0; i < neighbours.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the thread
        // runs.
        others.emplace_back([&, i] {
            started.count_down();
            results[i] = writer->transact(neighbours[i].body) ? 1 : 0;
        });
    }
    first.join();
    for (std::thread& t : others)
        t.join();
    setLogEnabled(true);
    for (size_t i = 0; i < neighbours.size(); ++i)
        EXPECT_EQ(results[i], neighbours[i].committed ? 1 : 0) << neighbours[i].name;
    EXPECT_EQ(marks(), (std::vector<std::string>{"first", "keeps", "keeps too"}));
}

TEST_F(GroupCommitWriterTest, ConcurrentIncrementsAreNeitherLostNorDoubled) {
    ASSERT_TRUE(writer->transact([](SqlConnection& db) {
        return db.run("CREATE TABLE counter (n INTEGER NOT NULL)", {}).ok &&
               db.run("INSERT INTO counter (n) VALUES (0)", {}).ok;
    }));
    constexpr int THREADS = 12, EACH = 40;
    std::atomic<int> committed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < EACH; ++i) {
                // Every third one reads, adds and then refuses, so groups mix both.
                const bool keep = (t + i) % 3 != 0;
                // The read and the update share one transaction. If two requests could both read
                // 5, both would write 6 and one increment would be lost.
                bool done = writer->transact([&](SqlConnection& db) {
                    int64_t n = db.run("SELECT n FROM counter", {}).rows.at(0).integer(0);
                    // The update runs even when keep is false. An increment that is refused but
                    // not undone would push n above the committed count.
                    return db.run("UPDATE counter SET n = ?", {n + 1}).ok && keep;
                });
                if (done) ++committed;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Starts at -1, which no count can equal, so a read that never ran cannot pass.
    int64_t n = -1;
    writer->transact([&](SqlConnection& db) {
        n = db.run("SELECT n FROM counter", {}).rows.at(0).integer(0);
        return false;
    });
    EXPECT_EQ(n, committed.load());
    // 12 x 40 = 480 requests, of which 160 refuse and 320 commit. Threads starting at a multiple
    // of 3 refuse 14 times, the others 13, and 4 x (14 + 13 + 13) = 160.
    EXPECT_EQ(committed.load(), THREADS * EACH - THREADS * EACH / 3);
}

} // namespace
} // namespace skyrift::server
