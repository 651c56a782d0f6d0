// Finding the popups and their texts in a running game layer.
#pragma once

#include <string>
#include <vector>

#include "data/AppConst.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/GameLayer.h"
#include "game/PausePopup.h"
#include "game/ResultPopup.h"
#include "game/Star.h"

namespace scenario {

// Looks through a game layer's popups by type and reads what they show. The popup searches see
// only direct children of `popupLayer`, while the text search walks a whole subtree. Nothing here
// changes the scene, and the returned popup pointers are borrowed from it.
template <typename T> T* findPopup(const kt_game_skyrift::GameLayer& layer) {
    for (e2d::Node* child : layer.popupLayer->getChildren()) {
        if (auto* popup = dynamic_cast<T*>(child)) {
            return popup;
        }
    }
    return nullptr;
}

template <typename T> int countPopups(const kt_game_skyrift::GameLayer& layer) {
    int count = 0;
    for (e2d::Node* child : layer.popupLayer->getChildren()) {
        count += dynamic_cast<T*>(child) ? 1 : 0;
    }
    return count;
}

// Stars of a result popup showing the earned picture.
inline int earnedStars(const kt_game_skyrift::ResultPopup& popup) {
    // Frames are compared by pointer, so a star counts only while it holds the very frame object
    // the cache gives for this name.
    e2d::SpriteFrame* yellow = e2d::SpriteFrameCache::getInstance().getSpriteFrameByName(
        kt_game_skyrift::AppConst::POPUP_RESULT_STAR_YELLOW);
    int count = 0;
    for (e2d::Node* child : popup.getChildren()) {
        auto* star = dynamic_cast<kt_game_skyrift::Star*>(child);
        // `&&` binds tighter than `?:`, so a child that is no star adds 0 without being
        // dereferenced.
        count += star && star->getSpriteFrame() == yellow ? 1 : 0;
    }
    return count;
}

// Depth first, a node before its children: the texts come out in tree order, the starting node's
// own first. Visibility is not checked, so hidden labels are included.
inline void collectTexts(const e2d::Node& node, std::vector<std::string>& out) {
    if (const auto* label = dynamic_cast<const e2d::Label*>(&node)) {
        out.push_back(label->getString());
    }
    for (const e2d::Node* child : node.getChildren()) {
        collectTexts(*child, out);
    }
}

inline std::vector<std::string> textsOf(const e2d::Node& node) {
    std::vector<std::string> out;
    collectTexts(node, out);
    return out;
}

} // namespace scenario
