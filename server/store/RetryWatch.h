// A connection seen through a transaction's body: every statement is watched
// for a failure that asks for the whole transaction to be tried again, and
// any other failure (but a constraint's, which the callers expect and answer)
// gets a log line.
#pragma once

#include "server/base/Log.h"
#include "server/store/SqlConnection.h"

namespace skyrift::server {

class RetryWatch final : public SqlConnection {
public:
    explicit RetryWatch(SqlConnection& inner) : inner(inner) {}
    SqlDialect dialect() const override { return inner.dialect(); }
    const char* beginStatement() const override { return inner.beginStatement(); }
    SqlResult run(const std::string& sql, const std::vector<SqlParam>& params) override {
        SqlResult result = inner.run(sql, params);
        if (!result.ok && result.retry) retryAsked = true;
        if (!result.ok && !result.retry && !result.conflict)
            logLine("store", "statement failed: %s", result.error.c_str());
        return result;
    }
    bool retryAsked = false;

private:
    SqlConnection& inner;
};

} // namespace skyrift::server
