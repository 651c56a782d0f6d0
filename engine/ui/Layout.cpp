// Layout: child placement (relative, linear), background colour and
// picture, and clipping through a ClippingNode with a rectangle stencil.
#include "engine/ui/Layout.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/WidgetPicture.h"

namespace e2d::ui {

// Stands in for the layout's children inside the clipping node, so the
// children stay the layout's own (getChildren, layout parameters, touches)
// while being drawn through the clipper.
class Layout::ChildrenProxy : public Node {
public:
    // The proxy is autoreleased, so the clipper it is added to is what keeps it alive.
    static ChildrenProxy* create(Layout* owner) {
        auto* proxy = new ChildrenProxy(owner);
        proxy->init();
        proxy->autorelease();
        return proxy;
    }
    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool /*parentDirty*/) override {
        // The transform that arrives already contains the layout's own, because Layout::visit()
        // hands its world transform to the clipper. Applying the layout's transform here again
        // would shift the children twice.
        owner_->visitChildren(renderer, parentTransform);
    }

private:
    explicit ChildrenProxy(Layout* owner) : owner_(owner) {}
    // Not retained: the layout holds the clipper, which holds this proxy, so a reference back
    // would form a cycle and none of them would be freed.
    Layout* owner_;
};

Layout* Layout::create() {
    return createWithInit<Layout>();
}

Layout::~Layout() {
    // The clipper is outside the tree, so no parent sends it onExit(). That has to happen here,
    // before the reference taken in setClippingEnabled() is given up.
    if (clipper_ && clipper_->isRunning()) {
        clipper_->onExit();
    }
    safeRelease(clipper_);
}

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // A container keeps the size it is given instead of adapting to a picture.
    ignoreSize_ = false;
    return true;
}

void Layout::setLayoutType(Type type) {
    layoutType_ = type;
    // Only marks the placement as stale. The next visit() does the work, so several changes in one
    // frame cost a single pass.
    layoutDirty_ = true;
}

void Layout::forceDoLayout() {
    doLayout();
}

// ---- children -----------------------------------------------------------------------

void Layout::addChild(Node* child, int localZOrder) {
    Widget::addChild(child, localZOrder);
    layoutDirty_ = true;
}

void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    layoutDirty_ = true;
}

void Layout::removeAllChildrenWithCleanup(bool cleanup) {
    Widget::removeAllChildrenWithCleanup(cleanup);
    layoutDirty_ = true;
}

void Layout::onSizeChanged() {
    // Placement can wait for the next visit, but the background and the stencil are fitted at
    // once.
    layoutDirty_ = true;
    fitBackGround();
    updateClipper();
}

// ---- placement ----------------------------------------------------------------------

void Layout::doLayout() {
    // Cleared before placing, so a request raised while the children are being moved survives and
    // is served by the next visit.
    layoutDirty_ = false;
    switch (layoutType_) {
    case Type::RELATIVE:
        layoutRelative();
        break;
    case Type::VERTICAL:
        layoutLinear(true);
        break;
    case Type::HORIZONTAL:
        layoutLinear(false);
        break;
    case Type::ABSOLUTE:
        break;
    }
}

void Layout::layoutRelative() {
    for (Node* node : getChildren()) {
        auto* child = dynamic_cast<Widget*>(node);
        auto* parameter = child ? dynamic_cast<RelativeLayoutParameter*>(child->getLayoutParameter()) : nullptr;
        // Plain nodes, and widgets whose parameter is missing or of another kind, keep the
        // position they have.
        if (!parameter) {
            continue;
        }
        // Scale counts towards the room a child takes: 50 wide at scale 2 is placed as 100.
        Size size(child->getContentSize().width * child->getScaleX(),
                  child->getContentSize().height * child->getScaleY());
        child->setPosition(RelativeLayoutParameter::alignedPosition(parameter->getAlign(), parameter->getMargin(),
                                                                    getContentSize(), size,
                                                                    child->getAnchorPoint(), child->getPosition()));
    }
}

// Children follow each other from the top (vertical) or the left, each
// pushed along by its own margins; gravity decides the other axis.
void Layout::layoutLinear(bool vertical) {
    using G = LinearLayoutParameter::LinearGravity;
    const Size& box = getContentSize();
    // The cursor is the edge where the next child begins. It starts at the top for a vertical
    // layout, since y grows upwards, and at the left for a horizontal one.
    float cursor = vertical ? box.height : 0;
    for (Node* node : getChildren()) {
        auto* child = dynamic_cast<Widget*>(node);
        // Nodes that are not widgets are left where they are and take up no room in the row or
        // column.
        if (!child) {
            continue;
        }
        auto* parameter = dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter());
        // Unlike in the relative layout, a widget without a linear parameter still takes part,
        // with zero margins and the default gravity.
        Margin m = parameter ? parameter->getMargin() : Margin();
        G gravity = parameter ? parameter->getGravity() : G::NONE;
        Size size(child->getContentSize().width * child->getScaleX(),
                  child->getContentSize().height * child->getScaleY());
        Vec2 anchor = child->getAnchorPoint();
        Vec2 position;
        if (vertical) {
            // In a box 200 high, a child 40 high with anchor y 0.5, top margin 10 and bottom
            // margin 5 gets top 190 and position 170, and leaves the cursor at 145. Margins of
            // neighbours add up; they do not merge.
            float top = cursor - m.top;
            position.y = top - (1 - anchor.y) * size.height;
            // Any gravity other than RIGHT or CENTER_HORIZONTAL, including those meant for the
            // other axis, falls back to the left edge. Centring ignores the side margins.
            position.x = gravity == G::RIGHT               ? box.width - (1 - anchor.x) * size.width - m.right
                         : gravity == G::CENTER_HORIZONTAL ? box.width / 2 - (0.5f - anchor.x) * size.width
                                                           : anchor.x * size.width + m.left;
            cursor = top - size.height - m.bottom;
        } else {
            // With left and right margins of 5 and a width of 50, the first child starts at 5 and
            // the cursor moves on to 60.
            float left = cursor + m.left;
            position.x = left + anchor.x * size.width;
            // The fallback here is the top edge, which is box.height because y grows upwards.
            position.y = gravity == G::BOTTOM            ? anchor.y * size.height + m.bottom
                         : gravity == G::CENTER_VERTICAL ? box.height / 2 - (0.5f - anchor.y) * size.height
                                                         : box.height - (1 - anchor.y) * size.height - m.top;
            cursor = left + size.width + m.right;
        }
        child->setPosition(position);
    }
}

// ---- background ---------------------------------------------------------------------

void Layout::setBackGroundImage(const std::string& imageName, TextureResType type) {
    // The scale9 and cap inset setters pass backGroundName_ itself, so imageName may refer to this
    // very member. Clearing or changing the member before create() has read imageName would lose
    // the name.
    backGroundName_ = imageName;
    backGroundType_ = type;
    if (backGroundImage_) {
        removeProtectedChild(backGroundImage_);
        backGroundImage_ = nullptr;
    }
    backGroundImage_ = WidgetPicture::create(imageName, type, backGroundScale9_, backGroundCapInsets_, backGroundSize_);
    if (backGroundImage_) {
        // The picture sits at -1 and the colour at -2, so the picture covers the colour whichever
        // was set first.
        addProtectedChild(backGroundImage_, -1);
    }
    fitBackGround();
}

void Layout::removeBackGroundImage() {
    if (backGroundImage_) {
        removeProtectedChild(backGroundImage_);
        backGroundImage_ = nullptr;
    }
    // With the name empty, later changes of scale9 or cap insets do not bring the picture back.
    backGroundName_.clear();
    backGroundSize_ = Size::ZERO;
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    if (backGroundScale9_ == enabled) {
        return;
    }
    backGroundScale9_ = enabled;
    // Whether a picture is nine-sliced is decided when its node is created, so changing the flag
    // means building it again. Without a name the flag just waits for the next
    // setBackGroundImage().
    if (!backGroundName_.empty()) {
        setBackGroundImage(backGroundName_, backGroundType_);
    }
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
    backGroundCapInsets_ = capInsets;
    if (backGroundScale9_ && !backGroundName_.empty()) {
        setBackGroundImage(backGroundName_, backGroundType_);
    }
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    colorType_ = type;
    // Only the node goes. Colour and opacity stay in their fields, and going back to SOLID builds
    // a new node from them.
    if (type == BackGroundColorType::NONE) {
        if (colorRenderer_) {
            removeProtectedChild(colorRenderer_);
            colorRenderer_ = nullptr;
        }
        return;
    }
    if (!colorRenderer_) {
        colorRenderer_ = LayerColor::create(Color4B(backGroundColor_, backGroundOpacity_));
        addProtectedChild(colorRenderer_, -2);
    }
    fitBackGround();
}

void Layout::setBackGroundColor(const Color3B& color) {
    backGroundColor_ = color;
    if (colorRenderer_) {
        colorRenderer_->setColor(color);
        // The new colour is combined again with the colour the layout itself is displayed in, so a
        // tinted layout keeps its tint on the background.
        colorRenderer_->updateDisplayedColor(getDisplayedColor());
    }
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    backGroundOpacity_ = opacity;
    if (colorRenderer_) {
        colorRenderer_->setOpacity(opacity);
        // As with the colour, the layout's own displayed opacity is applied again on top of the
        // new value.
        colorRenderer_->updateDisplayedOpacity(getDisplayedOpacity());
    }
}

void Layout::fitBackGround() {
    const Size& size = getContentSize();
    if (colorRenderer_) {
        colorRenderer_->setPosition(0, 0);
        colorRenderer_->changeWidthAndHeight(size.width, size.height);
    }
    if (backGroundImage_) {
        backGroundImage_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        backGroundImage_->setPosition(size.width / 2, size.height / 2);
        // A plain picture is only centred and keeps its own size, so it can be smaller or larger
        // than the layout.
        if (backGroundScale9_) {
            WidgetPicture::fit(backGroundImage_, true, size, backGroundSize_);
        }
    }
}

// ---- clipping and drawing ----------------------------------------------------------------

void Layout::setClippingEnabled(bool enabled) {
    if (clippingEnabled_ == enabled) {
        return;
    }
    clippingEnabled_ = enabled;
    // The clipper is built the first time clipping is wanted and then kept. Switching clipping off
    // only changes the path that visit() takes.
    if (enabled && !clipper_) {
        clipStencil_ = LayerColor::create(Color4B::WHITE);
        clipper_ = ClippingNode::create(clipStencil_);
        // The clipper is nobody's child, so the layout holds this reference itself until its
        // destructor.
        clipper_->retain();
        clipper_->addChild(ChildrenProxy::create(this));
        // A layout that is already running has had its onEnter(), so the clipper must be entered
        // here. Otherwise Layout::onEnter() does it later.
        if (isRunning()) {
            clipper_->onEnter();
        }
    }
    updateClipper();
}

void Layout::updateClipper() {
    // There is no stencil until clipping is first enabled. After that it follows the size even
    // while clipping is off, so it fits when clipping returns.
    if (clipStencil_) {
        clipStencil_->changeWidthAndHeight(getContentSize().width, getContentSize().height);
    }
}

void Layout::visitChildren(Renderer& renderer, const AffineTransform& world) {
    for (Node* child : getChildren()) {
        child->visit(renderer, world, true);
    }
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentTransform, bool /*parentDirty*/) {
    // A hidden layout returns before placing anything and keeps its dirty flag, so the placement
    // happens when it is shown again.
    if (!isVisible()) {
        return;
    }
    if (layoutDirty_) {
        doLayout();
    }
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    // Drawn before the children and outside the clipper, so it lies beneath them and is not cut by
    // the stencil.
    draw(renderer, world);
    if (clippingEnabled_ && clipper_) {
        clipper_->visit(renderer, world, true);
    } else {
        visitChildren(renderer, world);
    }
}

void Layout::onEnter() {
    Widget::onEnter();
    if (clipper_) {
        clipper_->onEnter();
    }
}

void Layout::onExit() {
    // The clipper leaves before the widget, the reverse of onEnter(), and only if it is running.
    if (clipper_ && clipper_->isRunning()) {
        clipper_->onExit();
    }
    Widget::onExit();
}

} // namespace e2d::ui
