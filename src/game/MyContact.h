// MyContact: one recorded physics contact, its two fixtures in the order the
// contact gave them.
#pragma once

class b2Fixture;

namespace kt_game_skyrift {

struct MyContact {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;

    bool operator==(const MyContact& other) const {
        return fixtureA == other.fixtureA && fixtureB == other.fixtureB;
    }
};

} // namespace kt_game_skyrift
