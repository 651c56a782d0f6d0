// MyContactListener: keeps the list of physics contacts that are touching right now.
#include "game/MyContactListener.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/MovingSprite.h"

namespace kt_game_skyrift {

namespace {

// Box2D calls the handlers during its world step: a begin appends the fixture pair and an end
// removes it by value. The sprites are reached through the user data of the fixtures' bodies.
MovingSprite* spriteOf(b2Fixture* fixture) {
    // The user data must hold the address of the MovingSprite itself; a MovingBody pointer to the
    // same object can differ, as that is its second base.
    return reinterpret_cast<MovingSprite*>(fixture->GetBody()->GetUserData().pointer);
}

bool isType(const MovingSprite* sprite, ObjectType type) {
    return sprite != nullptr && sprite->type == type;
}

} // namespace

void MyContactListener::BeginContact(b2Contact* contact) {
    contacts.push_back(MyContact{contact->GetFixtureA(), contact->GetFixtureB()});
}

void MyContactListener::EndContact(b2Contact* contact) {
    const MyContact ended{contact->GetFixtureA(), contact->GetFixtureB()};
    MovingSprite* a = spriteOf(ended.fixtureA);
    MovingSprite* b = spriteOf(ended.fixtureB);
    if (isType(a, OBJECT_CRAFT) && isType(b, OBJECT_BOSS)) a->isTouchingBoss = false;
    if (isType(b, OBJECT_CRAFT) && isType(a, OBJECT_BOSS)) b->isTouchingBoss = false;
    // Pairs match only in the same A, B order. After a Clear the pair may be absent, and nothing
    // is erased.
    const auto found = std::find(contacts.begin(), contacts.end(), ended);
    if (found != contacts.end()) contacts.erase(found);
}

void MyContactListener::PreSolve(b2Contact*, const b2Manifold*) {}

void MyContactListener::PostSolve(b2Contact*, const b2ContactImpulse*) {}

void MyContactListener::Clear() {
    e2d::log("-----------MyContactListener::Clear");
    contacts.clear();
}

} // namespace kt_game_skyrift
