// GoldDisplay: a screen that shows the profile's gold and is told when a
// popup over it changed the amount (the galaxy map under the daily gift and
// the wheel of fortune).
#pragma once

namespace kt_game_skyrift {

class GoldDisplay {
public:
    virtual ~GoldDisplay() = default;
    virtual void refreshGold() = 0;

    // Tells `node`'s screen, when it is one.
    template <typename Node> static void notifyParentOf(Node* node) {
        if (auto* display = node ? dynamic_cast<GoldDisplay*>(node->getParent()) : nullptr) {
            display->refreshGold();
        }
    }
};

} // namespace kt_game_skyrift
