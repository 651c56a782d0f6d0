// NewsItem: one row of the news popup: the message, wrapped at 290 points,
// and its date (day-month-year, UTC) under the row's right edge. A message
// longer than the lines above the date is shortened with "...", so it never
// runs over its date or into the next row.
#pragma once

#include <string>

#include "engine/ui/Layout.h"
#include "online/NewsInfo.h"

namespace e2d {
class Label;
}

namespace kt_game_skyrift {

class NewsItem : public e2d::ui::Layout {
public:
    static constexpr float WIDTH = 319;
    static constexpr float HEIGHT = 54;
    // Points between the row's frame and its texts, and the texts' sizes:
    // two message lines and the date fit the row with that room.
    static constexpr float INSET = 2;
    static constexpr int MESSAGE_SIZE = 14;
    static constexpr int DATE_SIZE = 12;

    [[nodiscard]] static NewsItem* create();
    bool init() override;
    void setData(const NewsInfo& news);

    // "%d-%m-%Y" of a time in seconds since 1970, in UTC.
    static std::string formatDate(int seconds);

    e2d::Label* messageLabel = nullptr;
    e2d::Label* dateLabel = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    NewsItem() = default;
};

} // namespace kt_game_skyrift
