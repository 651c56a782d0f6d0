// MyContactListener: keeps the list of physics contacts that are touching
// right now. A record lives from the contact's begin to its end, so a boss
// pressed against the craft is seen on every step of the overlap.
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "game/MyContact.h"

namespace kt_game_skyrift {

class MyContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    // Also clears the craft's touching flag when a craft-boss contact ends.
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    void Clear();

    std::vector<MyContact> contacts;
};

} // namespace kt_game_skyrift
