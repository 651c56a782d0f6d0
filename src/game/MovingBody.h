// MovingBody: what every object that moves during play has, whether it is a
// sprite of its own (the craft, its shots, the boss) or one of the enemy
// bullets that a bullet run draws without a node each: a heading and speed
// (radians, 0 up, clockwise; points per update step), a kind, an alive flag
// and its cell in the collision grid. The controller, the grid and the
// pattern runners see every moving object through this.
//
// The straight-line step keeps the sine and cosine of the last heading it
// moved along and computes them again only when the heading has changed since:
// most bullets fly straight, and the sine and cosine of every heading on every
// step were most of a crowded step. An object that turns by small steps can
// have them from a HeadingSines instead.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Geometry.h"
#include "game/HeadingSines.h"
#include "game/ObjectType.h"
#include "game/SpatialManager.h"

namespace e2d {
class Ref;
}

namespace kt_game_skyrift {

class EnemyBullet;
class GameManager;
class MovingSprite;

class MovingBody {
public:
    // What a move needs from outside the object, read once for a whole step
    // of the controller instead of once per move: the grid, its geometry,
    // and the edges of the visible rectangle.
    struct Field {
        SpatialManager* grid = nullptr;
        // 0 while the grid has never been set up: nothing is filed then.
        unsigned geometry = 0;
        int cols = 0;
        const GridAxis* columns = nullptr;
        const GridAxis* rows = nullptr;
        float left = 0;
        float right = 0;
        float bottom = 0;
        float top = 0;

        static Field current();
        // Outside the visible rectangle; a point exactly on an edge is inside.
        bool isOutside(const e2d::Vec2& p) const {
            return p.x > right || p.x < left || p.y > top || p.y < bottom;
        }
    };

    MovingBody(const MovingBody&) = delete;
    MovingBody& operator=(const MovingBody&) = delete;
    virtual ~MovingBody() = default;

    // Straight-line step; motion is counted per step, so dt is not used.
    virtual void move(float dt);
    virtual void updateCellId();
    // The hit test of an enemy object against the craft's dead point.
    virtual bool checkCollision(MovingSprite* other) = 0;
    virtual void checkOutOfWall();
    // Remaining hit points; objects without any answer 0.
    virtual int beDamaged(int damage);
    virtual void destroy();
    virtual void die();

    // The box the object covers on the battlefield (the object layer's space).
    virtual e2d::Rect boundingBox() const = 0;
    // The reference count that the controller's list holds.
    virtual e2d::Ref& reference() = 0;
    // The object as what it is: exactly one of these is not null.
    virtual MovingSprite* asSprite() { return nullptr; }
    virtual EnemyBullet* asEnemyBullet() { return nullptr; }
    // Numbers the controller's objects and pooled bullets in the order it took them in.
    uint32_t serial() const { return serial_; }

    // What a move reads and writes is declared together, so that a move
    // takes as few cache lines of the object as possible.
    bool isAlive = true;
    // An action bullet currently overlaps the craft's dead point.
    bool isOverlapping = false;

protected:
    // The kinds the controller moves without a virtual call; each is final.
    enum class Shape : uint8_t { OTHER, SIMPLE_BULLET, ACTION_BULLET };
    Shape shape_ = Shape::OTHER;

public:
    ObjectType type = OBJECT_NONE;

private:
    // The controller's last walk that met the object (in the word the flags
    // and the kind leave).
    unsigned walkMark_ = 0;

public:
    int cellId = -1;
    int prevCellId = -1;
    e2d::Vec2 position;
    double direction = 0;
    double speed = 0;

private:
    friend class GameManager;
    friend class SpatialManager;

    // Where the grid keeps this object: the cell and index of one of its
    // filings and how many it has, valid while `generation` is the grid's.
    struct GridSlot {
        int cell = -1;
        int index = -1;
        int filings = 0;
        unsigned generation = 0;
    };

    // Removals from the controller's list decided during a step and carried out
    // together at its end.
    int pendingRemovals_ = 0;
    // The box of the positions that lie in the cell last found, columns
    // [left, right) by rows [bottom, top), in the grid geometry `cellGeometry_`
    // (0: no box). A move that ends inside it stays in its cell.
    float cellLeft_ = 0;
    float cellRight_ = 0;
    float cellBottom_ = 0;
    float cellTop_ = 0;
    GridSlot gridSlot_;
    unsigned cellGeometry_ = 0;
    // The grid's stamp of the object's last filing.
    uint32_t filedAt_ = 0;
    // The object's place in the order the controller took things in.
    uint32_t serial_ = 0;
    // The heading of the last straight-line step (NaN at first, so that the
    // first step computes its sine and cosine) and its sine and cosine.
    double stepDirection_ = std::numeric_limits<double>::quiet_NaN();
    double stepSin_ = 0;
    double stepCos_ = 0;

    // Speed times the kept sine and cosine, added to the position.
    e2d::Vec2 pointAlongStepHeading() const {
        const double x = position.x + speed * stepSin_;
        const double y = position.y + speed * stepCos_;
        return e2d::Vec2(static_cast<float>(x), static_cast<float>(y));
    }

protected:
    MovingBody() = default;
    // The straight-line step shared by the moving kinds.
    void stepStraight() { placeAt(pointAhead()); }
    // Puts the object at the point and refiles it in the grid.
    virtual void placeAt(const e2d::Vec2& point) = 0;

    // The heading differs from the one the last straight-line step took (a
    // NaN always differs).
    bool headingChangedSinceLastStep() const { return direction != stepDirection_; }
    // The point one straight-line step ahead: the same products of speed and
    // sine or cosine as ever, with the sine and cosine kept while the heading
    // stays the same (a NaN never compares equal, so they are computed again,
    // as they always were).
    e2d::Vec2 pointAhead() {
        if (headingChangedSinceLastStep()) {
            stepDirection_ = direction;
            stepSin_ = std::sin(direction);
            stepCos_ = std::cos(direction);
        }
        return pointAlongStepHeading();
    }
    // The same step for an object that turns by small steps: the sine and
    // cosine of a new heading come from `sines`, which keeps its anchor.
    e2d::Vec2 pointAhead(HeadingSines& sines) {
        if (headingChangedSinceLastStep()) {
            stepDirection_ = direction;
            sines.of(direction, stepSin_, stepCos_);
        }
        return pointAlongStepHeading();
    }

    // Files the object under the cell of `position`: ceil(x / size) - 1 and
    // ceil(y / size) - 1 in single precision, truncated, clamped at 0 below
    // and not above (an x beyond the last column spills into the next row).
    // Inside the box of its cell the answer is the cell it has, so most moves
    // cost four comparisons with the object's own fields.
    void refile(const Field& field) {
        if (field.geometry == 0) return;
        prevCellId = cellId;
        if (cellGeometry_ == field.geometry && position.x >= cellLeft_ && position.x < cellRight_ &&
            position.y >= cellBottom_ && position.y < cellTop_)
            return;
        refileAfresh(field);
    }
    // Looks the cell up on both axes and keeps its box.
    void refileAfresh(const Field& field);
    // Not filed anywhere and no cell known, as a new object.
    void forgetCell() {
        cellId = prevCellId = -1;
        cellGeometry_ = 0;
    }
};

} // namespace kt_game_skyrift
