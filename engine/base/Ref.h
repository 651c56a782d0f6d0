// Reference counting for engine objects (nodes, actions, textures, frames).
//
// An object starts with one reference owned by its creator. `autorelease()`
// hands that reference to the AutoreleasePool, which drops it when the pool is
// drained at the end of the frame; a parent that adds the object as a child
// retains it first, so factory-made objects live exactly as long as someone
// holds them.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace e2d {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every pooled object once; objects released during the drain
    // that autorelease again go into the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Hands a freshly made object to the pool when its initialisation succeeded;
// deletes it and returns nullptr otherwise. For factories whose initialiser
// is not init(): `auto* t = new T(); return autoreleaseIfInitialised(t, t->initWithX(...));`
// The delete goes through Ref's virtual destructor, so a class whose own
// destructor is protected (objects that live only by reference count) needs
// no friendship with this helper.
template <typename T> T* autoreleaseIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        delete static_cast<Ref*>(object);
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Creates an autoreleased T after a successful init(args...), or returns nullptr.
// (It deletes a failed object itself: classes befriend this function alone.)
template <typename T, typename... Args> T* createWithInit(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Releases and nulls a retained pointer.
template <typename T> void safeRelease(T*& object) {
    if (object) {
        object->release();
        object = nullptr;
    }
}

} // namespace e2d
