// Every row a game request could change (accounts, items, progress, scores,
// ledger, sessions, news) as one text, to show that a refused request changed nothing.
#pragma once

#include <string>

namespace skyrift::test {

// Empty when the database cannot be opened.
std::string databaseSnapshot(const std::string& databaseUrl);

} // namespace skyrift::test
