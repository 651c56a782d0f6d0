// PagedGrid: building the pages, turning them and keeping the controls true.
#include "ui/kit/PagedGrid.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "ui/kit/ButtonFactory.h"

namespace kt_game_skyrift {

// Splits a list of cells into pages with a fixed number of slots and turns them on request.
// setCells rebuilds the pages, and showPage limits the index it is given. The label and arrows are
// optional and belong to the caller's layout; refreshControls works out their state from the page
// view's current page and count, so it has to follow any change to either.
PagedGrid* PagedGrid::create(const e2d::Size& pageSize, int cellsPerPage, const SlotPlacer& placer) {
    return e2d::createWithInit<PagedGrid>(pageSize, cellsPerPage, placer);
}

bool PagedGrid::init(const e2d::Size& pageSize, int perPage, const SlotPlacer& slotPlacer) {
    if (!e2d::Node::init()) {
        return false;
    }
    // setCells takes a remainder by this number, so 0 would be a division by zero.
    if (perPage < 1) {
        e2d::logTagged("ui", "paged grid: %d cells a page makes no page; one a page instead", perPage);
        perPage = 1;
    }
    cellsPerPage = perPage;
    placer = slotPlacer;
    setContentSize(pageSize);
    pageView = e2d::ui::PageView::create();
    pageView->setContentSize(pageSize);
    pageView->addEventListener([this](e2d::Ref*, e2d::ui::PageView::EventType) { onPageTurned(); });
    addChild(pageView);
    return true;
}

// ---- pages ---------------------------------------------------------------------------

void PagedGrid::setCells(const std::vector<e2d::ui::Widget*>& cells) {
    pageView->removeAllPages();
    e2d::ui::Layout* page = nullptr;
    for (size_t i = 0; i < cells.size(); ++i) {
        // With 6 cells a page, cell 7 gets slot 1 of the second page. Slot 0 opens a new page, so
        // an empty list produces none.
        const int slot = static_cast<int>(i % static_cast<size_t>(cellsPerPage));
        if (slot == 0) {
            page = e2d::ui::Layout::create();
            pageView->addPage(page);
        }
        e2d::ui::Widget* cell = cells[i];
        // A null cell still uses up its slot: the place stays empty and later cells do not move
        // up.
        if (!cell) {
            continue;
        }
        if (placer) {
            cell->setPosition(placer(slot));
        }
        page->addChild(cell);
    }
    pageView->setCurrentPageIndex(0);
    refreshControls();
}

int PagedGrid::getPageCount() const {
    return pageView->getPageCount();
}

int PagedGrid::getCurrentPage() const {
    return pageView->getCurrentPageIndex();
}

void PagedGrid::showPage(int index) {
    // With 3 pages, index 5 becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0
    // when there are no pages, since std::clamp needs a lower bound no greater than the upper.
    pageView->scrollToPage(std::clamp(index, 0, std::max(0, getPageCount() - 1)));
    // The label follows at once; the turning event comes when the slide ends.
    refreshControls();
}

void PagedGrid::showNextPage() {
    showPage(getCurrentPage() + 1);
}

void PagedGrid::showPreviousPage() {
    showPage(getCurrentPage() - 1);
}

void PagedGrid::onPageTurned() {
    refreshControls();
    // Calls a copy, so a callback that replaces pageTurned does not destroy the function being
    // run. The controls are already up to date by then.
    if (auto callback = pageTurned) {
        callback(this);
    }
}

// ---- controls ---------------------------------------------------------------------------

std::string PagedGrid::pageLabelText() const {
    const int count = getPageCount();
    if (count == 0) {
        return "";
    }
    // Indexes count from 0 but the label from 1: index 1 of 3 pages reads "2/3".
    return std::to_string(getCurrentPage() + 1) + "/" + std::to_string(count);
}

bool PagedGrid::previousArrowShown() const {
    return getPageCount() >= 2 && getCurrentPage() > 0;
}

bool PagedGrid::nextArrowShown() const {
    return getPageCount() >= 2 && getCurrentPage() < getPageCount() - 1;
}

void PagedGrid::attachControls(e2d::Label* label, e2d::ui::Button* previous, e2d::ui::Button* next) {
    pageLabel = label;
    previousArrow = previous;
    nextArrow = next;
    wireArrow(previousArrow, -1);
    wireArrow(nextArrow, +1);
    refreshControls();
}

void PagedGrid::wireArrow(e2d::ui::Button* arrow, int step) {
    if (!arrow) {
        return;
    }
    arrow->addTouchEventListener([this, step](e2d::Ref*, ButtonFactory::TouchEventType type) {
        // The click sound comes before the guard is asked, so a refused tap is still heard.
        if (!ButtonFactory::endedWithClick(type) || (arrowGuard && !arrowGuard())) {
            return;
        }
        // The current page is read at the tap, not when the arrow was wired.
        showPage(getCurrentPage() + step);
    });
}

void PagedGrid::refreshControls() {
    if (pageLabel) {
        pageLabel->setString(pageLabelText());
    }
    if (previousArrow) {
        previousArrow->setVisible(previousArrowShown());
    }
    if (nextArrow) {
        nextArrow->setVisible(nextArrowShown());
    }
}

} // namespace kt_game_skyrift
