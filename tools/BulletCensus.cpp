// BulletCensus: see the header.
#include "tools/BulletCensus.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "bulletml/BulletMLNode.h"
#include "bulletml/BulletMLParser.h"
#include "game/EnemyBullet.h"
#include "game/GameManager.h"

namespace kt_game_skyrift::tools {

namespace {

std::vector<const EnemyBullet*> liveBullets(const GameManager& m) {
    std::vector<const EnemyBullet*> bullets;
    for (MovingBody* o : m.objects) {
        if (o->type != OBJECT_SIMPLE_BULLET && o->type != OBJECT_ACTION_BULLET) continue;
        if (const EnemyBullet* bullet = o->asEnemyBullet()) bullets.push_back(bullet);
    }
    return bullets;
}

// The arc a volley covers: the full turn less the widest gap between neighbouring headings.
double coveredDegrees(std::vector<double> headings) {
    std::sort(headings.begin(), headings.end());
    double widestGap = 360.0 - headings.back() + headings.front();
    for (size_t i = 1; i < headings.size(); ++i)
        widestGap = std::max(widestGap, headings[i] - headings[i - 1]);
    return 360.0 - widestGap;
}

} // namespace

void BulletCensus::watch(const GameManager& manager) {
    std::vector<const EnemyBullet*> live = liveBullets(manager);
    std::sort(live.begin(), live.end());
    std::vector<const EnemyBullet*> fresh;
    std::set_difference(live.begin(), live.end(), live_.begin(), live_.end(), std::back_inserter(fresh));
    live_ = std::move(live);
    pressure_ = 0;
    for (const EnemyBullet* bullet : live_)
        pressure_ += bullet->speed;

    std::map<const BulletMLNode*, std::vector<double>> volleys;
    for (const EnemyBullet* bullet : fresh) {
        if (bullet->origin == nullptr || rings_.count(bullet->origin)) continue;
        volleys[bullet->origin].push_back(std::fmod(bullet->direction * 180.0 / M_PI + 720.0, 360.0));
    }
    for (auto& [element, headings] : volleys) {
        if (static_cast<int>(headings.size()) >= RING_VOLLEY && coveredDegrees(headings) >= RING_ARC)
            rings_.insert(element);
    }
}

BulletCensus::Shares BulletCensus::shares(const GameManager& manager, const BulletMLParser* document) const {
    Shares s;
    std::map<const BulletMLNode*, int> byElement;
    for (const EnemyBullet* bullet : liveBullets(manager)) {
        ++s.bullets;
        s.pressure += bullet->speed;
        if (bullet->origin != nullptr) ++byElement[bullet->origin];
    }
    if (s.bullets == 0) return s;
    const BulletMLNode *most = nullptr, *mostRing = nullptr;
    for (const auto& [element, count] : byElement) {
        if (!most || count > byElement[most]) most = element;
        if (rings_.count(element) && (!mostRing || count > byElement[mostRing])) mostRing = element;
    }
    if (most) {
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
        for (auto child = node->children().rbegin(); child != node->children().rend(); ++child)
            open.push_back(*child);
    }
    return 0;
}

} // namespace kt_game_skyrift::tools
