// PageView: page placement, dragging with the finger, the slide to a page
// and the turning event.
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace e2d::ui {

// Lays pages side by side and moves them all by one shared offset_. A drag writes offset_
// directly; on release lifted picks a page and slideTo sets the target, which update approaches
// frame by frame until finishSlide lands on it and calls the listener. currentIndex_ already names
// the target page while the slide runs, and reportIndex_ remembers that a turn is still to be
// announced.
PageView* PageView::create() {
    return createWithInit<PageView>();
}

void PageView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

// ---- pages ----------------------------------------------------------------------------

void PageView::addPage(Widget* page) {
    insertPage(page, getPageCount());
}

void PageView::insertPage(Widget* page, int index) {
    // A page listed twice would be given two positions, so repeats are ignored.
    if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) {
        return;
    }
    index = std::clamp(index, 0, getPageCount());
    page->setContentSize(getContentSize());
    pages_.insert(pages_.begin() + index, page);
    addChild(page);
    placePages();
}

void PageView::removePage(Widget* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) {
        return;
    }
    pages_.erase(it);
    removeChild(page, true);
    // Brings the index back into range and ends any slide without its event: with three pages at
    // index 2, removing one gives index 1.
    setCurrentPageIndex(currentIndex_);
}

void PageView::removePageAtIndex(int index) {
    removePage(getPage(index));
}

void PageView::removeAllPages() {
    for (Widget* page : std::vector<Widget*>(pages_)) {
        removeChild(page, true);
    }
    pages_.clear();
    setCurrentPageIndex(0);
}

Widget* PageView::getPage(int index) const {
    return index >= 0 && index < getPageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

int PageView::clampIndex(int index) const {
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp must not get a
    // bound below 0 here.
    return std::clamp(index, 0, std::max(0, getPageCount() - 1));
}

float PageView::maxOffset() const {
    return std::max(0, getPageCount() - 1) * pageWidth();
}

float PageView::getScrollThreshold() const {
    return customThreshold_ > 0 ? customThreshold_ : pageWidth() / 4;
}

void PageView::placePages() {
    const Size& size = getContentSize();
    for (int i = 0; i < getPageCount(); ++i) {
        Widget* page = pages_[static_cast<size_t>(i)];
        Vec2 anchor = page->getAnchorPoint();
        // The position is where the anchor goes, so its share is added: page 1, width 320, offset
        // 100 and anchor 0.5 give x = 380, a left edge at 220.
        page->setPosition(i * size.width - offset_ + anchor.x * size.width, anchor.y * size.height);
    }
}

void PageView::visitChildren(Renderer& renderer, const AffineTransform& world) {
    const float width = pageWidth();
    for (Node* child : getChildren()) {
        bool isPage = std::find(pages_.begin(), pages_.end(), child) != pages_.end();
        if (isPage) {
            Rect box = child->getBoundingBox();
            if (box.getMaxX() <= 0 || box.getMinX() >= width) {
                continue;
            }
        }
        child->visit(renderer, world, true);
    }
}

void PageView::doLayout() {
    Layout::doLayout();
    placePages();
}

void PageView::onSizeChanged() {
    Layout::onSizeChanged();
    for (Widget* page : pages_) {
        page->setContentSize(getContentSize());
    }
    // offset_ is in points and belongs to the old width, so it is worked out again from the index.
    setCurrentPageIndex(currentIndex_);
}

// ---- turning ----------------------------------------------------------------------------

void PageView::scrollToPage(int index) {
    (void)tracker_.lift();
    slideTo(index);
}

void PageView::setCurrentPageIndex(int index) {
    currentIndex_ = clampIndex(index);
    offset_ = currentIndex_ * pageWidth();
    sliding_ = false;
    reportIndex_ = -1;
    placePages();
}

void PageView::slideTo(int index) {
    index = clampIndex(index);
    // Sliding back to the current page leaves reportIndex_ alone, so a turn whose slide was caught
    // by a finger is still announced when the pages settle.
    if (index != currentIndex_) {
        reportIndex_ = index;
    }
    currentIndex_ = index;
    slideTarget_ = index * pageWidth();
    sliding_ = true;
    if (offset_ == slideTarget_) {
        finishSlide();
    }
}

void PageView::update(float dt) {
    if (!sliding_) {
        return;
    }
    // At 60 frames a second a step is 40 points, so 320 points take about eight frames.
    float step = SLIDE_SPEED * dt;
    float remaining = slideTarget_ - offset_;
    if (std::fabs(remaining) <= step) {
        finishSlide();
        return;
    }
    offset_ += remaining > 0 ? step : -step;
    placePages();
}

void PageView::finishSlide() {
    sliding_ = false;
    offset_ = slideTarget_;
    placePages();
    if (reportIndex_ < 0) {
        return;
    }
    // Cleared before the callback, so a scrollToPage made from inside it can set a new value that
    // lasts.
    reportIndex_ = -1;
    if (auto callback = pageViewCallback_) {
        retain();
        callback(this, EventType::TURNING);
        Ref::release();
    }
}

// ---- touch ----------------------------------------------------------------------------------

void PageView::dragged(DragTracker::Step step) {
    if (step == DragTracker::Step::ABANDONED) {
        // A vertical drag belongs to whatever scrolls that way.
        slideTo(currentIndex_);
        return;
    }
    // A press offset of 320 and a distance of -50 give 370; the clamp holds the end pages in
    // place.
    offset_ = std::clamp(tracker_.pressOffset() - tracker_.distance(), 0.0f, maxOffset());
    placePages();
}

void PageView::lifted(bool wasDrag) {
    int target = currentIndex_;
    if (wasDrag) {
        // Measured from the current page's resting place, not from the press: on page 1 of width
        // 320, offset 420 is 100 moved, beyond the default threshold of 80.
        float moved = offset_ - currentIndex_ * pageWidth();
        if (moved > getScrollThreshold()) {
            target = currentIndex_ + 1;
        } else if (moved < -getScrollThreshold()) {
            target = currentIndex_ - 1;
        }
    }
    // The target may be one past either end; slideTo clamps it.
    slideTo(target);
}

// An enclosing widget took the touch over, or the touch was lost: settle.
void PageView::cancelUpEvent() {
    Layout::cancelUpEvent();
    if (tracker_.isTracking()) {
        (void)tracker_.lift();
        slideTo(currentIndex_);
    }
}

} // namespace e2d::ui
