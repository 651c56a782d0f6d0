// NewsPopup: the panel, the pages of rows and the page label.
#include "ui/popups/NewsPopup.h"

#include "data/AppConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "online/News.h"
#include "ui/ClickSound.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/VisibleRect.h"
#include "ui/popups/NewsItem.h"

namespace kt_game_skyrift {

namespace {

// As wide as one NewsItem and just high enough for a full page: four rows of 54 and three margins
// of 5 make 231.
const e2d::Size PAGE_SIZE(319, 231);

} // namespace

// Gives null when initPopup fails; otherwise the popup is autoreleased and needs a parent to stay
// alive.
NewsPopup* NewsPopup::create() {
    auto* popup = new NewsPopup();
    if (!popup->initPopup()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool NewsPopup::initPopup() {
    if (!BasePopup::init(e2d::Size(360, 393))) {
        return false;
    }
    // The base class's button is hidden, not removed; the popup's own one at the bottom replaces
    // it.
    closeButton->setVisible(false);
    background->setSpriteFrameName(AppConst::MESSAGE_POPUP_BG, e2d::Rect(15, 15, 330, 363));
    background->setContentSize(size);
    showNews();
    // A press already closes: the handler acts on every touch phase it gets.
    auto* close =
        ButtonFactory::create(AppConst::MESSAGE_CLOSE_BTN_NORMAL, AppConst::MESSAGE_CLOSE_BTN_PRESSED,
                              [this](e2d::Ref*, TouchEventType) {
                                  // One touch brings several phases. Once the popup is off its
                                  // parent the remaining ones do nothing, so it does not click or
                                  // close twice.
                                  if (!getParent()) return;
                                  ClickSound::play();
                                  closePopup();
                              });
    close->setPosition(VisibleRect::center() + e2d::Vec2(0, -170));
    addChild(close);
    return true;
}

bool NewsPopup::onBackKey() {
    ClickSound::play();
    closePopup();
    return true;
}

void NewsPopup::showNews() {
    const std::vector<NewsInfo>& news = News::list;
    const int count = static_cast<int>(news.size());
    e2d::log("======== NewsPopup::showNews: %d", count);
    // With no news the paging members keep their defaults: pageView and pageLabel stay null and
    // pageCount stays 0.
    if (count == 0) {
        auto* none = e2d::Label::createWithTTF("No messsage", AppConst::FONT_LIVEWIRED, 25);
        none->setPosition(VisibleRect::center());
        addChild(none);
        return;
    }
    // Rounds up: 4 messages give 7 / 4 = 1 page, 9 give 12 / 4 = 3.
    pageCount = (count + itemsPerPage - 1) / itemsPerPage;
    e2d::log("======== Total page = %d", pageCount);
    pageView = e2d::ui::PageView::create();
    pageView->setContentSize(PAGE_SIZE);
    pageView->setPosition(VisibleRect::center() + e2d::Vec2(-160, -121));
    pageView->addEventListener([this](e2d::Ref*, e2d::ui::PageView::EventType) { pageTurned(); });
    addChild(pageView);
    for (int p = 0; p < pageCount; ++p) {
        auto* page = e2d::ui::ListView::create();
        page->setContentSize(PAGE_SIZE);
        page->setGravity(e2d::ui::ListView::Gravity::CENTER_HORIZONTAL);
        page->setItemsMargin(5);
        // The second test ends the last page early: with 9 messages, page index 2 holds only
        // message 8.
        for (int n = itemsPerPage * p; n < itemsPerPage * (p + 1) && n < count; ++n) {
            NewsItem* row = NewsItem::create();
            row->setData(news[static_cast<size_t>(n)]);
            page->pushBackCustomItem(row);
        }
        pageView->addPage(page);
    }
    if (pageCount > 1) {
        pageLabel = e2d::Label::createWithSystemFont("1/" + std::to_string(pageCount), "tahoma", 20);
        pageLabel->setPosition(VisibleRect::center() + e2d::Vec2(0, -135));
        addChild(pageLabel);
    }
}

// The label exists only with several pages and is made after the page view is filled, so a turn
// event without it is ignored. Page indexes start at 0, so the label shows index + 1.
void NewsPopup::pageTurned() {
    if (!pageLabel) {
        return;
    }
    currentPage = pageView->getCurrentPageIndex();
    pageLabel->setString(std::to_string(currentPage + 1) + "/" + std::to_string(pageCount));
}

} // namespace kt_game_skyrift
