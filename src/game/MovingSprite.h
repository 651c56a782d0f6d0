// MovingSprite: base of everything that moves during play (craft, shots, boss,
// enemy bullets).
//
// It adds to the engine sprite a heading and speed (radians, 0 up, clockwise;
// points per update step), a kind, an alive flag, the object's cell in the
// collision grid and its physics body. Every position change goes through the
// overridden setter, which keeps `position` in step with the node and refiles
// the object in the grid, so the controller can always ask the grid who is
// near the craft.
//
// The straight-line step keeps the last velocity it computed beside the
// heading and speed it came from, and computes it again only when one of them
// has changed since: most bullets fly straight, and the sine and cosine of
// every heading on every step were most of a crowded step.
#pragma once

#include <limits>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/ObjectType.h"

class b2Body;

namespace kt_game_skyrift {

class GameManager;
class SpatialManager;

class MovingSprite : public e2d::Sprite {
public:
    using TextureResType = e2d::ui::TextureResType;

    static MovingSprite* create(const e2d::Vec2& position, double direction, double speed,
                                const std::string& texture, TextureResType resType);

    // Sprite from a sheet frame (PLIST) or an image file (LOCAL); false when the
    // picture cannot be found.
    virtual bool init(const e2d::Vec2& position, double direction, double speed, const std::string& texture,
                      TextureResType resType);
    // An empty sprite at the origin.
    bool init() override;

    // Straight-line step; motion is counted per step, so dt is not used.
    virtual void move(float dt);
    virtual void updateCellId();
    // The hit test of an enemy object against the craft's dead point.
    virtual bool checkCollision(MovingSprite* other);
    virtual void checkOutOfWall();
    // Remaining hit points; objects without any answer 0.
    virtual int beDamaged(int damage);
    virtual void destroy();
    virtual void hide();
    virtual void die();

    using e2d::Sprite::setPosition;
    // Places the node, keeps `position` and refiles the object in the grid. The
    // engine routes the two-float, x-only and y-only setters through here.
    void setPosition(const e2d::Vec2& position) override;

    // What a move reads and writes is declared first and together, down to
    // the grid slot, so that it takes two cache lines of the object.
    bool isAlive = true;
    ObjectType type = OBJECT_NONE;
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
    // The velocity of the last straight-line step and the heading and speed it
    // was computed from (NaN at first, so that the first step computes it).
    double stepDirection_ = std::numeric_limits<double>::quiet_NaN();
    double stepSpeed_ = std::numeric_limits<double>::quiet_NaN();
    double stepX_ = 0;
    double stepY_ = 0;
    GridSlot gridSlot_;

public:
    // Subtracted from the position to get the dead point in scene coordinates.
    e2d::Vec2 hitOffset;
    bool isTouchingBoss = false;
    bool isOverlapping = false;
    // The craft's vulnerable point in sprite-local coordinates.
    e2d::Vec2 deadPoint;
    b2Body* body = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    MovingSprite() = default;
    // The straight-line step shared by the moving kinds.
    void stepStraight();
};

} // namespace kt_game_skyrift
