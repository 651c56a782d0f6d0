// Widget: touch claiming and phases, bright / highlighted state, protected
// children for the widget's own look, and layout parameters.
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"

namespace e2d::ui {

// Turns touches into presses and clicks, and manages the widget's size and its own look. The touch
// listener calls the onTouch methods, which update the highlight, tell the widget ancestors
// through interceptTouchEvent and then run the widget's own callbacks; pressing_ and
// pressCancelled_ carry the state of a press between them. Sizes pass through setContentSize,
// which lets subclasses adjust and asks the parent for a new layout. Protected children live in a
// separate list, so drawing, colour, opacity, entering and exiting are passed on to them by hand.
Widget::Widget() = default;

Widget* Widget::create() {
    return createWithInit<Widget>();
}

Widget::~Widget() {
    // The listener's callbacks hold a bare this, so it has to be unregistered before the widget is
    // gone.
    if (touchListener_) {
        if (touchListener_->isRegistered()) {
            if (EventDispatcher* dispatcher = getEventDispatcher()) {
                dispatcher->removeEventListener(touchListener_);
            }
        }
        touchListener_->release();
    }
    safeRelease(layoutParameter_);
    for (Node* child : protectedChildren_) {
        child->release();
    }
}

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    brightStyle_ = BrightStyle::NORMAL;
    return true;
}

// ---- state ------------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    // Read only when a touch begins: a press already under way carries on, and the look does not
    // change.
    enabled_ = enabled;
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    updateBrightLook();
}

void Widget::setHighlighted(bool highlighted) {
    // onTouchMoved calls this for each movement, so the look is updated only on a real change.
    if (highlighted_ == highlighted) {
        return;
    }
    highlighted_ = highlighted;
    updateBrightLook();
}

void Widget::updateBrightLook() {
    // Not being bright outranks the highlight, but highlighted_ is kept, so turning bright on
    // during a press shows the pressed look.
    if (!bright_) {
        brightStyle_ = BrightStyle::NONE;
        onPressStateChangedToDisabled();
    } else if (highlighted_) {
        brightStyle_ = BrightStyle::HIGHLIGHT;
        onPressStateChangedToPressed();
    } else {
        brightStyle_ = BrightStyle::NORMAL;
        onPressStateChangedToNormal();
    }
}

// ---- touch ------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) {
        return;
    }
    touchEnabled_ = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (touchListener_ && touchListener_->isRegistered()) {
        if (EventDispatcher* dispatcher = getEventDispatcher()) {
            // The listener object is kept, and enabling touch again registers the same one.
            dispatcher->removeEventListener(touchListener_);
        }
    }
}

void Widget::registerTouchListener() {
    if (!touchListener_) {
        touchListener_ = EventListenerTouchOneByOne::create();
        touchListener_->retain();
        touchListener_->setSwallowTouches(swallowTouches_);
        touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    // Lets setTouchEnabled and onEnter both call this, whichever comes first.
    if (touchListener_->isRegistered()) {
        return;
    }
    if (EventDispatcher* dispatcher = getEventDispatcher()) {
        dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (touchListener_) {
        touchListener_->setSwallowTouches(swallow);
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // In node space the widget is an upright rectangle at the origin, however it is moved, scaled
    // or rotated.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Climbs through plain nodes too, so an item scrolled out of a clipping widget further up
    // cannot be pressed.
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->clipsChildren() && !widget->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

bool Widget::isVisibleInHierarchy() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    return dynamic_cast<Widget*>(getParent());
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    if (!touchEnabled_ || !enabled_ || !isVisibleInHierarchy()) {
        return false;
    }
    Vec2 location = touch->getLocation();
    if (!hitTest(location) || !isClippingParentContainsPoint(location)) {
        return false;
    }
    // Callbacks may remove the widget; this reference keeps it alive until the matching release,
    // as in the other touch methods.
    retain();
    touchBeganPosition_ = location;
    pressing_ = true;
    pressCancelled_ = false;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    pushDownEvent();
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    retain();
    touchMovePosition_ = touch->getLocation();
    if (!pressCancelled_) {
        // Sliding off the widget and back turns the highlight off and on, but a cancelled press
        // never lights up again.
        setHighlighted(hitTest(touchMovePosition_) && isClippingParentContainsPoint(touchMovePosition_));
    }
    propagateTouchEvent(TouchEventType::MOVED, touch);
    // Tested again because an ancestor may have called cancelPress while hearing the move; MOVED
    // must not follow CANCELED.
    if (!pressCancelled_) {
        moveEvent();
    }
    release();
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    retain();
    touchEndPosition_ = touch->getLocation();
    // Copied because the flags are cleared before any callback runs. With pressing_ false, a
    // cancelPress made during propagation does nothing, so the press ends just once.
    bool cancelled = pressCancelled_;
    bool inside = hitTest(touchEndPosition_) && isClippingParentContainsPoint(touchEndPosition_);
    pressing_ = false;
    pressCancelled_ = false;
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // A cancelled press has already reported CANCELED. Otherwise a release inside counts as a
    // click and one outside as a cancel.
    if (!cancelled) {
        if (inside) {
            releaseUpEvent();
        } else {
            cancelUpEvent();
        }
    }
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    retain();
    bool cancelled = pressCancelled_;
    pressing_ = false;
    pressCancelled_ = false;
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    if (!cancelled) {
        cancelUpEvent();
    }
    release();
}

void Widget::cancelPress() {
    // Without a press, or on a second call, nothing happens.
    if (!pressing_ || pressCancelled_) {
        return;
    }
    // Set before the callback so that a nested call returns at once. pressing_ stays true, and
    // later moves still reach the ancestors.
    pressCancelled_ = true;
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (!propagateTouchEvents_) {
        return;
    }
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, this, touch);
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Each widget on the way up can stop the climb with its own flag; the sender stays the widget
    // that was touched.
    if (!propagateTouchEvents_) {
        return;
    }
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, sender, touch);
    }
}

// Listeners may remove the widget; the callers hold a reference meanwhile,
// and a copy of the callback keeps it alive if it replaces itself.
void Widget::pushDownEvent() {
    if (auto callback = touchCallback_) callback(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (auto callback = touchCallback_) callback(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    if (auto callback = touchCallback_) callback(this, TouchEventType::ENDED);
    // Read after the touch callback has run, so a click handler changed there takes effect at
    // once.
    if (auto click = clickCallback_) click(this);
}

void Widget::cancelUpEvent() {
    if (auto callback = touchCallback_) callback(this, TouchEventType::CANCELED);
}

// ---- layout --------------------------------------------------------------------

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    if (parameter == layoutParameter_) {
        return;
    }
    if (parameter) {
        parameter->retain();
    }
    safeRelease(layoutParameter_);
    layoutParameter_ = parameter;
    requestParentLayout();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    setContentSize(ignore ? getVirtualRendererSize() : customSize_);
}

void Widget::setContentSize(const Size& size) {
    // Only a size set while adaption is off is remembered. With a custom size of 200 x 50 and a
    // measured 80 x 20, ignoring gives 80 x 20 and stopping brings back 200 x 50.
    if (!ignoreSize_) {
        customSize_ = size;
    }
    Size actual = ignoreSize_ ? getVirtualRendererSize() : size;
    // Has to be compared before the node takes the new size.
    bool changed = actual != getContentSize();
    Node::setContentSize(actual);
    // Runs even for an equal size, because subclasses set the size again to have their look
    // refitted; only a real change troubles the parent.
    onSizeChanged();
    if (changed) {
        requestParentLayout();
    }
}

void Widget::onSizeChanged() {}

void Widget::requestParentLayout() {
    if (Widget* parent = getWidgetParent()) {
        parent->requestDoLayout();
    }
}

// ---- drawing and life cycle ------------------------------------------------------------

void Widget::addProtectedChild(Node* child, int localZOrder) {
    if (!child) {
        return;
    }
    child->retain();
    child->setLocalZOrder(localZOrder);
    // The order must be set before this search. Equal orders go after those already there: adding
    // 0 to 0, 0, 5 inserts at index 2.
    auto at = std::upper_bound(protectedChildren_.begin(), protectedChildren_.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->getLocalZOrder(); });
    protectedChildren_.insert(at, child);
    child->updateDisplayedOpacity(getDisplayedOpacity());
    child->updateDisplayedColor(getDisplayedColor());
    // A child added before the widget enters gets this call from Widget::onEnter instead.
    if (isRunning()) {
        child->onEnter();
    }
}

void Widget::removeProtectedChild(Node* child) {
    auto it = std::find(protectedChildren_.begin(), protectedChildren_.end(), child);
    if (it == protectedChildren_.end()) {
        return;
    }
    protectedChildren_.erase(it);
    if (child->isRunning()) {
        child->onExit();
    }
    child->cleanup();
    // Comes last, since it may destroy the child.
    child->release();
}

void Widget::draw(Renderer& renderer, const AffineTransform& transform) {
    for (Node* child : protectedChildren_) {
        child->visit(renderer, transform, true);
    }
}

void Widget::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The base call goes first because the loop hands on the displayed opacity it works out.
    Node::updateDisplayedOpacity(parentOpacity);
    for (Node* child : protectedChildren_) {
        child->updateDisplayedOpacity(getDisplayedOpacity());
    }
}

void Widget::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    for (Node* child : protectedChildren_) {
        child->updateDisplayedColor(getDisplayedColor());
    }
}

void Widget::onEnter() {
    Node::onEnter();
    for (Node* child : protectedChildren_) {
        child->onEnter();
    }
    // Touch may have been enabled before there was a dispatcher to register with.
    if (touchEnabled_) {
        registerTouchListener();
    }
}

void Widget::onExit() {
    for (Node* child : protectedChildren_) {
        child->onExit();
    }
    Node::onExit();
}

} // namespace e2d::ui
