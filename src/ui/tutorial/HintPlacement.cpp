// HintPlacement: the obstacles, then the search round the control.
#include "ui/tutorial/HintPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace kt_game_skyrift {

namespace {

constexpr float PI = 3.14159265358979f;
// Room kept between the arrow, the words and what they must not cover.
constexpr float GAP = 4;
// How far from the control the arrow may stand, and how finely it goes round.
constexpr float DISTANCES[] = {6, 24, 48, 80, 120, 170, 230};
constexpr int DIRECTIONS = 16;
// Room the words keep off other texts and buttons where the screen has it, so
// they never read as part of a name or a price beside them; where it has not
// (a crowded map has narrow gaps between its levels), they may come up to them.
constexpr float WORDS_ROOMS[] = {8, 0};
// How far beyond its first spot the words may move, and in what steps.
constexpr float MAX_WORDS_SHIFT = 80;
constexpr float WORDS_SHIFT_STEP = 5;

e2d::Vec2 midOf(const e2d::Rect& box) {
    return e2d::Vec2(box.getMidX(), box.getMidY());
}

// Half the box of a w x h picture turned by `radians`.
e2d::Vec2 turnedHalf(const e2d::Size& size, float radians) {
    const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    return e2d::Vec2((size.width * c + size.height * s) / 2, (size.width * s + size.height * c) / 2);
}

// How far from `centre` along `unit` a box of half size `half` clears a box
// of half size `around` (centred on `centre`) by `gap`.
float clearingDistance(const e2d::Vec2& unit, const e2d::Vec2& around, const e2d::Vec2& half, float gap) {
    float best = 1e9f;
    if (std::fabs(unit.x) > 1e-4f) best = std::min(best, (around.x + half.x + gap) / std::fabs(unit.x));
    if (std::fabs(unit.y) > 1e-4f) best = std::min(best, (around.y + half.y + gap) / std::fabs(unit.y));
    return best;
}

// On screen and not clipped away by a page or list (the pages beside the
// one shown are laid out, but hidden).
bool seen(const e2d::Node& node, const e2d::Vec2& mid) {
    const e2d::Size screen = e2d::Director::getInstance()->getWinSize();
    if (mid.x < 0 || mid.y < 0 || mid.x > screen.width || mid.y > screen.height) return false;
    for (const e2d::Node* at = &node; at; at = at->getParent()) {
        if (const auto* widget = dynamic_cast<const e2d::ui::Widget*>(at))
            return widget->isClippingParentContainsPoint(mid);
    }
    return true;
}

void collect(const e2d::Node& node, const e2d::Node& except, const e2d::Rect& target,
             std::vector<e2d::Rect>& found) {
    for (const e2d::Node* child : node.getChildren()) {
        if (child == &except || !child->isVisible()) continue;
        const bool control =
            dynamic_cast<const e2d::Label*>(child) || dynamic_cast<const e2d::ui::Button*>(child);
        if (control) {
            const e2d::Rect box = HintPlacement::worldBox(*child);
            if (box.size.width > 0 && box.size.height > 0 && !target.containsPoint(midOf(box)) &&
                seen(*child, midOf(box)))
                found.push_back(box);
            // What a button carries lies inside it.
            if (dynamic_cast<const e2d::ui::Button*>(child)) continue;
        }
        collect(*child, except, target, found);
    }
}

} // namespace

e2d::Rect HintPlacement::worldBox(const e2d::Node& node) {
    const e2d::Size size = node.getContentSize();
    const e2d::Vec2 corners[] = {node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({size.width, 0}),
                                 node.convertToWorldSpace({0, size.height}),
                                 node.convertToWorldSpace({size.width, size.height})};
    e2d::Vec2 low = corners[0], high = corners[0];
    for (const e2d::Vec2& c : corners) {
        low = e2d::Vec2(std::min(low.x, c.x), std::min(low.y, c.y));
        high = e2d::Vec2(std::max(high.x, c.x), std::max(high.y, c.y));
    }
    return e2d::Rect(low, e2d::Size(high.x - low.x, high.y - low.y));
}

std::vector<e2d::Rect> HintPlacement::obstaclesUnder(const e2d::Node& host, const e2d::Node& except,
                                                     const e2d::Rect& target) {
    std::vector<e2d::Rect> found;
    collect(host, except, target, found);
    return found;
}

bool HintPlacement::clear(const e2d::Rect& box, const e2d::Rect& target,
                          const std::vector<e2d::Rect>& obstacles, const e2d::Rect& screen, float room) {
    if (box.getMinX() < screen.getMinX() || box.getMaxX() > screen.getMaxX() ||
        box.getMinY() < screen.getMinY() || box.getMaxY() > screen.getMaxY())
        return false;
    const e2d::Rect roomy(box.origin - e2d::Vec2(room, room),
                          e2d::Size(box.size.width + 2 * room, box.size.height + 2 * room));
    if (roomy.intersectsRect(target)) return false;
    return std::none_of(obstacles.begin(), obstacles.end(),
                        [&](const e2d::Rect& other) { return roomy.intersectsRect(other); });
}

// The picture points right; it is mirrored for a left-pointing arrow, so it
// is never drawn upside down.
void HintPlacement::pointArrow(e2d::Sprite& arrow, const e2d::Vec2& at, float towards) {
    const float degrees = towards * 180 / PI;
    const bool left = std::cos(towards) < 0;
    arrow.setFlippedX(left);
    arrow.setFlippedY(false);
    // Rotation turns clockwise; a mirrored arrow starts pointing left.
    arrow.setRotation(left ? 180 - degrees : -degrees);
    const e2d::Node* parent = arrow.getParent();
    arrow.setPosition(parent ? parent->convertToNodeSpace(at) : at);
}

bool HintPlacement::place(e2d::Sprite& arrow, e2d::Label& words, const e2d::Rect& target,
                          const std::vector<e2d::Rect>& obstacles, const e2d::Rect& screen) {
    for (float wordsRoom : WORDS_ROOMS) {
        if (placeWithRoom(arrow, words, target, obstacles, screen, wordsRoom)) return true;
    }
    return false;
}

bool HintPlacement::placeWithRoom(e2d::Sprite& arrow, e2d::Label& words, const e2d::Rect& target,
                                  const std::vector<e2d::Rect>& obstacles, const e2d::Rect& screen,
                                  float wordsRoom) {
    if (clear(worldBox(arrow), target, obstacles, screen, GAP) &&
        clear(worldBox(words), target, obstacles, screen, wordsRoom))
        return true;

    const bool flipX = arrow.isFlippedX(), flipY = arrow.isFlippedY();
    const float rotation = arrow.getRotation();
    const e2d::Vec2 arrowAt = arrow.getPosition(), wordsAt = words.getPosition();

    const e2d::Vec2 centre = midOf(target);
    const e2d::Vec2 around(target.size.width / 2, target.size.height / 2);
    const e2d::Vec2 tableSide = midOf(worldBox(arrow)) - centre;
    const float start = std::atan2(tableSide.y, tableSide.x);
    const e2d::Size wordsSize = words.getContentSize();
    const e2d::Vec2 wordsHalf(wordsSize.width / 2, wordsSize.height / 2);
    const e2d::Node* wordsParent = words.getParent();
    for (float distance : DISTANCES) {
        // 0, +1, -1, +2, -2, ... sixteenths of a turn from the table's side.
        for (int k = 0; k < DIRECTIONS; ++k) {
            const int step = (k + 1) / 2 * (k % 2 ? 1 : -1);
            const float angle = start + step * 2 * PI / DIRECTIONS;
            const e2d::Vec2 unit(std::cos(angle), std::sin(angle));
            const e2d::Vec2 half = turnedHalf(arrow.getContentSize(), angle);
            const e2d::Vec2 at = centre + unit * clearingDistance(unit, around, half, distance);
            pointArrow(arrow, at, angle + PI);
            const e2d::Rect arrowBox = worldBox(arrow);
            // The arrow keeps a few points off everything, the words their room.
            if (!clear(arrowBox, target, obstacles, screen, GAP)) continue;
            // The words beyond the arrow's tail, else over, under or beside
            // it, a little further out each time round.
            const e2d::Vec2 arrowHalf(arrowBox.size.width / 2, arrowBox.size.height / 2);
            const e2d::Vec2 beyond = at + unit * clearingDistance(unit, arrowHalf, wordsHalf, GAP);
            const float overY = arrowHalf.y + wordsHalf.y + GAP;
            const float besideX = arrowHalf.x + wordsHalf.x + GAP;
            for (float further = 0; further <= MAX_WORDS_SHIFT; further += WORDS_SHIFT_STEP) {
                const e2d::Vec2 spots[] = {beyond + unit * further,
                                           at + e2d::Vec2(0, overY + further),
                                           at - e2d::Vec2(0, overY + further),
                                           at - e2d::Vec2(besideX + further, 0),
                                           at + e2d::Vec2(besideX + further, 0),
                                           at + e2d::Vec2(-wordsHalf.x, overY + further),
                                           at + e2d::Vec2(wordsHalf.x, overY + further),
                                           at + e2d::Vec2(-wordsHalf.x, -overY - further),
                                           at + e2d::Vec2(wordsHalf.x, -overY - further)};
                for (e2d::Vec2 spot : spots) {
                    // Kept inside the screen's width: long words near an edge slide in.
                    spot.x =
                        std::clamp(spot.x, screen.getMinX() + wordsHalf.x, screen.getMaxX() - wordsHalf.x);
                    words.setPosition(wordsParent ? wordsParent->convertToNodeSpace(spot) : spot);
                    const e2d::Rect box = worldBox(words);
                    if (clear(box, target, obstacles, screen, wordsRoom) && !box.intersectsRect(arrowBox))
                        return true;
                }
            }
        }
    }
    arrow.setFlippedX(flipX);
    arrow.setFlippedY(flipY);
    arrow.setRotation(rotation);
    arrow.setPosition(arrowAt);
    words.setPosition(wordsAt);
    return false;
}

} // namespace kt_game_skyrift
