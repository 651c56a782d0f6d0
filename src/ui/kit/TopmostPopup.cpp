// TopmostPopup: a walk of the node tree in drawing order.
#include "ui/kit/TopmostPopup.h"

#include "engine/scene/Node.h"
#include "ui/BasePopup.h"

namespace kt_game_skyrift {

namespace {

// Children come in drawing order, so the last popup met is the one drawn last.
void visit(const e2d::Node& node, BasePopup*& top) {
    for (e2d::Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* popup = dynamic_cast<BasePopup*>(child)) top = popup;
        visit(*child, top);
    }
}

} // namespace

BasePopup* topmostPopup(const e2d::Node& root) {
    BasePopup* top = nullptr;
    visit(root, top);
    return top;
}

} // namespace kt_game_skyrift
