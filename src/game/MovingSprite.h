// MovingSprite: a moving object that is a sprite of its own: the craft, its
// shots and the boss (the enemy bullets are drawn by bullet runs instead).
//
// Every position change goes through the overridden setter, which keeps
// `position` in step with the node and refiles the object in the grid, so the
// controller can always ask the grid who is near the craft.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/MovingBody.h"

class b2Body;

namespace kt_game_skyrift {

class MovingSprite : public e2d::Sprite, public MovingBody {
public:
    using TextureResType = e2d::ui::TextureResType;

    [[nodiscard]] static MovingSprite* create(const e2d::Vec2& position, double direction, double speed,
                                              const std::string& texture, TextureResType resType);

    // Sprite from a sheet frame (PLIST) or an image file (LOCAL); false when the
    // picture cannot be found.
    virtual bool init(const e2d::Vec2& position, double direction, double speed, const std::string& texture,
                      TextureResType resType);
    // An empty sprite at the origin.
    bool init() override;

    // Not in the scene: no hit.
    bool checkCollision(MovingSprite* other) override;
    // The 2 x 2 square around the craft's dead point, in scene coordinates,
    // that an enemy object's box must touch to hit it.
    static e2d::Rect deadSquareOf(const MovingSprite& craft);
    virtual void hide();

    e2d::Rect boundingBox() const override { return getBoundingBox(); }
    e2d::Ref& reference() override { return *this; }
    MovingSprite* asSprite() override { return this; }

    using e2d::Sprite::setPosition;
    // Places the node, keeps `position` and refiles the object in the grid. The
    // engine routes the two-float, x-only and y-only setters through here.
    void setPosition(const e2d::Vec2& position) override;

    // Subtracted from the position to get the dead point in scene coordinates.
    e2d::Vec2 hitOffset;
    bool isTouchingBoss = false;
    // The craft's vulnerable point in sprite-local coordinates.
    e2d::Vec2 deadPoint;
    b2Body* body = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    MovingSprite() = default;
    void placeAt(const e2d::Vec2& point) override { setPosition(point); }
};

} // namespace kt_game_skyrift
