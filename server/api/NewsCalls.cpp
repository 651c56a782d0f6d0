// The news call: the latest news the operators added.
#include "server/api/NewsCalls.h"

#include "server/store/Database.h"
#include "server/store/NewsStore.h"

namespace skyrift::server::NewsCalls {

// Reads the latest news in one database read and copies each item into the reply, in the order the
// store returned them.
ApiReply getNews(ServerContext& context, const CallRequest&) {
    std::vector<NewsItem> items;
    context.database.read([&](SqlConnection& db) { items = NewsStore::latest(db); });
    Json::Value data(Json::objectValue);
    // Set to an array before the loop, so with no news the client gets [] and not null.
    data["news"] = Json::Value(Json::arrayValue);
    for (const NewsItem& item : items) {
        Json::Value entry(Json::objectValue);
        entry["id"] = static_cast<Json::Int64>(item.id);
        entry["message"] = item.message;
        entry["time"] = static_cast<Json::Int64>(item.time);
        data["news"].append(entry);
    }
    return ApiReply::success(data);
}

} // namespace skyrift::server::NewsCalls
