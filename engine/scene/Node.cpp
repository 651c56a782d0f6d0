// Node: tree, transform, colour, life cycle and drawing. The hooks into the
// action manager, scheduler and event dispatcher live in NodeServices.cpp.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/NodeRuntime.h"
#include "engine/scene/Scene.h"

namespace e2d {

namespace {
// Insertion counter shared by every node: equal z draws in arrival order.
unsigned nextOrderOfArrival = 1;

uint8_t multiplyChannel(uint8_t value, uint8_t by) {
    return static_cast<uint8_t>(value * by / 255);
}

// A node destroyed without cleanup (never added, or released by its owner)
// must not leave callbacks behind that would run on freed memory. The action
// manager holds its targets, so a node with actions never gets here.
void forgetTarget(Node* node) {
    NodeRuntime::current().forgetTarget(node);
}
} // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    forgetTarget(this);
}

Node* Node::create() {
    return createWithInit<Node>();
}

bool Node::init() {
    return true;
}

// ---- tree ---------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    assert(child && "addChild: null child");
    assert(child->parent_ == nullptr && "addChild: child already has a parent");
    assert(child != this && "addChild: a node cannot be its own child");
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    if (cascadeOpacityEnabled_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColorEnabled_) child->updateDisplayedColor(displayedColor_);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    child->setName(name);
    addChild(child, localZOrder);
}

// Children stay sorted by z at all times; a newcomer goes after every child
// with the same z, which is what arrival order asks for.
void Node::insertChild(Node* child, int z) {
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival++;
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int value, const Node* node) { return value < node->localZOrder_; });
    children_.insert(at, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) detachChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty())
        detachChild(children_.back(), cleanup);
}

// The child leaves the running scene before it leaves the list, so its onExit
// still sees its parent; the list's reference is dropped last. The child's own
// flag decides, since a parent that is itself leaving is no longer running
// while its children still are.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return; // removed again from inside its own onExit
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

// Each child leaves in the same order of events as in detachChild; a child
// that its own onExit or clean-up has already taken out is left alone. The
// listed children are held for the whole pass, since one's onExit may take out
// and free another listed one. The leaving ones are marked by their cleared
// parent and dropped in one pass.
void Node::removeChildren(const std::vector<Node*>& leaving, bool cleanup) {
    std::vector<Node*> held;
    held.reserve(leaving.size());
    for (Node* child : leaving) {
        if (!child || child->parent_ != this) continue;
        child->retain();
        held.push_back(child);
    }
    std::vector<Node*> detached;
    for (Node* child : held) {
        if (child->parent_ != this) continue;
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        if (child->parent_ != this) continue;
        child->parent_ = nullptr;
        detached.push_back(child);
    }
    if (!detached.empty()) {
        std::erase_if(children_, [this](const Node* child) { return child->parent_ != this; });
    }
    for (Node* child : detached)
        child->release();
    for (Node* child : held)
        child->release();
}

// A reordered child counts as arriving now among the children of its new z.
void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    assert(it != children_.end() && "reorderChild: not a child of this node");
    if (it == children_.end()) return;
    children_.erase(it);
    insertChild(child, localZOrder);
}

// Unlike reorderChild, setting the z a node already has keeps its place.
void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_)
        root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// ---- transform ----------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    if (ignoreAnchorPointForPosition_) return Vec2::ZERO;
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// position * rotation * scale * (-anchor). The rotation is clockwise on a
// y-up screen, so the x axis turns towards -y.
AffineTransform Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    transform_ = AffineTransform::forNode(position_, rotation_, scaleX_, scaleY_, getAnchorPointInPoints());
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, contentSize_));
}

// ---- colour and opacity -------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    const bool inherit = parent_ && parent_->cascadeOpacityEnabled_;
    updateDisplayedOpacity(inherit ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiplyChannel(realOpacity_, parentOpacity);
    if (!cascadeOpacityEnabled_) return;
    for (Node* child : children_)
        child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacityEnabled_ == enabled) return;
    cascadeOpacityEnabled_ = enabled;
    const uint8_t passed = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_)
        child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    const bool inherit = parent_ && parent_->cascadeColorEnabled_;
    updateDisplayedColor(inherit ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ =
        Color3B(multiplyChannel(realColor_.r, parentColor.r), multiplyChannel(realColor_.g, parentColor.g),
                multiplyChannel(realColor_.b, parentColor.b));
    if (!cascadeColorEnabled_) return;
    for (Node* child : children_)
        child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColorEnabled_ == enabled) return;
    cascadeColorEnabled_ = enabled;
    const Color3B passed = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_)
        child->updateDisplayedColor(passed);
}

// ---- life cycle ----------------------------------------------------------------

// A child's callback may detach itself or a sibling, and the detached node may
// be freed: each child is held for the walk and skipped once it has left.
template <typename Visit> void Node::forEachChildSafely(Visit visit) {
    const std::vector<Node*> children = children_;
    for (Node* child : children)
        child->retain();
    for (Node* child : children)
        if (child->parent_ == this) visit(child);
    for (Node* child : children)
        child->release();
}

void Node::onEnter() {
    running_ = true;
    forEachChildSafely([](Node* child) { child->onEnter(); });
    resume();
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pause();
    running_ = false;
    forEachChildSafely([](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    NodeRuntime::current().removeListenersFor(this);
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

// ---- drawing ---------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!visible_) return;
    const bool dirty = parentDirty || transformDirty_;
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, world, dirty);
    draw(renderer, world);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, world, dirty);
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace e2d
