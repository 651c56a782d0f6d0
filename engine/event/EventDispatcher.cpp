// EventDispatcher: keeps the registered listeners and routes each event to them.
//
// Every dispatch works on a snapshot of the listeners that were registered
// when it began, each retained for the dispatch, so callbacks may add, remove
// and even drop the last reference to listeners. A snapshot entry remembers
// the registration serial it was taken with: a listener removed meanwhile (or
// removed and added again) is not called by that dispatch.
//
// Scene-graph order is found by walking the scene root in draw order; the
// listeners whose node was drawn last are asked first. Removal takes a
// listener out of the lists at once (so it is never called again); the
// snapshot's reference keeps it alive until the dispatch that holds it ends.
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace e2d {

namespace {

struct Entry {
    EventListener* listener;
    unsigned serial;
    Node* node;
};

// Listener nodes -> their place in draw order, -1 while not drawn.
using DrawOrder = std::unordered_map<const Node*, int>;

// Numbers the running listener nodes in the order they are drawn (only
// nodes already in `order` are looked at, so a battlefield of bullets costs a
// walk but no bookkeeping). Touches skip hidden subtrees: what is not drawn
// cannot be touched.
void numberInDrawOrder(Node* node, bool skipInvisible, int& counter, DrawOrder& order) {
    if (skipInvisible && !node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], skipInvisible, counter, order);
    if (node->isRunning()) {
        auto found = order.find(node);
        if (found != order.end()) found->second = counter++;
    }
    for (; i < children.size(); ++i)
        numberInDrawOrder(children[i], skipInvisible, counter, order);
}

bool isLive(const Entry& entry) {
    const EventListener* listener = entry.listener;
    return listener->isRegistered() && listener->getRegistrationSerial() == entry.serial &&
           listener->isEnabled() && !listener->isPaused();
}

void releaseEntries(std::vector<Entry>& entries) {
    for (Entry& entry : entries)
        entry.listener->release();
    entries.clear();
}

} // namespace

struct EventDispatcher::Impl {
    std::unordered_map<std::string, std::vector<EventListener*>> listeners;
    // How many registered listeners each node has, so that the per-node calls made for
    // every node that is paused or cleaned up (bullets by the thousand) cost a look-up
    // and no allocation for the nodes that have none.
    std::unordered_map<const Node*, int> boundListenerCounts;
    Node* sceneRoot = nullptr;
    bool enabled = true;
    unsigned nextSerial = 1;

    void add(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    template <typename Predicate>
    void takeIf(std::vector<EventListener*>& list, Predicate predicate, std::vector<EventListener*>& taken);
    template <typename Predicate> void removeIf(Predicate predicate);
    template <typename Function> void forTarget(Node* target, bool recursive, Function function);
    std::vector<Entry> snapshot(const std::string& listenerID, bool forTouchBegan);

    void dispatchTouch(EventTouch* event);
    void dispatchTouchPhase(EventTouch* event, Touch* touch, const std::vector<Entry>& entries);
    void dispatchKeyboard(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
};

// ---- registration -------------------------------------------------------------

// A node-bound listener sleeps until its node runs; the node's onEnter wakes it.
void EventDispatcher::Impl::add(EventListener* listener, Node* node, int fixedPriority) {
    listener->setAssociatedNode(node);
    if (node) ++boundListenerCounts[node];
    listener->setFixedPriority(fixedPriority);
    listener->setPaused(node && !node->isRunning());
    listener->setRegistered(true);
    listener->setRegistrationSerial(nextSerial++);
    listener->retain();
    listeners[listener->getListenerID()].push_back(listener);
}

void EventDispatcher::Impl::unregister(EventListener* listener) {
    listener->setRegistered(false);
    if (Node* node = listener->getAssociatedNode()) {
        auto found = boundListenerCounts.find(node);
        if (found != boundListenerCounts.end() && --found->second <= 0) boundListenerCounts.erase(found);
    }
    listener->setAssociatedNode(nullptr);
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->releaseAllClaims();
    listener->release();
}

template <typename Predicate>
void EventDispatcher::Impl::takeIf(std::vector<EventListener*>& list, Predicate predicate,
                                   std::vector<EventListener*>& taken) {
    auto keep = std::stable_partition(list.begin(), list.end(),
                                      [&](EventListener* listener) { return !predicate(listener); });
    taken.insert(taken.end(), keep, list.end());
    list.erase(keep, list.end());
}

// Takes every matching listener out of every list first and releases them
// after, so a listener's destruction (which may run arbitrary callbacks that
// add or remove listeners) never sees the lists half edited.
template <typename Predicate> void EventDispatcher::Impl::removeIf(Predicate predicate) {
    std::vector<EventListener*> taken;
    for (auto& [id, list] : listeners)
        takeIf(list, predicate, taken);
    for (EventListener* listener : taken)
        unregister(listener);
}

template <typename Function>
void EventDispatcher::Impl::forTarget(Node* target, bool recursive, Function function) {
    if (boundListenerCounts.count(target) != 0) function(target);
    if (!recursive) return;
    // The functions only touch listeners, never the tree, so the children can be walked in place.
    const std::vector<Node*>& children = target->getChildren();
    for (size_t i = 0; i < children.size(); ++i)
        forTarget(children[i], true, function);
}

EventDispatcher::EventDispatcher() : impl_(new Impl()) {}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    delete impl_;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener && node && "a scene-graph listener needs a listener and a node");
    if (!listener || !node || !listener->checkAvailable()) return;
    if (listener->isRegistered()) {
        logTagged("event", "listener is already registered; add a clone instead");
        return;
    }
    impl_->add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    assert(listener && "a fixed-priority listener needs a listener");
    assert(fixedPriority != 0 && "fixed priority 0 is the scene-graph band");
    if (!listener || !listener->checkAvailable()) return;
    if (fixedPriority == 0) {
        logTagged("event", "fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (listener->isRegistered()) {
        logTagged("event", "listener is already registered; add a clone instead");
        return;
    }
    impl_->add(listener, nullptr, fixedPriority);
}

EventListenerCustom*
EventDispatcher::addCustomEventListener(const std::string& eventName,
                                        const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    auto found = impl_->listeners.find(listener->getListenerID());
    if (found == impl_->listeners.end()) return;
    std::vector<EventListener*> taken;
    impl_->takeIf(
        found->second, [listener](EventListener* each) { return each == listener; }, taken);
    for (EventListener* each : taken)
        impl_->unregister(each);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto found = impl_->listeners.find(eventName);
    if (found == impl_->listeners.end()) return;
    std::vector<EventListener*> taken;
    impl_->takeIf(
        found->second, [](EventListener* each) { return each->getType() == EventListener::Type::CUSTOM; },
        taken);
    for (EventListener* each : taken)
        impl_->unregister(each);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    if (impl_->boundListenerCounts.empty()) return;
    std::vector<Node*> nodes;
    impl_->forTarget(target, recursive, [&nodes](Node* node) { nodes.push_back(node); });
    if (nodes.empty()) return;
    impl_->removeIf([&nodes](EventListener* each) {
        Node* node = each->getAssociatedNode();
        return node && std::find(nodes.begin(), nodes.end(), node) != nodes.end();
    });
}

void EventDispatcher::removeAllEventListeners() {
    impl_->removeIf([](EventListener*) { return true; });
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    impl_->forTarget(target, recursive, [this](Node* node) {
        for (auto& [id, list] : impl_->listeners)
            for (EventListener* each : list)
                if (each->getAssociatedNode() == node) each->setPaused(true);
    });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    impl_->forTarget(target, recursive, [this](Node* node) {
        for (auto& [id, list] : impl_->listeners)
            for (EventListener* each : list)
                if (each->getAssociatedNode() == node) each->setPaused(false);
    });
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    if (!listener) return false;
    auto found = impl_->listeners.find(listener->getListenerID());
    if (found == impl_->listeners.end()) return false;
    return std::find(found->second.begin(), found->second.end(), listener) != found->second.end();
}

void EventDispatcher::setEnabled(bool enabled) {
    impl_->enabled = enabled;
}
bool EventDispatcher::isEnabled() const {
    return impl_->enabled;
}

void EventDispatcher::setSceneRoot(Scene* scene) {
    impl_->sceneRoot = scene;
}
void EventDispatcher::setSceneRoot(Node* root) {
    impl_->sceneRoot = root;
}
Node* EventDispatcher::getSceneRoot() const {
    return impl_->sceneRoot;
}

// ---- ordering ---------------------------------------------------------------------

// Fixed priorities below 0, then nodes from the top of the drawing down, then
// fixed priorities above 0; ties keep the order of registration. For a touch
// that begins, only nodes drawn in the running scene take part (hidden
// subtrees cannot be touched). Every other event also reaches running nodes
// that are not drawn at the moment, after the drawn ones: a claimer whose
// node was hidden mid-touch must still hear the finger lift. Nodes that are
// not running never take part.
std::vector<Entry> EventDispatcher::Impl::snapshot(const std::string& listenerID, bool forTouchBegan) {
    std::vector<Entry> entries;
    auto found = listeners.find(listenerID);
    if (found == listeners.end() || found->second.empty()) return entries;
    const std::vector<EventListener*>& list = found->second;

    DrawOrder order;
    for (EventListener* each : list)
        if (Node* node = each->getAssociatedNode()) order.emplace(node, -1);
    if (!order.empty() && sceneRoot) {
        int counter = 0;
        numberInDrawOrder(sceneRoot, forTouchBegan, counter, order);
    }

    std::vector<std::pair<Entry, int>> ranked;
    for (EventListener* each : list) {
        Node* node = each->getAssociatedNode();
        int rank = each->getFixedPriority();
        if (node) {
            // A node outside the running tree hears nothing, even if someone
            // resumed it by hand.
            if (!node->isRunning()) continue;
            rank = order[node];
            if (rank < 0 && forTouchBegan) continue;
        }
        ranked.push_back({Entry{each, each->getRegistrationSerial(), node}, rank});
    }
    auto band = [](const std::pair<Entry, int>& item) {
        if (item.first.node) return 1;
        return item.second < 0 ? 0 : 2;
    };
    std::stable_sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        int bandA = band(a), bandB = band(b);
        if (bandA != bandB) return bandA < bandB;
        return bandA == 1 ? a.second > b.second : a.second < b.second;
    });
    entries.reserve(ranked.size());
    for (auto& item : ranked) {
        item.first.listener->retain();
        entries.push_back(item.first);
    }
    return entries;
}

// ---- dispatch -----------------------------------------------------------------------

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !impl_->enabled) return;
    switch (event->getType()) {
    case Event::Type::TOUCH:
        impl_->dispatchTouch(static_cast<EventTouch*>(event));
        break;
    case Event::Type::KEYBOARD:
        impl_->dispatchKeyboard(static_cast<EventKeyboard*>(event));
        break;
    case Event::Type::CUSTOM:
        impl_->dispatchCustom(static_cast<EventCustom*>(event));
        break;
    }
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event) {
    dispatchEvent(&event);
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard& event) {
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::Impl::dispatchTouch(EventTouch* event) {
    const bool began = event->getEventCode() == EventTouch::EventCode::BEGAN;
    std::vector<Entry> entries = snapshot(EventListenerTouchOneByOne::LISTENER_ID, began);
    for (Touch* touch : event->getTouches()) {
        if (event->isStopped()) break;
        if (touch) dispatchTouchPhase(event, touch, entries);
    }
    releaseEntries(entries);
}

void EventDispatcher::Impl::dispatchTouchPhase(EventTouch* event, Touch* touch,
                                               const std::vector<Entry>& entries) {
    const EventTouch::EventCode code = event->getEventCode();
    const bool finishing = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    const int id = touch->getID();
    for (const Entry& entry : entries) {
        if (event->isStopped()) return;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.listener);
        if (!isLive(entry)) {
            // A paused or disabled claimer still lets go of a finger that is lifted.
            if (finishing) listener->releaseClaim(id);
            continue;
        }
        event->setCurrentTarget(entry.node);
        if (code == EventTouch::EventCode::BEGAN) {
            // Copies, so a callback may replace itself while it runs.
            auto began = listener->onTouchBegan;
            if (!began(touch, event)) continue;
            if (isLive(entry)) listener->claim(id);
        } else {
            if (!listener->hasClaimed(id)) continue;
            auto callback = code == EventTouch::EventCode::MOVED   ? listener->onTouchMoved
                            : code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                   : listener->onTouchCancelled;
            if (finishing) listener->releaseClaim(id);
            if (callback) callback(touch, event);
        }
        if (listener->isSwallowTouches()) return;
    }
}

void EventDispatcher::Impl::dispatchKeyboard(EventKeyboard* event) {
    std::vector<Entry> entries = snapshot(EventListenerKeyboard::LISTENER_ID, false);
    for (const Entry& entry : entries) {
        if (event->isStopped()) break;
        if (!isLive(entry)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(entry.listener);
        auto callback = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        event->setCurrentTarget(entry.node);
        if (callback) callback(event->getKeyCode(), event);
    }
    releaseEntries(entries);
}

void EventDispatcher::Impl::dispatchCustom(EventCustom* event) {
    std::vector<Entry> entries = snapshot(event->getEventName(), false);
    for (const Entry& entry : entries) {
        if (event->isStopped()) break;
        if (!isLive(entry) || entry.listener->getType() != EventListener::Type::CUSTOM) continue;
        event->setCurrentTarget(entry.node);
        static_cast<EventListenerCustom*>(entry.listener)->invoke(event);
    }
    releaseEntries(entries);
}

} // namespace e2d
