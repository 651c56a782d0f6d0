// Node: the element of the scene graph.
//
// A node has a transform (position, anchor, content size, scale, clockwise
// rotation), children ordered by local z (equal z keeps insertion order),
// cascading opacity and colour, and hooks for actions, schedules and event
// listeners that pause and resume with it. Drawing is a visit: the node
// builds its model-to-world transform, draws its negative-z children, itself,
// then the rest.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/AffineTransform.h"

namespace e2d {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// Called with the seconds since the schedule's previous run.
using SchedulerCallback = std::function<void(float)>;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

    [[nodiscard]] static Node* create();
    ~Node() override;
    virtual bool init();

    // ---- tree -------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    // Detaches each of `leaving` that is a child of this node, each as
    // removeChild would, and closes the list's gaps in one pass: for many
    // children leaving a long list together (bullets at the end of a step).
    void removeChildren(const std::vector<Node*>& leaving, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // getChildren() is always in draw order: by local z, then by the order the
    // children were added (or last given a z). Adding and reordering keep it so,
    // which is why no visit or dispatch ever has to sort.
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    unsigned getOrderOfArrival() const { return orderOfArrival_; }
    // The scene this node is in, or nullptr.
    Scene* getScene() const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // ---- transform --------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Normalised point of the content that sits at the position (0.5, 0.5 = centre).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // Anchor in points (anchor x content size), or zero when ignored.
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes ignore their anchor: their origin sits at the position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Parent space <- node space.
    AffineTransform getNodeToParentTransform() const;
    // World space <- node space (through every ancestor).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Like the above, relative to the anchor point instead of the content origin.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle transformed into the parent's space (axis-aligned hull).
    Rect getBoundingBox() const;

    // ---- colour and opacity ------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // With cascading on, children multiply their own value by this node's displayed one.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // ---- life cycle ---------------------------------------------------------
    // Called when the node (or an ancestor) joins / leaves the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and schedule and removes the node's listeners, recursively.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- actions ------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- schedules ------------------------------------------------------------
    // `key` names the schedule so it can be replaced or removed.
    void schedule(const SchedulerCallback& callback, float interval, const std::string& key);
    void schedule(const SchedulerCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) once per frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt);

    // Pauses / resumes this node's actions, schedules and event listeners.
    virtual void pause();
    virtual void resume();

    // ---- drawing ------------------------------------------------------------
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty);
    // Draws this node only (not its children), with the given node-to-world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

    ActionManager* getActionManager() const;
    Scheduler* getScheduler() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Node();
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }
    template <typename Visit> void forEachChildSafely(Visit visit);

    // What moving a node touches (its position, rotation and dirty flag) shares
    // the object's first cache line with the reference count and the vtable:
    // a crowded field moves thousands of nodes a frame.
    Vec2 position_;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    mutable bool transformDirty_ = true;
    Node* parent_ = nullptr;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    mutable AffineTransform transform_;
    std::vector<Node*> children_;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;

    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B realColor_;
    Color3B displayedColor_;
    bool cascadeOpacityEnabled_ = false;
    bool cascadeColorEnabled_ = false;

    bool running_ = false;
};

} // namespace e2d
