// NewsPopup: the game server's messages four to a page, each with its date,
// in pages the player swipes through. It is built once from the news list
// when opened and does not change while open.
#pragma once

#include "ui/BasePopup.h"

namespace e2d::ui {
class PageView;
}

namespace kt_game_skyrift {

class NewsPopup : public BasePopup {
public:
    static constexpr int ITEMS_PER_PAGE = 4;

    [[nodiscard]] static NewsPopup* create();
    bool initPopup();
    void showNews();
    // The back key closes the popup, as its own close button does.
    bool onBackKey() override;

    int currentPage = 0;
    int pageCount = 0;
    int itemsPerPage = ITEMS_PER_PAGE;
    // Only with more than one page.
    e2d::Label* pageLabel = nullptr;
    e2d::ui::PageView* pageView = nullptr;

protected:
    NewsPopup() = default;

private:
    void pageTurned();
};

} // namespace kt_game_skyrift
