// The one writer of an SQLite database. Requests queue their transactions;
// the first request thread to find nobody writing becomes the leader: it opens
// one transaction, runs every queued body in a savepoint of its own (so a body
// that refuses or fails is undone alone) and commits them together. The
// journal write of a commit is then paid once per group instead of once per
// request, and a request that finds the writer idle runs at once on its own
// thread, without waking another.
//
// A caller returns only after the commit that holds its changes has returned
// (or has failed), so a reply never runs ahead of its data.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/store/SqliteConnection.h"

namespace skyrift::server {

class GroupCommitWriter {
public:
    using Body = std::function<bool(SqlConnection&)>;
    // Bounds how long one commit holds up the requests queued behind it.
    static constexpr size_t MAX_GROUP = 64;
    // A leader whose own request is done commits this many more groups
    // before it hands the lead to a waiting request and goes to answer its own.
    static constexpr int GROUPS_AFTER_OWN = 4;
    // A body whose statement asks for a retry, or a group that could not take
    // the write lock from another process, is queued again this often.
    static constexpr int MAX_ATTEMPTS = 4;

    explicit GroupCommitWriter(std::unique_ptr<SqliteConnection> connection);
    ~GroupCommitWriter();
    GroupCommitWriter(const GroupCommitWriter&) = delete;
    GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

    // Runs `body` in the next group; it returns true to keep its changes.
    // Returns whether they were committed. Blocks until then.
    bool transact(const Body& body);

private:
    struct Job;
    // Commits groups from the queue until `own` is done and a few more, then
    // hands the lead on (or lets it go when nothing waits).
    void lead(Job& own);
    void commitGroup(const std::vector<Job*>& group);
    // Runs one body in a savepoint: true when its changes are kept in the
    // group's transaction; `retry` when it asked to be tried again.
    bool runInSavepoint(Job& job, bool& retry);
    void again(Job& job);
    static void finish(Job& job, bool committed);

    std::unique_ptr<SqliteConnection> connection;
    std::mutex lock;
    std::deque<Job*> queue;
    // A thread is committing groups; only it touches the connection.
    bool leading = false;
};

} // namespace skyrift::server
