// Pilot: see the header. Sections: the finger, choosing a move, the forecast.
#include "tools/Pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/Boss.h"
#include "game/GameLayer.h"
#include "game/GameManager.h"
#include "game/SpaceCraft.h"
#include "tools/FieldObjects.h"

namespace kt_game_skyrift::tools {

namespace {

constexpr float WIDTH = 480;
constexpr float HEIGHT = 800;
// Bullets farther than this from the craft cannot reach it within the forecast.
constexpr float NEAR_ENOUGH = 180;
// Below this the craft is where it should be; no finger move.
constexpr float STILL = 0.75f;
// The plain room weighs less than the room with slack: it breaks their ties.
constexpr float PLAIN_ROOM_WEIGHT = 5;

// Where the dead point can go: the game layer keeps the craft's picture on screen.
struct Reach {
    e2d::Vec2 lo, hi;
    static Reach of(const SpaceCraft& craft) {
        const e2d::Size size = craft.getContentSize();
        const e2d::Vec2 half(size.width / 2, size.height / 2);
        return {half - craft.hitOffset, e2d::Vec2(WIDTH, HEIGHT) - half - craft.hitOffset};
    }
    e2d::Vec2 clamp(const e2d::Vec2& p) const {
        return e2d::Vec2(std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y));
    }
};

bool isEnemyBullet(const FieldObject& object) {
    return object.isAlive && (object.type == OBJECT_SIMPLE_BULLET || object.type == OBJECT_ACTION_BULLET);
}

} // namespace

// ---- the pilots -------------------------------------------------------------------------

// A skilled player: full thumb speed, but eight frames (about 130 ms, a quick
// human's reaction) behind the field, an eye on the six nearest bullets and
// content with a narrower gap than the all-seeing defaults keep. It wins the
// early fields untouched and is grazed now and then in the densest ones.
Pilot::Settings Pilot::Settings::strong() {
    Settings settings;
    settings.reactionDelay = 8;
    settings.attention = 6;
    settings.comfortable = 12;
    return settings;
}

// A fifth of a second late (a person's usual reaction time), about half the
// thumb, a shorter forecast, and an eye on the three nearest bullets only: in a
// dense field the rest come as a surprise. At exactly half the thumb the finale
// wears its hull away every time; a little more and it gets through on a retry.
Pilot::Settings Pilot::Settings::weak() {
    Settings settings;
    settings.thumbSpeed = 3.2f;
    settings.lookahead = 12;
    settings.reactionDelay = 12;
    settings.attention = 3;
    return settings;
}

Pilot::Settings Pilot::Settings::still() {
    Settings settings;
    settings.neverMoves = true;
    return settings;
}

std::optional<Pilot::Settings> Pilot::Settings::named(const std::string& name) {
    if (name == "strong") return strong();
    if (name == "weak") return weak();
    if (name == "still") return still();
    return std::nullopt;
}

// ---- the finger -------------------------------------------------------------------------

std::optional<TouchStream::Event> Pilot::decide(int frame, const GameManager& manager,
                                                const GameLayer& layer) {
    if (!manager.craft) return std::nullopt;
    const GameState state = manager.state;
    if (state != STATE_READY && state != STATE_PLAYING) return std::nullopt;
    if (!down_) {
        down_ = true;
        finger_ = settings_.fingerHome;
        const SpaceCraft& craft = *manager.craft;
        post_ = settings_.postHeight > 0 ? settings_.postHeight : (craft.getPosition() - craft.hitOffset).y;
        return TouchStream::Event{frame, TouchStream::Phase::BEGAN, finger_};
    }
    if (settings_.neverMoves) return std::nullopt;
    look(manager);
    const int age = static_cast<int>(seen_.size()) - 1;
    const e2d::Vec2 move = chooseMove(manager, seen_.front(), age);
    // The layer moves the craft by the finger's delta plus delta / elapsed / 100,
    // elapsed being the play time since the previous finger event.
    const float elapsed = layer.playTime - layer.lastTouchTime;
    const float gain = elapsed > 0 ? 1 + 1 / (100 * elapsed) : 1;
    e2d::Vec2 next = finger_ + move / gain;
    next = e2d::Vec2(std::round(std::clamp(next.x, 0.0f, WIDTH - 1)),
                     std::round(std::clamp(next.y, 0.0f, HEIGHT - 1)));
    if (next == finger_) return std::nullopt;
    finger_ = next;
    return TouchStream::Event{frame, TouchStream::Phase::MOVED, finger_};
}

// ---- choosing a move --------------------------------------------------------------------

// Bullets far from the craft now cannot matter within the forecast, however
// late the pilot is: the ones it keeps are those near enough.
void Pilot::look(const GameManager& manager) {
    const SpaceCraft& craft = *manager.craft;
    const e2d::Vec2 dead = craft.getPosition() - craft.hitOffset;
    Sightings now;
    const auto nearBullet = [&dead](const FieldObject& object) {
        return isEnemyBullet(object) && !(object.position.distance(dead) > NEAR_ENOUGH);
    };
    for (const FieldObject& object : fieldObjectsInOrder(manager, nearBullet)) {
        const e2d::Rect box = boxOf(manager, object);
        now.push_back({e2d::Vec2(box.getMidX(), box.getMidY()),
                       e2d::Vec2(box.size.width / 2, box.size.height / 2),
                       e2d::Vec2(static_cast<float>(object.speed * std::sin(object.direction)),
                                 static_cast<float>(object.speed * std::cos(object.direction)))});
    }
    if (settings_.attention > 0 && static_cast<int>(now.size()) > settings_.attention) {
        const auto nearer = [&dead](const Sighting& a, const Sighting& b) {
            return a.centre.distance(dead) < b.centre.distance(dead);
        };
        std::nth_element(now.begin(), now.begin() + settings_.attention, now.end(), nearer);
        now.resize(static_cast<size_t>(settings_.attention));
    }
    seen_.push_back(std::move(now));
    while (static_cast<int>(seen_.size()) > std::max(0, settings_.reactionDelay) + 1)
        seen_.pop_front();
}

e2d::Vec2 Pilot::chooseMove(const GameManager& manager, const Sightings& seen, int age) const {
    const SpaceCraft& craft = *manager.craft;
    const e2d::Vec2 dead = craft.getPosition() - craft.hitOffset;
    const float postX = (manager.boss ? manager.boss->getPosition().x : WIDTH / 2) + settings_.postOffsetX;
    const e2d::Vec2 post(std::clamp(postX, 40.0f, WIDTH - 40), post_);

    const float s = settings_.thumbSpeed;
    e2d::Vec2 best;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (float fx : {0.0f, -1.0f, 1.0f, -0.5f, 0.5f}) {
        for (float fy : {0.0f, -0.5f, 0.5f}) {
            const e2d::Vec2 v(fx * s, fy * s);
            const float room = std::min(roomFor(manager, seen, age, dead, v), settings_.comfortable);
            // A slow bullet closes in no faster than the thumb's slack grows, so
            // it looks no nearer later than now whichever way the craft goes;
            // the plain least room over the forecast tells those moves apart.
            const float plain = std::min(roomFor(manager, seen, age, dead, v, 0), settings_.comfortable);
            const e2d::Vec2 after = dead + v;
            // Room first; then the post, approached no faster than needed.
            const float score = room * 10 + plain * PLAIN_ROOM_WEIGHT - after.distance(post);
            if (score > bestScore) {
                bestScore = score;
                best = v;
            }
        }
    }
    // Close to the post with nothing near: settle exactly instead of dithering.
    const e2d::Vec2 toPost = post - dead;
    if (best == e2d::Vec2::ZERO && toPost.length() < s &&
        roomFor(manager, seen, age, dead, toPost) >= settings_.comfortable) {
        best = toPost;
    }
    return best.length() < STILL ? e2d::Vec2::ZERO : best;
}

// ---- the forecast -----------------------------------------------------------------------

// Least room, over the forecast, between the dead point moving at `velocity` and
// any nearby bullet's box flying straight on; negative when they would meet.
// Room in k frames is worth more by what the thumb can still do in k frames, so
// a near threat outweighs a far one. The forecast starts one frame ahead: the
// present is the same for every move.
float Pilot::roomFor(const GameManager& manager, const Sightings& seen, int age, const e2d::Vec2& deadPoint,
                     const e2d::Vec2& velocity, float slackPerFrame) const {
    const float slack = settings_.thumbSpeed * slackPerFrame;
    const Reach reachable = Reach::of(*manager.craft);
    float least = std::numeric_limits<float>::infinity();
    for (const Sighting& bullet : seen) {
        for (int k = 1; k <= settings_.lookahead; ++k) {
            const e2d::Vec2 me = reachable.clamp(deadPoint + velocity * static_cast<float>(k));
            const e2d::Vec2 it = bullet.centre + bullet.step * static_cast<float>(k + age);
            const float room =
                std::max(std::fabs(it.x - me.x) - bullet.half.x, std::fabs(it.y - me.y) - bullet.half.y) - 1;
            least = std::min(least, room + slack * static_cast<float>(k - 1));
        }
    }
    return least;
}

} // namespace kt_game_skyrift::tools
