// PageView: horizontal pages the size of the view, one showing at a time.
//
// A drag that starts anywhere on the view (also on a button in a page: the
// button's press is cancelled once the finger has moved sideways further
// than TOUCH_SLOP) moves the pages with the finger; releasing after more
// than the scroll threshold turns to the neighbouring page in that
// direction, otherwise the view slides back. The first and last pages are
// ends: the view never moves past them. scrollToPage slides to a page;
// setCurrentPageIndex jumps there at once. Whenever the current page changes
// through a drag or scrollToPage, the listener hears TURNING once the slide
// has finished. Pages are clipped to the view.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/DragLayout.h"

namespace e2d::ui {

class PageView : public DragLayout {
public:
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;

    static constexpr float TOUCH_SLOP = 10;
    // Points per second of the slide to a page.
    static constexpr float SLIDE_SPEED = 2400;

    [[nodiscard]] static PageView* create();

    // ---- pages ---------------------------------------------------------------
    // Every page is sized to the view.
    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Widget*>& getPages() const { return pages_; }
    Widget* getPage(int index) const;
    int getPageCount() const { return static_cast<int>(pages_.size()); }

    // ---- turning ---------------------------------------------------------------
    // Slides to the page (clamped to the pages there are).
    void scrollToPage(int index);
    // Jumps to the page without a slide or an event.
    void setCurrentPageIndex(int index);
    int getCurrentPageIndex() const { return currentIndex_; }
    // How far a drag must go to turn the page; 0 means a quarter of the width.
    void setCustomScrollThreshold(float points) { customThreshold_ = points; }
    float getScrollThreshold() const;
    void addEventListener(const ccPageViewCallback& callback) { pageViewCallback_ = callback; }
    // How far the pages are moved from page 0, in points (0 on the first page).
    float getScrollOffset() const { return offset_; }
    bool isScrolling() const { return sliding_; }

    void update(float dt) override;
    void onEnter() override;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    PageView() : DragLayout(DragTracker::Axis::HORIZONTAL, TOUCH_SLOP) {}
    void doLayout() override;
    void onSizeChanged() override;
    void cancelUpEvent() override;
    // A finger that lands during a slide catches the pages where they are.
    void pressed() override { sliding_ = false; }
    void dragged(DragTracker::Step step) override;
    // Settle or turn.
    void lifted(bool wasDrag) override;
    float currentOffset() const override { return offset_; }
    // Pages wholly outside the view are not drawn at all.
    void visitChildren(Renderer& renderer, const AffineTransform& world) override;

private:
    float maxOffset() const;
    float pageWidth() const { return getContentSize().width; }
    int clampIndex(int index) const;
    void placePages();
    void slideTo(int index);
    void finishSlide();

    std::vector<Widget*> pages_; // also children
    int currentIndex_ = 0;
    float offset_ = 0;
    float customThreshold_ = 0;

    bool sliding_ = false;
    float slideTarget_ = 0;
    int reportIndex_ = -1; // page to announce when the slide ends
    ccPageViewCallback pageViewCallback_;
};

} // namespace e2d::ui
