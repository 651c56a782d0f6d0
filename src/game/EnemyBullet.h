// EnemyBullet: a bullet the boss's patterns fire. Base of the simple and the
// action bullet.
//
// A bullet is not a scene node: the bullet run it joins when it enters the
// field draws it as a sprite of its picture, at its position and turn, in the
// place of the object layer's draw order where it was added. The picture's
// look (texture, quad, size) is shared by every bullet that shows it, so a
// bullet itself holds little more than where it is and where it goes.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/MovingBody.h"

class BulletMLNode;

namespace e2d {
class SpriteFrame;
class SpriteLook;
} // namespace e2d

namespace kt_game_skyrift {

class BulletRun;

class EnemyBullet : public e2d::Ref, public MovingBody {
public:
    using TextureResType = e2d::ui::TextureResType;

    ~EnemyBullet() override;

    // Shows the named sheet frame (PLIST) or image file (LOCAL) at the
    // position; false when the picture cannot be found.
    bool init(const e2d::Vec2& position, double direction, double speed, const char* texture,
              TextureResType resType);

    // A bullet that is not on the field never hits.
    bool checkCollision(MovingSprite* other) override;
    e2d::Rect boundingBox() const override;
    e2d::Ref& reference() override { return *this; }
    EnemyBullet* asEnemyBullet() override { return this; }

    // Puts the bullet at the point and refiles it in the grid.
    void setPosition(const e2d::Vec2& point) { placeAt(point); }
    void setPosition(float x, float y) { placeAt(e2d::Vec2(x, y)); }
    const e2d::Vec2& getPosition() const { return position; }
    // Degrees, clockwise on screen, as a sprite's.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) {
        rotation_ = degrees;
        rotationByHand_ = 1;
    }
    const e2d::SpriteLook& getLook() const { return *look_; }
    // The frame of the picture shown.
    e2d::SpriteFrame* getSpriteFrame() const;
    // The run that draws the bullet, or null while it is not on the field.
    BulletRun* getRun() const { return run_; }

    // The look shared by every bullet of the picture, or null when it cannot
    // be found; held until forgotten.
    static e2d::SpriteLook* sharedLook(std::string_view texture, TextureResType resType) {
        return lookOf(texture, resType);
    }
    // Forgets the shared looks, so that the next bullets read their pictures
    // afresh (after the sheets change, between levels).
    static void forgetLooks();

    // The <fire> element of the pattern document that fired the bullet, null for
    // one made otherwise. The rules never read it; it tells a measuring tool
    // which repeated element of the pattern each live bullet belongs to.
    const BulletMLNode* origin = nullptr;

protected:
    EnemyBullet() = default;
    void placeAt(const e2d::Vec2& point) override { moveTo(point, Field::current()); }
    void moveTo(const e2d::Vec2& point, const Field& field) {
        position = point;
        refile(field);
    }
    // Turns the picture to `degrees`, as a move does (not by hand).
    void turnTo(float degrees) {
        rotation_ = degrees;
        rotationByHand_ = 0;
    }
    bool isRotationByHand() const { return rotationByHand_ != 0; }

private:
    friend class BulletRun;

    static e2d::SpriteLook* lookOf(std::string_view texture, TextureResType resType);

    e2d::SpriteLook* look_ = nullptr;
    BulletRun* run_ = nullptr;
    float rotation_ = 0;
    // The bullet's place in its run's list, while it is in one.
    uint32_t runPlace_ : 30 = 0;
    // Marked by the run when the bullet is to leave it with others at once.
    uint32_t leavingRun_ : 1 = 0;
    // The rotation was last set with setRotation, not by a move.
    uint32_t rotationByHand_ : 1 = 0;
};

} // namespace kt_game_skyrift
