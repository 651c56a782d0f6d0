// FieldObjects: see the header.
#include "tools/FieldObjects.h"

#include <algorithm>

#include "game/GameManager.h"
#include "game/MovingBody.h"

namespace kt_game_skyrift::tools {

namespace {

// The view copies the state but keeps a pointer to the object, so boxOf may be called on it only
// while the object lives. The place of 0 has no meaning here.
FieldObject viewOf(const MovingBody& object) {
    return FieldObject{object.serial(), object.type,      object.isAlive, object.position,
                       object.direction, object.speed, &object,        0};
}

// The null object pointer marks the view as a pooled bullet, and place is its index in the pool;
// boxOf uses both to find the box, so the pool must not have changed in between.
FieldObject viewOf(const BulletPool& pool, size_t place) {
    const BulletPool::Record& r = pool.at(place);
    return FieldObject{r.serial, OBJECT_SIMPLE_BULLET, pool.isAliveAt(place), pool.positionAt(place),
                       r.direction, r.speed, nullptr, place};
}

bool bySerial(const FieldObject& a, const FieldObject& b) {
    return a.serial < b.serial;
}

} // namespace

std::vector<FieldObject> fieldObjectsInOrder(const GameManager& manager,
                                             const std::function<bool(const FieldObject&)>& keep) {
    // The objects are in the order they were added already.
    std::vector<FieldObject> objects;
    for (const MovingBody* object : manager.objects) {
        FieldObject view = viewOf(*object);
        if (!keep || keep(view)) objects.push_back(view);
    }
    std::vector<FieldObject> pooled;
    const BulletPool& pool = manager.getSimpleBullets();
    for (size_t place = 0; place < pool.size(); ++place) {
        FieldObject view = viewOf(pool, place);
        if (!keep || keep(view)) pooled.push_back(view);
    }
    // std::merge needs both lists sorted by serial. Objects 3, 8 and pooled bullets 9, 5 come out
    // as 3, 5, 8, 9.
    std::sort(pooled.begin(), pooled.end(), bySerial);
    // Sized beforehand because std::merge writes over existing elements and does not insert.
    std::vector<FieldObject> all(objects.size() + pooled.size());
    std::merge(objects.begin(), objects.end(), pooled.begin(), pooled.end(), all.begin(), bySerial);
    return all;
}

e2d::Rect boxOf(const GameManager& manager, const FieldObject& object) {
    return object.object ? object.object->boundingBox() : manager.getSimpleBullets().boxAt(object.place);
}

} // namespace kt_game_skyrift::tools
