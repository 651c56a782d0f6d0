// NewsItem: the row's background, message and date.
#include "ui/popups/NewsItem.h"

#include "data/AppConst.h"
#include "data/DateTimeUtil.h"
#include "engine/scene/Label.h"
#include "ui/kit/TextFit.h"

namespace kt_game_skyrift {

// Makes a row in two steps: creation fixes its size and background, then setData adds the message
// and date labels from one news record. setData does not remove earlier labels, so a row takes its
// data once.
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

std::string NewsItem::formatDate(int seconds) {
    return DateTimeUtil::convertTimeToDate(seconds);
}

void NewsItem::setData(const NewsInfo& news) {
    // The date and the message keep off the row's frame line.
    dateLabel = e2d::Label::createWithSystemFont(formatDate(news.time), "tahoma", DATE_SIZE);
    dateLabel->setTextColor(e2d::Color4B(3, 195, 224, 255));
    dateLabel->setAlignment(e2d::TextHAlignment::RIGHT);
    dateLabel->setAnchorPoint(e2d::Vec2(1, 0));
    dateLabel->setPosition(WIDTH - 15, INSET);
    addChild(dateLabel);
    messageLabel = e2d::Label::createWithSystemFont(news.message, "tahoma", MESSAGE_SIZE);
    messageLabel->setMaxLineWidth(290);
    messageLabel->setAlignment(e2d::TextHAlignment::LEFT);
    messageLabel->setAnchorPoint(e2d::Vec2(0, 1));
    messageLabel->setPosition(15, HEIGHT - INSET);
    // The message keeps to the lines above the date: a longer one ends in "...".
    const float dateTop = dateLabel->getPositionY() + dateLabel->getContentSize().height;
    const float lineHeight = messageLabel->getLineHeight();
    const int room = lineHeight > 0 ? static_cast<int>((HEIGHT - INSET - dateTop) / lineHeight) : 1;
    TextFit::shortenToLines(*messageLabel, room);
    addChild(messageLabel);
}

} // namespace kt_game_skyrift
