// ListView: a vertical list of widgets that scrolls with the finger.
//
// Items are stacked from the top, ITEMS_MARGIN apart, and placed across by
// the list's gravity (left edge, right edge or centred). When the items are
// taller than the list, a vertical drag (also one that starts on a button
// in an item: its press is cancelled once the finger has moved further than
// TOUCH_SLOP) scrolls them; the scroll stops at the first item's top and the
// last item's bottom. Items are clipped to the list.
#pragma once

#include <vector>

#include "engine/ui/DragLayout.h"

namespace e2d::ui {

class ListView : public DragLayout {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL };

    static constexpr float TOUCH_SLOP = 10;

    [[nodiscard]] static ListView* create();

    // ---- items ---------------------------------------------------------------
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeAllItems();
    const std::vector<Widget*>& getItems() const { return items_; }
    Widget* getItem(int index) const;
    // -1 when the widget is not an item.
    int getIndex(const Widget* item) const;

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return itemsMargin_; }

    // ---- scrolling ------------------------------------------------------------------
    // Height of all items with their margins.
    float getItemsHeight() const;
    // How far the items are scrolled up from the top position, in points:
    // 0 shows the first item at the top, getMaxScrollOffset() the last at the bottom.
    float getScrollOffset() const { return scrollOffset_; }
    float getMaxScrollOffset() const;
    // Clamped to 0..getMaxScrollOffset().
    void setScrollOffset(float offset);
    void jumpToTop() { setScrollOffset(0); }
    void jumpToBottom() { setScrollOffset(getMaxScrollOffset()); }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    ListView() : DragLayout(DragTracker::Axis::VERTICAL, TOUCH_SLOP) {}
    void doLayout() override;
    void onSizeChanged() override;
    void cancelUpEvent() override;
    void dragged(DragTracker::Step step) override;
    void lifted(bool /*wasDrag*/) override {}
    float currentOffset() const override { return scrollOffset_; }

private:
    void placeItems();

    std::vector<Widget*> items_; // also children
    Gravity gravity_ = Gravity::LEFT;
    float itemsMargin_ = 0;
    float scrollOffset_ = 0;
};

} // namespace e2d::ui
