// NewsItem: the row's background, message and date.
#include "ui/popups/NewsItem.h"

#include <cstdio>

#include "app/AppConst.h"
#include "engine/scene/Label.h"

namespace kt_game_skyrift {

NewsItem* NewsItem::create() {
    return e2d::createWithInit<NewsItem>();
}

bool NewsItem::init() {
    if (!e2d::ui::Layout::init()) {
        return false;
    }
    setContentSize(e2d::Size(WIDTH, HEIGHT));
    setBackGroundImage(AppConst::MESSAGE_LINE_BG, e2d::ui::TextureResType::PLIST);
    return true;
}

// The civil date of a day count since 1970 (Howard Hinnant's days-to-civil),
// worked out here so that nothing in the screens reads the clock's functions.
std::string NewsItem::formatDate(int seconds) {
    long long days = seconds / 86400;
    if (seconds % 86400 < 0) --days;
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shifted = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const long long month = shifted < 10 ? shifted + 3 : shifted - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld-%02lld-%04lld", day, month, year);
    return text;
}

void NewsItem::setData(const NewsInfo& news) {
    messageLabel = e2d::Label::createWithSystemFont(news.message, "tahoma", 15);
    messageLabel->setMaxLineWidth(290);
    messageLabel->setAlignment(e2d::TextHAlignment::LEFT);
    messageLabel->setAnchorPoint(e2d::Vec2(0, 1));
    messageLabel->setPosition(15, HEIGHT);
    addChild(messageLabel);
    dateLabel = e2d::Label::createWithSystemFont(formatDate(news.time), "tahoma", 15);
    dateLabel->setTextColor(e2d::Color4B(3, 195, 224, 255));
    dateLabel->setAlignment(e2d::TextHAlignment::RIGHT);
    dateLabel->setAnchorPoint(e2d::Vec2(1, 0));
    dateLabel->setPosition(WIDTH - 15, -2);
    addChild(dateLabel);
}

} // namespace kt_game_skyrift
