// BulletCommand: the game's pattern runner. It drives one moving body (the boss or
// an action bullet), answers the runner's questions from that bullet and from
// the play controller, and turns the runner's commands into headings, speeds
// and new enemy bullets.
//
// Units: the runner speaks degrees (0 up, clockwise) and the document's speed
// units; the bullet stores radians with the same orientation and points per
// step. Speeds pass through unchanged. The runner's horizontal and vertical
// speeds use the document convention: x to the right, y downwards.
#pragma once

#include <string>

#include "bulletml/BulletMLError.h"
#include "bulletml/BulletMLRunner.h"
#include "engine/base/Geometry.h"
#include "game/MovingBody.h"

namespace kt_game_skyrift {

class BulletCommand final : public BulletMLRunner {
public:
    static constexpr double PI = 3.141592653589793;

    // A runner over the whole document (one impl per top action); for the boss.
    BulletCommand(BulletMLParser* parser, MovingBody* bullet);
    // A runner over a fired bullet's start nodes; takes the state over.
    BulletCommand(BulletMLState* state, MovingBody* bullet);
    ~BulletCommand() override = default;

    static double dtor(double degrees) { return degrees * PI / 180.0; }
    static double rtod(double radians) { return radians * 180.0 / PI; }
    // Degrees from `from` to `to` in engine coordinates (y up): 0 straight up,
    // 90 to the right, 180 below (and for the same point), 270 to the left.
    static double aimDirection(const e2d::Vec2& from, const e2d::Vec2& to);

    // One run of the pattern. A document that fails while running (a reference
    // to a missing label, say) is logged once and then left alone, so the bullet
    // just keeps flying instead of taking the game down. False once that happened.
    bool runSafely() {
        if (failed_) return false;
        try {
            run();
        } catch (const BulletMLError& error) {
            stopAfter(error);
        }
        return !failed_;
    }
    bool hasFailed() const { return failed_; }

    double getBulletDirection() override { return rtod(bullet_->direction); }
    double getAimDirection() override;
    double getBulletSpeed() override;
    double getDefaultSpeed() override;
    double getRank() override;
    void createSimpleBullet(double direction, double speed, const std::string& texture) override;
    void createBullet(BulletMLState* state, double direction, double speed,
                      const std::string& texture) override;
    int getTurn() override;
    void doVanish() override;
    void doChangeDirection(double direction) override;
    void doChangeSpeed(double speed) override;
    void doAccelX(double speedX) override;
    void doAccelY(double speedY) override;
    double getBulletSpeedX() override;
    double getBulletSpeedY() override;

private:
    void stopAfter(const BulletMLError& error);
    // Speed and heading from a velocity in document convention.
    void setVelocity(double vx, double vy);

    MovingBody* bullet_;
    bool failed_ = false;
};

} // namespace kt_game_skyrift
