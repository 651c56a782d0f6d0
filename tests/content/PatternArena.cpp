// PatternArena: see the header. Sections: the world and its bullets, the runner binding,
// one step, the pilot.
#include "tests/content/PatternArena.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "bulletml/BulletMLParser.h"
#include "bulletml/BulletMLRunner.h"
#include "bulletml/BulletMLState.h"

namespace kt_game_skyrift::testing {

namespace {

constexpr double WIDTH = 480;
constexpr double HEIGHT = 800;
constexpr double BOSS_HOME_Y = HEIGHT - 75 - 110; // a 150-point boss after its entry flight
constexpr double BOSS_HALF_WIDTH = 100;
constexpr double BOSS_SLIDE = 2.0;
constexpr double DEAD_POINT_HALF = 1.0; // the craft is hit through a 2 x 2 square
constexpr double PILOT_MARGIN = 24;     // the pilot keeps its craft on screen
constexpr double FAR_OFF = 400;         // an action bullet this far out is never coming back

double dtor(double degrees) {
    return degrees * M_PI / 180.0;
}

double rtod(double radians) {
    return radians * 180.0 / M_PI;
}

} // namespace

// ---- the world and its bullets ----------------------------------------------------------------

struct PatternArena::Bullet {
    double x = 0, y = 0;
    double direction = 0; // radians, 0 up, clockwise
    double speed = 0;
    Box box;
    bool alive = true;
    bool overlapping = false;
    double firedDirection = 0; // radians, as it left its firer
    std::string ring;          // the repeated ring it was fired in; empty when it was not
    std::unique_ptr<BulletMLRunner> runner; // action bullets only
};

struct PatternArena::World {
    std::map<std::string, Box> boxes;
    std::string simpleTexture, actionTexture;
    std::vector<std::unique_ptr<Bullet>> bullets;
    Bullet boss;
    double craftX = WIDTH / 2, craftY = 130;
    int turn = 0;
    int fired = 0;
    int lastFire = -1;
    // This turn's volleys: one per <fire> element of the document.
    std::map<const BulletMLNode*, std::vector<Bullet*>> volleys;
    // The elements that have fired a ring, by name.
    std::map<const BulletMLNode*, std::string> rings;

    Box boxFor(const std::string& texture, bool action) const {
        auto it = boxes.find(texture.empty() ? (action ? actionTexture : simpleTexture) : texture);
        return it == boxes.end() ? Box{} : it->second;
    }
};

// ---- the runner binding -------------------------------------------------------------------------

namespace {

// The game's binding of a runner to one object (the boss or an action bullet), in the
// arena's world.
class ArenaRunner : public BulletMLRunner {
public:
    ArenaRunner(BulletMLParser* parser, PatternArena::World& world, PatternArena::Bullet& self)
        : BulletMLRunner(parser), world_(world), self_(self) {}
    ArenaRunner(BulletMLState* state, PatternArena::World& world, PatternArena::Bullet& self)
        : BulletMLRunner(state), world_(world), self_(self) {}

    double getBulletDirection() override { return rtod(self_.direction); }
    double getBulletSpeed() override { return self_.speed; }
    double getDefaultSpeed() override { return 1.0; }
    double getRank() override { return 0.0; }
    int getTurn() override { return world_.turn; }
    void doVanish() override { self_.alive = false; }
    void doChangeDirection(double d) override { self_.direction = dtor(d); }
    void doChangeSpeed(double s) override { self_.speed = s; }
    double getBulletSpeedX() override { return self_.speed * std::sin(self_.direction); }
    double getBulletSpeedY() override { return -self_.speed * std::cos(self_.direction); }
    void doAccelX(double vx) override { setVelocity(vx, getBulletSpeedY()); }
    void doAccelY(double vy) override { setVelocity(getBulletSpeedX(), vy); }

    double getAimDirection() override {
        const double cx = world_.craftX, cy = world_.craftY, bx = self_.x, by = self_.y;
        const double a = rtod(std::atan2(std::fabs(cx - bx), std::fabs(cy - by)));
        if (cx >= bx) return by >= cy ? 180 - a : a;
        return by >= cy ? 180 + a : 360 - a;
    }

    void createSimpleBullet(double direction, double speed, const std::string& texture) override {
        spawn(direction, speed, texture, false);
    }
    void createBullet(BulletMLState* state, double direction, double speed, const std::string& texture) override {
        PatternArena::Bullet& bullet = spawn(direction, speed, texture, true);
        bullet.runner = std::make_unique<ArenaRunner>(state, world_, bullet);
    }

private:
    void setVelocity(double vx, double vy) {
        self_.speed = std::sqrt(vx * vx + vy * vy);
        self_.direction = std::atan2(vx, -vy);
    }

    PatternArena::Bullet& spawn(double direction, double speed, const std::string& texture, bool action) {
        auto bullet = std::make_unique<PatternArena::Bullet>();
        bullet->x = self_.x;
        bullet->y = self_.y;
        bullet->direction = bullet->firedDirection = dtor(direction);
        bullet->speed = speed;
        bullet->box = world_.boxFor(texture, action);
        // The bullets one element fires in one turn are one volley, whichever object fired them.
        world_.volleys[firingElement()].push_back(bullet.get());
        world_.bullets.push_back(std::move(bullet));
        ++world_.fired;
        world_.lastFire = world_.turn;
        return *world_.bullets.back();
    }

    PatternArena::World& world_;
    PatternArena::Bullet& self_;
};

// The box an object shows: action bullets turn with their heading, simple ones do not.
PatternArena::Box shownBox(const PatternArena::Bullet& b) {
    if (!b.runner) return b.box;
    const double c = std::fabs(std::cos(b.direction)), s = std::fabs(std::sin(b.direction));
    return {float(b.box.halfWidth * c + b.box.halfHeight * s), float(b.box.halfWidth * s + b.box.halfHeight * c)};
}

// Room between a box and the dead point: negative when they meet.
double room(double bx, double by, const PatternArena::Box& box, double cx, double cy) {
    return std::max(std::fabs(bx - cx) - box.halfWidth, std::fabs(by - cy) - box.halfHeight) - DEAD_POINT_HALF;
}

// The arc a volley covers: the full turn less the widest gap between neighbouring headings.
double coveredDegrees(const std::vector<PatternArena::Bullet*>& volley) {
    std::vector<double> headings;
    for (const PatternArena::Bullet* b : volley) headings.push_back(std::fmod(rtod(b->firedDirection) + 720.0, 360.0));
    std::sort(headings.begin(), headings.end());
    double widestGap = 360.0 - headings.back() + headings.front();
    for (size_t i = 1; i < headings.size(); ++i) widestGap = std::max(widestGap, headings[i] - headings[i - 1]);
    return 360.0 - widestGap;
}

// An element whose volley is of a ring's size and goes at least half way round fires a ring;
// every bullet it fires from then on, by the boss or by any of its mines, belongs to that
// one repeated ring. A fan or a wall, however wide, covers less; a spiral fires fewer at once.
void nameRings(PatternArena::World& w) {
    for (auto& [element, bullets] : w.volleys) {
        auto ring = w.rings.find(element);
        if (ring == w.rings.end() && element != nullptr && static_cast<int>(bullets.size()) >= PatternArena::RING_VOLLEY &&
            coveredDegrees(bullets) >= PatternArena::RING_ARC) {
            ring = w.rings.emplace(element, "ring " + std::to_string(w.rings.size() + 1) + " (" +
                                                std::to_string(bullets.size()) + " a volley)").first;
        }
        if (ring == w.rings.end()) continue;
        for (PatternArena::Bullet* b : bullets) b->ring = ring->second;
    }
    w.volleys.clear();
}

void measureRings(const PatternArena::World& w, PatternArena::Result& result) {
    std::map<std::string, int> counts;
    for (const auto& b : w.bullets) {
        if (!b->ring.empty()) ++counts[b->ring];
    }
    result.largestRingShare = 0;
    result.largestRing.clear();
    for (const auto& [name, n] : counts) {
        const double share = double(n) / double(w.bullets.size());
        if (share > result.largestRingShare) {
            result.largestRingShare = share;
            result.largestRing = name;
        }
    }
}

} // namespace

// ---- one step -----------------------------------------------------------------------------------

PatternArena::PatternArena(BulletMLParser& parser, std::map<std::string, Box> boxes, std::string simpleTexture,
                           std::string actionTexture)
    : parser_(parser), world_(std::make_unique<World>()) {
    world_->boxes = std::move(boxes);
    world_->simpleTexture = std::move(simpleTexture);
    world_->actionTexture = std::move(actionTexture);
}

PatternArena::~PatternArena() = default;

namespace {

// The pilot: of a few steady sideways speeds, take the one whose straight-line forecast
// keeps the most room; ties go to the smaller move.
double pilotMove(const PatternArena::World& w, const PatternArena::Settings& s) {
    struct Seen {
        double x, y, vx, vy;
        PatternArena::Box box;
    };
    std::vector<Seen> near;
    const double reach = s.lookahead * 8.0 + 40;
    for (const auto& b : w.bullets) {
        if (!b->alive || std::fabs(b->y - w.craftY) > reach) continue;
        near.push_back({b->x, b->y, b->speed * std::sin(b->direction), b->speed * std::cos(b->direction),
                        shownBox(*b)});
    }
    double best = 0, bestRoom = -std::numeric_limits<double>::infinity();
    for (double f : {0.0, -0.5, 0.5, -1.0, 1.0}) {
        const double dx = f * s.pilotSpeed;
        double worst = std::numeric_limits<double>::infinity();
        for (int k = 1; k <= s.lookahead && worst > bestRoom; ++k) {
            const double cx = std::clamp(w.craftX + dx * k, PILOT_MARGIN, WIDTH - PILOT_MARGIN);
            for (const Seen& b : near) worst = std::min(worst, room(b.x + b.vx * k, b.y + b.vy * k, b.box, cx, w.craftY));
        }
        // Near misses matter; beyond a comfortable distance all moves are equal.
        worst = std::min(worst, 30.0);
        if (worst > bestRoom + 1e-9) {
            bestRoom = worst;
            best = dx;
        }
    }
    return best;
}

} // namespace

PatternArena::Result PatternArena::run(const Settings& settings) {
    World& w = *world_;
    BulletMLRunner::setRandSeed(settings.seed);
    w.bullets.clear();
    w.turn = w.fired = 0;
    w.lastFire = -1;
    w.volleys.clear();
    w.rings.clear();
    w.craftX = WIDTH / 2;
    w.craftY = settings.pilotY;
    w.boss = Bullet{};
    w.boss.x = WIDTH / 2;
    w.boss.y = BOSS_HOME_Y;
    w.boss.direction = -1.0; // the boss keeps its slide's sign here, as the game does
    w.boss.speed = BOSS_SLIDE;
    ArenaRunner bossRunner(&parser_, w, w.boss);
    Result result;

    for (; w.turn < settings.turns; ++w.turn) {
        w.craftX = std::clamp(w.craftX + pilotMove(w, settings), PILOT_MARGIN, WIDTH - PILOT_MARGIN);
        // Hits are taken before anything moves, as the controller checks them.
        for (auto& b : w.bullets) {
            if (!b->alive) continue;
            const bool touching = room(b->x, b->y, shownBox(*b), w.craftX, w.craftY) <= 0;
            if (!b->runner) {
                if (touching) {
                    b->alive = false;
                    ++result.hits;
                }
            } else {
                if (touching && !b->overlapping) ++result.hits;
                b->overlapping = touching;
            }
        }
        bossRunner.run();
        w.boss.x += w.boss.direction * w.boss.speed;
        if (w.boss.x > WIDTH - BOSS_HALF_WIDTH || w.boss.x < BOSS_HALF_WIDTH) w.boss.direction = -w.boss.direction;
        for (size_t i = 0; i < w.bullets.size(); ++i) {
            Bullet& b = *w.bullets[i];
            if (!b.alive) continue;
            if (b.runner) b.runner->run();
            b.x += b.speed * std::sin(b.direction);
            b.y += b.speed * std::cos(b.direction);
            const bool off = b.x < 0 || b.x > WIDTH || b.y < 0 || b.y > HEIGHT;
            const bool farOff = b.x < -FAR_OFF || b.x > WIDTH + FAR_OFF || b.y < -FAR_OFF || b.y > HEIGHT + FAR_OFF;
            if ((off && (!b.runner || b.runner->isEnd())) || farOff) b.alive = false;
        }
        nameRings(w);
        w.bullets.erase(std::remove_if(w.bullets.begin(), w.bullets.end(), [](const auto& b) { return !b->alive; }),
                        w.bullets.end());
        if (int(w.bullets.size()) > result.peakBullets) {
            result.peakBullets = int(w.bullets.size());
            measureRings(w, result);
        }
    }
    result.fired = w.fired;
    result.lastFire = w.lastFire;
    return result;
}

} // namespace kt_game_skyrift::testing
