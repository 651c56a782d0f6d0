// A connection to a PostgreSQL server through libpq.
#include "server/store/PostgresConnection.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>

#include "server/base/Log.h"

namespace skyrift::server {

namespace {

// Lets `Result` free the libpq result on every way out of `run`.
struct ResultCloser {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

// libpq messages can span several lines, while a log entry takes one; a null message becomes an
// empty text.
std::string firstLine(const char* message) {
    std::string text = message ? message : "";
    auto end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

// `result` is null when libpq could not produce one at all; the text then comes from the
// connection, and with no SQLSTATE neither flag is set here.
SqlResult failure(const PGresult* result, pg_conn* connection) {
    SqlResult out;
    out.error = firstLine(result ? PQresultErrorMessage(result) : PQerrorMessage(connection));
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state) {
        // Class 23 is a broken integrity constraint, such as 23505 for a duplicate key. 40001
        // (serialization failure) and 40P01 (deadlock) can succeed when the whole transaction is
        // run again.
        out.conflict = std::strncmp(state, "23", 2) == 0;
        out.retry = std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0;
    }
    return out;
}

SqlResult rowsOf(const PGresult* result) {
    SqlResult out;
    out.ok = true;
    int rows = PQntuples(result);
    int columns = PQnfields(result);
    out.rows.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        SqlRow row;
        for (int c = 0; c < columns; ++c) {
            // PQgetvalue returns an empty string for NULL too, so only this test keeps the two
            // apart.
            if (PQgetisnull(result, r, c))
                row.cells.emplace_back();
            else
                row.cells.emplace_back(std::string(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
        }
        out.rows.push_back(std::move(row));
    }
    // The count arrives as text, and is empty for statements such as BEGIN, which leaves `changes`
    // at 0.
    const char* changed = PQcmdTuples(const_cast<PGresult*>(result));
    out.changes = changed && *changed ? std::atoll(changed) : 0;
    return out;
}

} // namespace

std::unique_ptr<PostgresConnection> PostgresConnection::open(const std::string& url) {
    pg_conn* handle = PQconnectdb(url.c_str());
    if (!handle || PQstatus(handle) != CONNECTION_OK) {
        // libpq's message names host and port, never the password.
        logLine("store", "cannot connect to PostgreSQL: %s",
                firstLine(handle ? PQerrorMessage(handle) : "out of memory").c_str());
        // A failed connect still hands back an object that must be freed; PQfinish accepts null as
        // well.
        PQfinish(handle);
        return nullptr;
    }
    // Warnings such as "relation already exists, skipping" are not worth a log line each.
    PQsetNoticeProcessor(
        handle, [](void*, const char*) {}, nullptr);
    return std::unique_ptr<PostgresConnection>(new PostgresConnection(handle));
}

PostgresConnection::~PostgresConnection() {
    PQfinish(connection);
}

// Turns the stores' `?` into libpq's form, numbered from left to right: `id = ? AND gold > ?`
// becomes `id = $1 AND gold > $2`. Quotes are not recognised, so a question mark inside an SQL
// literal would be numbered too; such text has to be passed as a parameter.
std::string PostgresConnection::numberedPlaceholders(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    for (char c : sql) {
        if (c == '?') {
            out += '$';
            out += std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

SqlResult PostgresConnection::run(const std::string& sql, const std::vector<SqlParam>& params) {
    // A lost connection is reopened here before the next statement; if that fails, the statement
    // below reports the error.
    if (PQstatus(connection) != CONNECTION_OK) PQreset(connection);
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlParam& p : params)
        texts.push_back(std::holds_alternative<int64_t>(p) ? std::to_string(std::get<int64_t>(p))
                                                           : std::get<std::string>(p));
    // Filled only once `texts` is complete, because these pointers refer to its strings' own
    // buffers, which must stay alive and unmoved until the call returns.
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::string& t : texts) {
        values.push_back(t.c_str());
        lengths.push_back(static_cast<int>(t.size()));
    }
    // Null types let the server infer each parameter's type, null formats send them all as text,
    // and the final 0 asks for text results.
    Result result(PQexecParams(connection, numberedPlaceholders(sql).c_str(), static_cast<int>(values.size()),
                               nullptr, values.data(), lengths.data(), nullptr, 0));
    ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) return failure(result.get(), connection);
    return rowsOf(result.get());
}

} // namespace skyrift::server
