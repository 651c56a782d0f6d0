// Shake: jitters its target around where it is and puts it back at the end.
//
// Each jitter first takes back the previous one, so movement the target makes
// meanwhile survives the shake. With a shake count N the target jumps about N
// times over the duration; with 0 it jumps on every update. Dampening lets the
// strength fall linearly to 0.
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace kt_game_skyrift {

class Shake : public e2d::ActionInterval {
public:
    static Shake* actionWithDuration(float duration, const e2d::Vec2& strength, bool dampening,
                                     int shakeCount);
    static Shake* actionWithDuration(float duration, const e2d::Vec2& strength);
    static Shake* actionWithDuration(float duration, const e2d::Vec2& strength, bool dampening);
    static Shake* actionWithDuration(float duration, const e2d::Vec2& strength, int shakeCount);

    bool initWithDuration(float duration, const e2d::Vec2& strength, bool dampening, int shakeCount);

    void startWithTarget(e2d::Node* target) override;
    void update(float t) override;
    void stop() override;
    Shake* clone() const override;

    const e2d::Vec2& getLastOffset() const { return lastOffset; }

protected:
    Shake() = default;

private:
    float shakeInterval = 0;
    float nextShakeAt = 0;
    bool dampening = true;
    e2d::Vec2 initialStrength;
    e2d::Vec2 currentStrength;
    e2d::Vec2 lastOffset;
};

} // namespace kt_game_skyrift
