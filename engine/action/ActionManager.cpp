// ActionManager: per-target lists of running actions, stepped once per frame.
//
// Targets are kept in the order their first action arrived, so a frame steps
// them deterministically. Each target entry retains its node; each slot
// retains its action.
//
// Edits while update() runs never reshape the containers being walked:
// a removed action leaves an empty slot, a removed target is flagged, and
// both are swept once the walk is over. Actions are released only after the
// step in progress returns, and targets are handed to the
// autorelease pool rather than released on the spot, so a node that removes
// itself (RemoveSelf, a callback calling cleanup) outlives the step that did it.
// A removed action is stopped at once, even from inside its own step.
// Actions added during update() are first stepped by the next update(), so an
// action of duration d always takes the same number of frames wherever it was
// started from.
#include "engine/action/ActionManager.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace e2d {

namespace {

struct Slot {
    Action* action;
    uint64_t addedInUpdate; // the update() serial during which it was added, 0 if outside
};

struct Element {
    Node* target;
    std::vector<Slot> slots;
    bool paused = false;
    bool removed = false;
};

} // namespace

struct ActionManager::Impl {
    std::vector<Element*> elements;
    std::unordered_map<const Node*, Element*> byTarget;
    uint64_t updateSerial = 0;
    bool updating = false;
    std::vector<Action*> pendingRelease;

    Element* find(const Node* target) const {
        auto found = byTarget.find(target);
        return found == byTarget.end() ? nullptr : found->second;
    }
    void dropAction(Slot& slot);
    void dropElement(Element* element);
    void sweep();
    void flushPendingReleases();
    void stepElement(Element* element, float dt);
    void stepSlot(Element* element, size_t index, float dt);
};

// Empties a slot and stops its action at once, so nothing more of it happens
// even when it is the action being stepped (composites check for their
// target after each child). Releasing waits while update() runs.
void ActionManager::Impl::dropAction(Slot& slot) {
    Action* action = slot.action;
    slot.action = nullptr;
    action->stop();
    if (updating)
        pendingRelease.push_back(action);
    else
        action->release();
}

void ActionManager::Impl::dropElement(Element* element) {
    for (Slot& slot : element->slots)
        if (slot.action) dropAction(slot);
    if (element->removed) return;
    element->removed = true;
    byTarget.erase(element->target);
    element->target->autorelease();
    if (!updating) sweep();
}

// Takes out empty slots and removed or empty targets.
void ActionManager::Impl::sweep() {
    for (Element* element : elements) {
        auto& slots = element->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.action; }),
                    slots.end());
        if (slots.empty() && !element->removed) {
            element->removed = true;
            byTarget.erase(element->target);
            element->target->autorelease();
        }
    }
    auto gone =
        std::stable_partition(elements.begin(), elements.end(), [](Element* e) { return !e->removed; });
    for (auto it = gone; it != elements.end(); ++it)
        delete *it;
    elements.erase(gone, elements.end());
}

void ActionManager::Impl::flushPendingReleases() {
    std::vector<Action*> releasing;
    releasing.swap(pendingRelease);
    for (Action* action : releasing)
        action->release();
}

void ActionManager::Impl::stepSlot(Element* element, size_t index, float dt) {
    Action* action = element->slots[index].action;
    // Held for the step: a callback may drop the last other reference.
    action->retain();
    action->step(dt);
    // By index: the step may have added slots, which moves the vector. An
    // empty slot means the step removed its own action (already stopped).
    Slot& slot = element->slots[index];
    if (slot.action == action && action->isDone()) {
        slot.action = nullptr;
        action->stop();
        pendingRelease.push_back(action);
    }
    pendingRelease.push_back(action);
    flushPendingReleases();
}

void ActionManager::Impl::stepElement(Element* element, float dt) {
    // Re-read the size: actions added meanwhile are skipped by their serial.
    for (size_t i = 0; i < element->slots.size(); ++i) {
        if (element->removed || element->paused) return;
        const Slot& slot = element->slots[i];
        if (!slot.action || slot.addedInUpdate == updateSerial) continue;
        stepSlot(element, i, dt);
    }
}

// ---- public face ------------------------------------------------------------

ActionManager::ActionManager() : impl_(new Impl()) {}

ActionManager::~ActionManager() {
    // Detach everything first: releasing a target may run a node destructor
    // that calls back into this manager.
    std::vector<Element*> elements;
    elements.swap(impl_->elements);
    impl_->byTarget.clear();
    for (Element* element : elements) {
        for (Slot& slot : element->slots)
            if (slot.action) {
                slot.action->stop();
                slot.action->release();
            }
        if (!element->removed) element->target->release();
        delete element;
    }
    delete impl_;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target && "addAction needs an action and a target");
    if (!action || !target) return;
    Element* element = impl_->find(target);
    if (element) {
        for (const Slot& slot : element->slots)
            if (slot.action == action) {
                logTagged("action", "action %p is already running on this target; ignored",
                          static_cast<void*>(action));
                return;
            }
    } else {
        element = new Element{target, {}, paused, false};
        target->retain();
        impl_->elements.push_back(element);
        impl_->byTarget[target] = element;
    }
    action->retain();
    element->slots.push_back(Slot{action, impl_->updating ? impl_->updateSerial : 0});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = impl_->find(action->getOriginalTarget());
    if (!element) return;
    for (Slot& slot : element->slots)
        if (slot.action == action) {
            impl_->dropAction(slot);
            break;
        }
    if (!impl_->updating) impl_->sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    assert(tag != Action::INVALID_TAG && "removeActionByTag needs a tag");
    Element* element = impl_->find(target);
    if (!element) return;
    for (Slot& slot : element->slots)
        if (slot.action && slot.action->getTag() == tag) {
            impl_->dropAction(slot);
            break;
        }
    if (!impl_->updating) impl_->sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = impl_->find(target);
    if (element) impl_->dropElement(element);
}

void ActionManager::removeAllActions() {
    std::vector<Element*> elements = impl_->elements;
    for (Element* element : elements)
        if (!element->removed) impl_->dropElement(element);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = impl_->find(target);
    if (!element) return nullptr;
    for (const Slot& slot : element->slots)
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = impl_->find(target);
    if (!element) return 0;
    return static_cast<size_t>(
        std::count_if(element->slots.begin(), element->slots.end(), [](const Slot& s) { return s.action; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = impl_->find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = impl_->find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = impl_->find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    assert(!impl_->updating && "ActionManager::update is not reentrant");
    impl_->updating = true;
    ++impl_->updateSerial;
    // Targets that arrive during the walk sit at the end and carry only
    // actions of this serial, so walking them is harmless.
    for (size_t i = 0; i < impl_->elements.size(); ++i) {
        Element* element = impl_->elements[i];
        if (!element->removed && !element->paused) impl_->stepElement(element, dt);
    }
    impl_->updating = false;
    impl_->sweep();
}

} // namespace e2d
