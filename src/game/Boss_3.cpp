// Boss_3: slides sideways, and every 250 turns (from turn 250) dives 70 steps towards the craft and
// climbs 70 steps back to its home line.
#include "game/Boss_3.h"

#include <algorithm>

#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

namespace {
// The home line sits this far below the top edge (the entry flight's end).
constexpr float HOME_BELOW_TOP = 110.0f;
} // namespace

Boss_3* Boss_3::create(BulletMLParser* parser, const BossInfo& info) {
    return e2d::createWithInit<Boss_3>(parser, info);
}

bool Boss_3::init(BulletMLParser* parser, const BossInfo& info) {
    if (!Boss::init(parser, info)) return false;
    // With both ends at 0 the boss slides until its first dive.
    lastTurn = phaseEnd = diveEnd = 0;
    return true;
}

void Boss_3::move(float) {
    if (!isAlive) return;
    lastTurn = runPattern();
    // The first test keeps turn 0, also a multiple of 250, from starting a dive. Turn 250 sets
    // diveEnd to 320 and phaseEnd to 390.
    if (lastTurn > DIVE_PERIOD - 1 && lastTurn % DIVE_PERIOD == 0) {
        diveEnd = lastTurn + DIVE_STEPS;
        phaseEnd = lastTurn + 2 * DIVE_STEPS;
    }
    const e2d::Rect area = VisibleRect::getVisibleRect();
    const float halfHeight = getContentSize().height / 2;
    e2d::Vec2 next = position;
    if (lastTurn < diveEnd) {
        next.y = std::max(position.y - DIVE_SPEED, area.getMinY() + halfHeight);
    } else if (lastTurn < phaseEnd) {
        next.y = std::min(position.y + DIVE_SPEED, area.getMaxY() - halfHeight - HOME_BELOW_TOP);
    } else {
        slide();
        // Leaves early because next still holds the position from before the slide.
        return;
    }
    setPosition(next);
}

} // namespace kt_game_skyrift
