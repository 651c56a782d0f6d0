// BulletCensus: who fired the live enemy bullets of a level, frame by frame, for the
// campaign's report. Every bullet the game fires keeps the <fire> element of the
// pattern document that made it (EnemyBullet::origin); the census groups the live
// bullets by that element and tells which elements fire rings.
//
// A ring (or, repeated, a veil) is an element that has fired, in one frame, a volley of
// RING_VOLLEY or more bullets spread over RING_ARC degrees or more: a fan or a wall
// covers less, a spiral or a stream fires fewer at once. The bullets of one element
// fired in one frame are one volley, whether the boss or several of its mines fired
// them.
//
// Depends on the game's controller and bullets, and on the pattern library's nodes.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

class BulletMLNode;
class BulletMLParser;

namespace kt_game_skyrift {
class GameManager;
} // namespace kt_game_skyrift

namespace kt_game_skyrift::tools {

class BulletCensus {
public:
    static constexpr int RING_VOLLEY = 8;
    static constexpr double RING_ARC = 180;

    // What the live bullets are made of, at one moment.
    struct Shares {
        int bullets = 0;
        // The element with the most live bullets, as a share of them, and its place
        // among the document's fire elements (from 1; 0: none).
        double element = 0;
        int elementFire = 0;
        // The same, counting only elements that fire rings.
        double ring = 0;
        int ringFire = 0;
        // Points of bullet travel a step: the live bullets' speeds added up.
        double pressure = 0;
    };

    // Once a frame, after it: notes the bullets first seen in it and the rings among them.
    void watch(const GameManager& manager);
    // The pressure of the frame last watched.
    double pressure() const { return pressure_; }
    // The live bullets grouped by their elements; `document` names the elements.
    [[nodiscard]] Shares shares(const GameManager& manager, const BulletMLParser* document) const;

    // The place of a <fire> element among the document's fire elements in document
    // order, from 1; 0 when the document does not hold it.
    static int fireNumber(const BulletMLParser* document, const BulletMLNode* element);

    // A live bullet as the census sees it: the pool's straight-flying records and the
    // action bullets alike.
    struct Seen {
        uint64_t key; // tells the bullet apart from every other one of the level
        const BulletMLNode* origin;
        double direction;
        double speed;
        bool operator<(const Seen& other) const { return key < other.key; }
    };

private:
    // The live bullets of the last frame, in key order.
    std::vector<Seen> live_;
    std::set<const BulletMLNode*> rings_;
    double pressure_ = 0;
};

} // namespace kt_game_skyrift::tools
