// The news list the news reply fills and the news popup shows, with the
// newest time seen and the map's "there is news" mark.
#pragma once

#include <vector>

#include "online/NewsInfo.h"

namespace kt_game_skyrift {

class News {
public:
    // The store key of the newest news time the player has been told about.
    static constexpr const char* LAST_NEWS_TIME_KEY = "skyrift_last_news_time";

    // In reply order; each news reply replaces it.
    static std::vector<NewsInfo> list;
    // The greatest time seen in this run; never lowered.
    static int lastTime;
    // Set when a reply brings news newer than the stored time; the map clears it.
    static bool isNew;

    // Back to the state of a fresh run.
    static void clear();
};

} // namespace kt_game_skyrift
