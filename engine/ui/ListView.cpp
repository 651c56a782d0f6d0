// ListView: stacking items from the top and scrolling them with the finger.
#include "engine/ui/ListView.h"

#include <algorithm>

namespace e2d::ui {

ListView* ListView::create() {
    return createWithInit<ListView>();
}

// ---- items ------------------------------------------------------------------------------

void ListView::pushBackCustomItem(Widget* item) {
    // Appending goes through the insert, so the same checks for null and repeated items apply.
    insertCustomItem(item, static_cast<int>(items_.size()));
}

void ListView::insertCustomItem(Widget* item, int index) {
    // An item may be in the list only once, since getIndex() finds just the first match and
    // placing it twice would leave a gap.
    if (!item || getIndex(item) >= 0) {
        return;
    }
    // An index out of range is moved to the nearest end: -3 inserts first, and 99 in a list of
    // four appends.
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    items_.insert(items_.begin() + index, item);
    addChild(item);
    placeItems();
}

void ListView::removeItem(int index) {
    Widget* item = getItem(index);
    if (!item) {
        return;
    }
    // The entry is dropped before the child is removed, because the removal may free the item and
    // items_ holds plain pointers.
    items_.erase(items_.begin() + index);
    removeChild(item, true);
    // The list is now shorter, so the old offset may lie past the new end. Setting it again clamps
    // it and closes the gap.
    setScrollOffset(scrollOffset_);
}

void ListView::removeAllItems() {
    // Walks a copy, so the loop does not depend on items_ staying unchanged during the removals.
    for (Widget* item : std::vector<Widget*>(items_)) {
        removeChild(item, true);
    }
    items_.clear();
    setScrollOffset(0);
}

Widget* ListView::getItem(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(index)]
                                                                 : nullptr;
}

int ListView::getIndex(const Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    placeItems();
}

void ListView::setItemsMargin(float margin) {
    itemsMargin_ = margin;
    setScrollOffset(scrollOffset_);
}

// ---- placement and scrolling ---------------------------------------------------------------

float ListView::getItemsHeight() const {
    float height = 0;
    for (const Widget* item : items_) {
        height += item->getContentSize().height * item->getScaleY();
    }
    // Margins lie only between items: three items of 40 with a margin of 10 make 140, not 150.
    if (items_.size() > 1) {
        height += itemsMargin_ * static_cast<float>(items_.size() - 1);
    }
    return height;
}

float ListView::getMaxScrollOffset() const {
    // Items 140 high in a list of 100 can scroll by 40. Items that fit give 0, which pins them to
    // the top.
    return std::max(0.0f, getItemsHeight() - getContentSize().height);
}

void ListView::setScrollOffset(float offset) {
    // Clamping here stops a drag at either end, with no overshoot.
    scrollOffset_ = std::clamp(offset, 0.0f, getMaxScrollOffset());
    placeItems();
}

void ListView::placeItems() {
    const Size& box = getContentSize();
    // The offset lifts the whole stack: in a list 100 high scrolled by 30, the first item's top is
    // at 130, 30 above the visible edge.
    float top = box.height + scrollOffset_;
    for (Widget* item : items_) {
        Size size(item->getContentSize().width * item->getScaleX(),
                  item->getContentSize().height * item->getScaleY());
        Vec2 anchor = item->getAnchorPoint();
        float x = gravity_ == Gravity::RIGHT               ? box.width - (1 - anchor.x) * size.width
                  : gravity_ == Gravity::CENTER_HORIZONTAL ? box.width / 2 - (0.5f - anchor.x) * size.width
                                                           : anchor.x * size.width;
        item->setPosition(x, top - (1 - anchor.y) * size.height);
        top -= size.height + itemsMargin_;
    }
}

void ListView::doLayout() {
    // The base pass clears the dirty flag and may place children by the layout type. The list
    // places its items afterwards so that its own arrangement wins.
    Layout::doLayout();
    setScrollOffset(scrollOffset_);
}

void ListView::onSizeChanged() {
    Layout::onSizeChanged();
    // The height sets both the scroll range and the top edge, so the offset is clamped again and
    // the items are placed anew.
    setScrollOffset(scrollOffset_);
}

// ---- touch ------------------------------------------------------------------------------------

void ListView::dragged(DragTracker::Step step) {
    // A sideways drag belongs to whatever scrolls that way.
    if (step != DragTracker::Step::ABANDONED) {
        // Dragging up moves the items up, showing the ones further down.
        setScrollOffset(tracker_.pressOffset() + tracker_.distance());
    }
}

void ListView::cancelUpEvent() {
    Layout::cancelUpEvent();
    // A cancelled touch must end the gesture too, as no lifted finger may follow to do it.
    lift();
}

} // namespace e2d::ui
