// The one writer of an SQLite database.
#include "server/store/GroupCommitWriter.h"

#include <semaphore>

#include "server/base/Log.h"
#include "server/store/RetryWatch.h"

namespace skyrift::server {
namespace {

// The writer whose group this thread is committing, if any.
thread_local const GroupCommitWriter* committing = nullptr;

} // namespace

struct GroupCommitWriter::Job {
    explicit Job(const Body& body) : body(body) {}
    const Body& body;
    int attempts = 0;
    bool done = false;
    bool committed = false;
    // Set before `wake` is released when the lead passes to this job's thread.
    bool leads = false;
    std::binary_semaphore wake{0};
};

GroupCommitWriter::GroupCommitWriter(std::unique_ptr<SqliteConnection> writer)
    : connection(std::move(writer)) {}

GroupCommitWriter::~GroupCommitWriter() = default;

bool GroupCommitWriter::transact(const Body& body) {
    if (committing == this) {
        // It would wait for the group it is itself committing.
        logLine("store", "a transaction was opened inside another one's body; refused");
        return false;
    }
    Job job(body);
    bool follow = false;
    {
        std::lock_guard<std::mutex> hold(lock);
        queue.push_back(&job);
        follow = leading;
        leading = true;
    }
    if (follow) {
        job.wake.acquire();
        if (!job.leads) return job.committed;
    }
    lead(job);
    return job.committed;
}

void GroupCommitWriter::lead(Job& own) {

    committing = this;
    std::vector<Job*> group;
    int groupsAfterOwn = 0;
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(lock);
            const bool stayOn = !own.done || groupsAfterOwn < GROUPS_AFTER_OWN;
            if (queue.empty() || !stayOn) {
                if (queue.empty()) {
                    leading = false;
                } else {
                    Job* next = queue.front();
                    next->leads = true;
                    next->wake.release();
                }
                break;
            }
            while (!queue.empty() && group.size() < MAX_GROUP) {
                group.push_back(queue.front());
                queue.pop_front();
            }
        }
        if (own.done) ++groupsAfterOwn;
        commitGroup(group);
        group.clear();
    }
    committing = nullptr;
}

void GroupCommitWriter::commitGroup(const std::vector<Job*>& group) {
    // IMMEDIATE takes the write lock at once; it fails only when another
    // process kept it past the busy handler's patience.
    if (!connection->run(connection->beginStatement(), {}).ok) {
        for (Job* job : group)
            again(*job);
        return;
    }
    std::vector<Job*> kept, alone;
    size_t next = 0;
    bool intact = true;
    while (next < group.size() && intact) {
        Job& job = *group[next++];
        bool retry = false;
        bool keep = runInSavepoint(job, retry);
        // Some failures (a full disk, an I/O error) roll the whole transaction
        // back; what the bodies before kept is then gone with it.
        intact = connection->inTransaction();
        if (keep && intact)
            kept.push_back(&job);
        else if (retry && intact)
            again(job);
        else
            finish(job, false);
    }
    alone.assign(group.begin() + static_cast<std::ptrdiff_t>(next), group.end());
    if (intact && connection->run("COMMIT", {}).ok) {
        for (Job* job : kept)
            finish(*job, true);
    } else {
        if (connection->inTransaction()) connection->run("ROLLBACK", {});
        alone.insert(alone.begin(), kept.begin(), kept.end());
    }
    if (alone.empty()) return;
    if (group.size() == 1) {
        logLine("store", "a transaction could not be committed");
        finish(*alone.front(), false);
        return;
    }
    // Each on its own, so that whatever failed takes no other request down with it.
    for (Job* job : alone)
        commitGroup({job});
}

bool GroupCommitWriter::runInSavepoint(Job& job, bool& retry) {
    if (!connection->run("SAVEPOINT request", {}).ok) return false;
    RetryWatch watch(*connection);
    const bool keep = job.body(watch) && !watch.retryAsked;
    retry = watch.retryAsked;
    if (keep && connection->run("RELEASE request", {}).ok) return true;
    connection->run("ROLLBACK TO request", {});
    connection->run("RELEASE request", {});
    return false;
}

void GroupCommitWriter::again(Job& job) {
    if (++job.attempts >= MAX_ATTEMPTS) {
        logLine("store", "a transaction kept conflicting and was given up after %d attempts", MAX_ATTEMPTS);
        finish(job, false);
        return;
    }
    std::lock_guard<std::mutex> hold(lock);
    queue.push_front(&job);
}

void GroupCommitWriter::finish(Job& job, bool committed) {
    job.committed = committed;
    job.done = true;
    // Wakes the job's thread; the leader's own job is not waited for, and its
    // semaphore is simply left raised. Nothing may touch a follower's job after
    // this: its thread returns and the job is gone.
    job.wake.release();
}

} // namespace skyrift::server
