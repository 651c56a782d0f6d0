// The news holder.
#include "online/News.h"

namespace kt_game_skyrift {

std::vector<NewsInfo> News::list;
int News::lastTime = 0;
bool News::isNew = false;

void News::clear() {
    list.clear();
    lastTime = 0;
    isNew = false;
}

} // namespace kt_game_skyrift
