// BulletCensus: see the header.
#include "tools/BulletCensus.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "bulletml/BulletMLNode.h"
#include "bulletml/BulletMLParser.h"
#include "game/BulletPool.h"
#include "game/EnemyBullet.h"
#include "game/GameManager.h"

namespace kt_game_skyrift::tools {

namespace {

// A pool record is known by its serial, an action bullet by its address: the top bit keeps
// the two apart.
constexpr uint64_t POOL_KEY = uint64_t{1} << 63;

// Bullets live in two places, the manager's object list and the pool of simple bullets; both end
// up in one unsorted list.
std::vector<BulletCensus::Seen> liveBullets(const GameManager& m) {
    std::vector<BulletCensus::Seen> bullets;
    for (MovingBody* o : m.objects) {
        if (o->type != OBJECT_SIMPLE_BULLET && o->type != OBJECT_ACTION_BULLET) continue;
        if (const EnemyBullet* bullet = o->asEnemyBullet())
            bullets.push_back({reinterpret_cast<uintptr_t>(bullet), bullet->origin, bullet->direction, bullet->speed});
    }
    const BulletPool& pool = m.getSimpleBullets();
    // Counted as the campaign counts its peak: a record that left the screen this step
    // stays until the next.
    for (size_t i = 0; i < pool.size(); ++i) {
        // The index i only names a place in the pool, so the key is built from the record's
        // serial.
        const BulletPool::Record& r = pool.at(i);
        bullets.push_back({POOL_KEY | r.serial, pool.originAt(i), r.direction, r.speed});
    }
    return bullets;
}

// The arc a volley covers: the full turn less the widest gap between neighbouring headings.
double coveredDegrees(std::vector<double> headings) {
    // The list must not be empty, since its first and last headings are read next. It is a copy,
    // so sorting leaves the caller's alone.
    std::sort(headings.begin(), headings.end());
    // The gap across 0 degrees comes first. For 10, 20 and 350 it is 360 - 350 + 10 = 20, the
    // widest gap is 330 and the volley covers 30.
    double widestGap = 360.0 - headings.back() + headings.front();
    for (size_t i = 1; i < headings.size(); ++i)
        widestGap = std::max(widestGap, headings[i] - headings[i - 1]);
    return 360.0 - widestGap;
}

} // namespace

void BulletCensus::watch(const GameManager& manager) {
    std::vector<Seen> live = liveBullets(manager);
    std::sort(live.begin(), live.end());
    std::vector<Seen> fresh;
    // Both ranges must be sorted by key. Keys alone are compared, so a bullet that has turned or
    // changed speed is not fresh again.
    std::set_difference(live.begin(), live.end(), live_.begin(), live_.end(), std::back_inserter(fresh));
    // This must follow the difference, which needs the last frame's bullets.
    live_ = std::move(live);
    pressure_ = 0;
    for (const Seen& bullet : live_)
        pressure_ += bullet.speed;

    std::map<const BulletMLNode*, std::vector<double>> volleys;
    for (const Seen& bullet : fresh) {
        // An element found to be a ring stays one, so its later volleys need no measuring.
        if (bullet.origin == nullptr || rings_.count(bullet.origin)) continue;
        // Two added turns bring negative headings into 0 to 360: -90 becomes 630, then 270.
        volleys[bullet.origin].push_back(std::fmod(bullet.direction * 180.0 / M_PI + 720.0, 360.0));
    }
    for (auto& [element, headings] : volleys) {
        // The size test runs first and so keeps short lists away from the arc.
        if (static_cast<int>(headings.size()) >= RING_VOLLEY && coveredDegrees(headings) >= RING_ARC)
            rings_.insert(element);
    }
}

BulletCensus::Shares BulletCensus::shares(const GameManager& manager, const BulletMLParser* document) const {
    Shares s;
    std::map<const BulletMLNode*, int> byElement;
    for (const Seen& bullet : liveBullets(manager)) {
        ++s.bullets;
        s.pressure += bullet.speed;
        if (bullet.origin != nullptr) ++byElement[bullet.origin];
    }
    // Leaving here avoids dividing by zero below.
    if (s.bullets == 0) return s;
    const BulletMLNode *most = nullptr, *mostRing = nullptr;
    for (const auto& [element, count] : byElement) {
        // On a tie the element met first stays, in the map's pointer order.
        if (!most || count > byElement[most]) most = element;
        if (rings_.count(element) && (!mostRing || count > byElement[mostRing])) mostRing = element;
    }
    if (most) {
        // Bullets without an origin still count in the divisor: 6 of 10 give 0.6 even if 2 have
        // none.
        s.element = static_cast<double>(byElement[most]) / s.bullets;
        s.elementFire = fireNumber(document, most);
    }
    if (mostRing) {
        s.ring = static_cast<double>(byElement[mostRing]) / s.bullets;
        s.ringFire = fireNumber(document, mostRing);
    }
    return s;
}

int BulletCensus::fireNumber(const BulletMLParser* document, const BulletMLNode* element) {
    if (document == nullptr || element == nullptr) return 0;
    int seen = 0;
    std::vector<const BulletMLNode*> open{document->getRoot()};
    while (!open.empty()) {
        const BulletMLNode* node = open.back();
        open.pop_back();
        if (node == nullptr) continue;
        if (node->getName() == BulletMLNode::fire) {
            ++seen;
            if (node == element) return seen;
        }
        // Children are pushed last to first, so the first is popped next and its whole subtree is
        // counted before its siblings, as in the document.
        for (auto child = node->children().rbegin(); child != node->children().rend(); ++child)
            open.push_back(*child);
    }
    return 0;
}

} // namespace kt_game_skyrift::tools
