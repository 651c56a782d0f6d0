// ButtonFocus: finding the pressable buttons, stepping, pressing, the frame.
#include "ui/kit/ButtonFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/Button.h"
#include "ui/BasePopup.h"
#include "ui/kit/FocusScope.h"
#include "ui/kit/TopmostPopup.h"

namespace kt_game_skyrift {

namespace {

// Buttons whose centres lie this close in height read as one row.
constexpr float ROW_HEIGHT = 16;
// The touch id of key presses, apart from any finger's.
constexpr int KEY_TOUCH_ID = 97;
const e2d::Color4F MARKER_COLOUR(1.0f, 0.9f, 0.1f, 1.0f);
constexpr float MARKER_WIDTH = 3;
constexpr float MARKER_PAD = 4;

// Half the content size is in the node's own space, so the conversion takes in its scale and every
// ancestor's. Sorting, the on-screen test and the tap all use this point, so they agree on where a
// button is.
e2d::Vec2 centreOf(const e2d::Node& node) {
    const e2d::Size size = node.getContentSize();
    return node.convertToWorldSpace(e2d::Vec2(size.width / 2, size.height / 2));
}

// The walk stops before `root`, whose own visibility is not tested.
bool shownUpTo(const e2d::Node& node, const e2d::Node& root) {
    for (const e2d::Node* at = &node; at && at != &root; at = at->getParent()) {
        if (!at->isVisible()) return false;
    }
    return true;
}

bool canBeTapped(const e2d::ui::Button& button, const e2d::Node& root) {
    if (!button.isEnabled() || !button.isTouchEnabled() || !button.isRunning() || !shownUpTo(button, root))
        return false;
    const e2d::Vec2 centre = centreOf(button);
    const e2d::Size screen = e2d::Director::getInstance()->getWinSize();
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.width || centre.y > screen.height) return false;
    // A centre inside the window can still be cut off by a clipping ancestor, as on a page
    // scrolled out of view.
    return button.isClippingParentContainsPoint(centre);
}

void collect(const e2d::Node& node, const e2d::Node& root, std::vector<e2d::ui::Button*>& found) {
    for (e2d::Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        // Popups are searched only as the root: the one on top is.
        if (dynamic_cast<BasePopup*>(child)) continue;
        if (auto* button = dynamic_cast<e2d::ui::Button*>(child)) {
            if (canBeTapped(*button, root)) found.push_back(button);
            // The search does not go below a button, even one that was refused.
            continue;
        }
        collect(*child, root, found);
    }
}

// Both events carry the same touch, so the press begins and ends on one point under one id. The
// reference from `new` is held until both dispatches return.
void dispatchTap(const e2d::Vec2& at) {
    auto* touch = new e2d::Touch();
    touch->setTouchInfo(KEY_TOUCH_ID, at.x, at.y);
    e2d::EventDispatcher* dispatcher = e2d::Director::getInstance()->getEventDispatcher();
    e2d::EventTouch began(e2d::EventTouch::EventCode::BEGAN, {touch});
    dispatcher->dispatchEvent(&began);
    e2d::EventTouch ended(e2d::EventTouch::EventCode::ENDED, {touch});
    dispatcher->dispatchEvent(&ended);
    touch->release();
}

// Keeps only the buttons every shown scope among the screen's children allows.
void keepToScopes(const e2d::Node& screen, std::vector<e2d::ui::Button*>& found) {
    for (e2d::Node* child : screen.getChildren()) {
        const auto* scope = dynamic_cast<const FocusScope*>(child);
        if (!scope || !child->isVisible()) continue;
        std::erase_if(found, [scope](const e2d::ui::Button* b) { return !scope->allowsFocus(*b); });
    }
}

} // namespace

ButtonFocus::ButtonFocus(e2d::Node& screen) : screen_(screen) {}

ButtonFocus::~ButtonFocus() {
    if (focused_) focused_->release();
}

// With a popup open the search starts at the popup and the screen's scopes are not consulted. The
// list is rebuilt on each call, so it reflects the tree as it is now.
std::vector<e2d::ui::Button*> ButtonFocus::pressable(const e2d::Node& screen) {
    const BasePopup* popup = topmostPopup(screen);
    const e2d::Node& root = popup ? static_cast<const e2d::Node&>(*popup) : screen;
    std::vector<e2d::ui::Button*> found;
    collect(root, root, found);
    if (!popup) keepToScopes(screen, found);
    std::stable_sort(found.begin(), found.end(), [](const e2d::ui::Button* a, const e2d::ui::Button* b) {
        const e2d::Vec2 pa = centreOf(*a), pb = centreOf(*b);
        // Negated so that higher buttons sort first. Heights 320 and 316 give -20 and -19.75, both
        // rounding to -20, so x decides; 300 gives -18.75, rounds to -19 and follows. Comparing
        // rounded rows, not height differences, keeps the ordering consistent, which the sort
        // requires.
        const float rowA = std::round(-pa.y / ROW_HEIGHT), rowB = std::round(-pb.y / ROW_HEIGHT);
        return rowA != rowB ? rowA < rowB : pa.x < pb.x;
    });
    return found;
}

// Answers null for a button that is hidden, disabled or covered by a popup, but leaves `focused_`
// set; refresh() is what drops it.
e2d::ui::Button* ButtonFocus::focused() {
    if (!focused_) return nullptr;
    const std::vector<e2d::ui::Button*> buttons = pressable(screen_);
    if (std::find(buttons.begin(), buttons.end(), focused_) == buttons.end()) return nullptr;
    return focused_;
}

void ButtonFocus::move(int step) {
    const std::vector<e2d::ui::Button*> buttons = pressable(screen_);
    if (buttons.empty()) {
        focus(nullptr);
        return;
    }
    const auto at = std::find(buttons.begin(), buttons.end(), focused_);
    const int count = static_cast<int>(buttons.size());
    int index = 0;
    // Reached with no focus, or with one that is no longer pressable: the step then only picks an
    // end of the list.
    if (at == buttons.end()) {
        index = step >= 0 ? 0 : count - 1;
    } else {
        // The remainder of a negative number is negative in C++, hence the added count. With 3
        // buttons, stepping -1 from 0 gives (-1 + 3) % 3 = 2, and +1 from 2 gives 0.
        index = ((static_cast<int>(at - buttons.begin()) + step) % count + count) % count;
    }
    focus(buttons[static_cast<size_t>(index)]);
}

bool ButtonFocus::press() {
    e2d::ui::Button* button = focused();
    if (!button) {
        move(1);
        button = focused();
    }
    if (!button) return false;
    // The tap may close the popup or change the scene: the button is held
    // through it, and the frame follows whatever is pressable afterwards.
    button->retain();
    dispatchTap(centreOf(*button));
    button->release();
    refresh();
    return true;
}

void ButtonFocus::focus(e2d::ui::Button* button) {
    // Retained before the old one is released, so focusing the same button again cannot drop its
    // last reference.
    if (button) button->retain();
    if (focused_) focused_->release();
    focused_ = button;
    drawMarker();
}

// ScreenLayer schedules this every frame once a focus object exists, so it must stay harmless when
// nothing is focused.
void ButtonFocus::refresh() {
    if (focused_ && !focused()) focus(nullptr);
    drawMarker();
}

void ButtonFocus::drawMarker() {
    if (!focused_) {
        if (marker_) marker_->clear();
        return;
    }
    if (!marker_) {
        // Made on the first focus and then kept as the screen's child; the node tree owns it, so
        // the destructor releases only the button.
        marker_ = e2d::DrawNode::create();
        screen_.addChild(marker_, MARKER_Z);
    }
    // Drawing adds to what the node already holds, so the old frame has to go first.
    marker_->clear();
    const e2d::Size size = focused_->getContentSize();
    const e2d::Vec2 a = screen_.convertToNodeSpace(focused_->convertToWorldSpace(e2d::Vec2::ZERO));
    const e2d::Vec2 b =
        screen_.convertToNodeSpace(focused_->convertToWorldSpace(e2d::Vec2(size.width, size.height)));
    // A flipped button can swap its corners, so they are put in order before padding: x values 120
    // and 40 give a frame from 36 to 124.
    const e2d::Vec2 low(std::min(a.x, b.x) - MARKER_PAD, std::min(a.y, b.y) - MARKER_PAD);
    const e2d::Vec2 high(std::max(a.x, b.x) + MARKER_PAD, std::max(a.y, b.y) + MARKER_PAD);
    marker_->drawRect(low, high, MARKER_COLOUR, MARKER_WIDTH);
}

} // namespace kt_game_skyrift
