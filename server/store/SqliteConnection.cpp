// The embedded database: one SQLite file in WAL mode.
#include "server/store/SqliteConnection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "server/base/Log.h"

namespace skyrift::server {

namespace {

// Leaves a cached statement ready for its next use, however this one ended.
struct StatementReset {
    void operator()(sqlite3_stmt* statement) const {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementReset>;

void bind(sqlite3_stmt* statement, int index, const SqlParam& param) {
    if (const int64_t* number = std::get_if<int64_t>(&param)) {
        sqlite3_bind_int64(statement, index, *number);
    } else {
        const std::string& text = std::get<std::string>(param);
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

SqlRow readRow(sqlite3_stmt* statement) {
    SqlRow row;
    int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
            row.cells.emplace_back();
            continue;
        }
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        row.cells.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, c))));
    }
    return row;
}

SqlResult failure(sqlite3* db, int code) {
    SqlResult result;
    result.error = sqlite3_errmsg(db);
    int primary = code & 0xff;
    result.conflict = primary == SQLITE_CONSTRAINT;
    result.retry = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    return result;
}

// Two server processes may share one file. SQLite's own time-out looks again
// after longer and longer sleeps (100 ms apart after the first few), so a
// process whose neighbour writes without a pause keeps looking just while the
// lock is held and times out behind it; looking about every millisecond
// finds the gaps between the neighbour's commits.
int waitForLock(void*, int looks) {
    constexpr int QUICK_LOOKS = 20;
    constexpr int MAX_LOOKS = QUICK_LOOKS + SqliteConnection::BUSY_PATIENCE_MS;
    if (looks >= MAX_LOOKS) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(looks < QUICK_LOOKS ? 50 : 1000));
    return 1;
}

// Accounts live in the file (and in the journal files SQLite makes beside it
// with the file's own mode), so a new database is readable by its owner only.
void createOwnerOnly(const std::string& path) {
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

} // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& path) {
    createOwnerOnly(path);
    sqlite3* handle = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        logLine("store", "cannot open the SQLite database %s: %s", path.c_str(),
                handle ? sqlite3_errmsg(handle) : "out of memory");
        sqlite3_close(handle);
        return nullptr;
    }
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(handle));
    sqlite3_busy_handler(handle, waitForLock, nullptr);
    // WAL lets readers run beside the writer without waiting for it. With
    // NORMAL synchronisation a commit is in the log file when it returns, so
    // it survives a crash of the process; the log is flushed to the disk at
    // each checkpoint, so a power cut or a crash of the system may lose the
    // last commits before it, but never part of one.
    for (const char* pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"}) {
        SqlResult result = connection->run(pragma, {});
        if (!result.ok) {
            logLine("store", "%s failed on %s: %s", pragma, path.c_str(), result.error.c_str());
            return nullptr;
        }
    }
    return connection;
}

void SqliteConnection::watchCommits(std::function<void(int logPages)> listener) {
    commitListener = std::move(listener);
    sqlite3_wal_hook(
        db,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<SqliteConnection*>(self)->commitListener(pages);
            return SQLITE_OK;
        },
        this);
}

bool SqliteConnection::checkpoint() {
    int code = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code == SQLITE_OK || code == SQLITE_BUSY) return true;
    logLine("store", "checkpointing the write-ahead log failed: %s", sqlite3_errmsg(db));
    return false;
}

bool SqliteConnection::inTransaction() const {
    return sqlite3_get_autocommit(db) == 0;
}

SqliteConnection::~SqliteConnection() {
    for (auto& [sql, statement] : statements)
        sqlite3_finalize(statement);
    sqlite3_close(db);
}

sqlite3_stmt* SqliteConnection::prepared(const std::string& sql, int& code) {
    code = SQLITE_OK;
    if (auto it = statements.find(sql); it != statements.end()) return it->second;
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    statements.emplace(sql, raw);
    return raw;
}

SqlResult SqliteConnection::run(const std::string& sql, const std::vector<SqlParam>& params) {
    int code = SQLITE_OK;
    sqlite3_stmt* raw = prepared(sql, code);
    if (!raw) return failure(db, code);
    Statement statement(raw);
    for (size_t i = 0; i < params.size(); ++i)
        bind(raw, static_cast<int>(i + 1), params[i]);
    SqlResult result;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW)
        result.rows.push_back(readRow(raw));
    if (code != SQLITE_DONE) return failure(db, code);
    result.ok = true;
    result.changes = sqlite3_changes(db);
    return result;
}

} // namespace skyrift::server
