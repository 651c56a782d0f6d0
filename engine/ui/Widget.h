// Widget: the base of every UI control.
//
// A widget claims a touch that begins inside its own bounds (tested in world
// space) while it is visible, enabled and touch-enabled, and reports the
// touch's phases to its listeners: BEGAN, MOVED, then ENDED when the finger
// is lifted over the widget, or CANCELED when it is lifted elsewhere or the
// touch is taken away. The click listener runs only with ENDED. While the
// finger is down and over the widget it is "highlighted", which buttons show
// as their pressed look. "Bright" is the look for an active control; a
// widget that is not bright is shown dimmed.
//
// A widget's own pictures and labels are protected children: they are drawn
// as part of the widget itself, below its ordinary children, and are not in
// getChildren(), so removing a widget's children never strips its looks.
// Touch phases are also offered to the enclosing widgets (interceptTouchEvent),
// which is how a page or list view scrolls when a drag starts on a button.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/LayoutParameter.h"

namespace e2d {
class EventListenerTouchOneByOne;
class Event;
class Touch;
} // namespace e2d

namespace e2d::ui {

// Where a widget's picture comes from: an image file, or a frame of a
// loaded sprite sheet.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };

    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    [[nodiscard]] static Widget* create();
    ~Widget() override;
    bool init() override;

    // ---- state ----------------------------------------------------------------
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    BrightStyle getBrightStyle() const { return brightStyle_; }

    // ---- touch ----------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Whether touch phases are also offered to enclosing widgets.
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { touchCallback_ = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { clickCallback_ = callback; }

    // True when the world point lies inside this widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // False when an enclosing clipping layout hides the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // An enclosing widget takes the current touch over (for example to
    // scroll): this widget reports CANCELED now and ignores the rest of it.
    void cancelPress();
    // Called on enclosing widgets with each phase a descendant receives.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // ---- layout ---------------------------------------------------------------
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const { return layoutParameter_; }
    // With adaption on (the default for pictures and text) the widget takes
    // its content's natural size; off, setContentSize decides.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;
    // Same as setContentSize, kept for the widget vocabulary.
    void setSize(const Size& size) { setContentSize(size); }
    // The enclosing widget, if the parent is one.
    Widget* getWidgetParent() const;

    // ---- drawing --------------------------------------------------------------
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void onEnter() override;
    void onExit() override;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Widget();

    // Pictures and labels that belong to the widget's look.
    void addProtectedChild(Node* child, int localZOrder = 0);
    void removeProtectedChild(Node* child);
    const std::vector<Node*>& getProtectedChildren() const { return protectedChildren_; }

    // Look hooks: called when the bright / highlighted state changes.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // The natural size of the widget's content (for adaption).
    virtual Size getVirtualRendererSize() const { return getContentSize(); }
    // Called after the content size changed.
    virtual void onSizeChanged();
    // Tells an enclosing layout to place its children again.
    void requestParentLayout();
    // Layouts re-place their children at the next visit.
    virtual void requestDoLayout() {}
    // Layouts that clip hide (and refuse touches to) what lies outside them.
    virtual bool clipsChildren() const { return false; }
    bool isVisibleInHierarchy() const;

    // The touch phases after the hit decision: run the listeners.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    void propagateTouchEvent(TouchEventType type, Touch* touch);

    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool ignoreSize_ = false;
    bool pressing_ = false;
    bool pressCancelled_ = false;
    BrightStyle brightStyle_ = BrightStyle::NONE;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
    // The size asked for while adaption was off.
    Size customSize_;

private:
    void updateBrightLook();
    void registerTouchListener();

    EventListenerTouchOneByOne* touchListener_ = nullptr;
    ccWidgetTouchCallback touchCallback_;
    ccWidgetClickCallback clickCallback_;
    LayoutParameter* layoutParameter_ = nullptr;
    std::vector<Node*> protectedChildren_;
};

} // namespace e2d::ui
