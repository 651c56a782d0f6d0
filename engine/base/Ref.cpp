// Reference counting for engine objects (nodes, actions, textures, frames).
#include "engine/base/Ref.h"

#include <algorithm>

namespace e2d {

// Counts references and deletes the object when the last one goes; the pool stores plain pointers,
// each standing for one reference that clear() gives up.
Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain on a dead object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release on a dead object");
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count does not change here, so pooling an object twice costs it two references.
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    // A release may run a destructor that pools more objects; the swap keeps that from changing
    // the list being walked.
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace e2d
