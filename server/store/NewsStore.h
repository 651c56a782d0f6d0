// The news the operators add and the clients read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/store/SqlConnection.h"

namespace skyrift::server {

struct NewsItem {
    int64_t id = 0;
    std::string message;
    int64_t time = 0;
};

class NewsStore {
public:
    static constexpr int LATEST_COUNT = 20;
    // The new item's id; 0 on a database failure.
    static int64_t add(SqlConnection& db, const std::string& message, int64_t time);
    // The latest LATEST_COUNT items, oldest first.
    static std::vector<NewsItem> latest(SqlConnection& db);
};

} // namespace skyrift::server
