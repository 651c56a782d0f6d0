// LayoutParameter: margins, linear gravity and relative alignment.
#include "engine/ui/LayoutParameter.h"

namespace e2d::ui {

namespace {

// LOW is the left or bottom edge and HIGH the right or top one, so a single formula serves both
// axes. KEEP leaves the coordinate as it is.
enum class Edge { LOW, CENTER, HIGH, KEEP };

struct AxisRule {
    Edge x;
    Edge y;
};

// Splits an alignment into one rule for each axis. With y growing upwards, the top names map to
// HIGH and the bottom names to LOW.
AxisRule rulesFor(RelativeLayoutParameter::RelativeAlign align) {
    using A = RelativeLayoutParameter::RelativeAlign;
    switch (align) {
    case A::PARENT_TOP_LEFT:
        return {Edge::LOW, Edge::HIGH};
    case A::PARENT_TOP_CENTER_HORIZONTAL:
        return {Edge::CENTER, Edge::HIGH};
    case A::PARENT_TOP_RIGHT:
        return {Edge::HIGH, Edge::HIGH};
    case A::PARENT_LEFT_CENTER_VERTICAL:
        return {Edge::LOW, Edge::CENTER};
    case A::CENTER_IN_PARENT:
        return {Edge::CENTER, Edge::CENTER};
    case A::PARENT_RIGHT_CENTER_VERTICAL:
        return {Edge::HIGH, Edge::CENTER};
    case A::PARENT_LEFT_BOTTOM:
        return {Edge::LOW, Edge::LOW};
    case A::PARENT_BOTTOM_CENTER_HORIZONTAL:
        return {Edge::CENTER, Edge::LOW};
    case A::PARENT_RIGHT_BOTTOM:
        return {Edge::HIGH, Edge::LOW};
    case A::NONE:
        break;
    }
    return {Edge::KEEP, Edge::KEEP};
}

// One axis: the anchor sits `anchor * size` above the child's low edge.
float place(Edge edge, float parent, float size, float anchor, float lowMargin, float highMargin,
            float current) {
    switch (edge) {
    case Edge::LOW:
        // For a size of 50, anchor 0.5 and margin 10 this gives 35, so the child spans 10 to 60.
        return anchor * size + lowMargin;
    case Edge::CENTER:
        // In a parent of 200, a child of 50 with anchor 0 lands at 75 and spans 75 to 125.
        return parent / 2 - (0.5f - anchor) * size;
    case Edge::HIGH:
        // In a parent of 200, a size of 50 with anchor 0.5 and margin 10 gives 165, so the child
        // spans 140 to 190.
        return parent - (1 - anchor) * size - highMargin;
    case Edge::KEEP:
        break;
    }
    return current;
}

} // namespace

LayoutParameter* LayoutParameter::create() {
    auto* parameter = new LayoutParameter();
    parameter->autorelease();
    return parameter;
}

// The copy is autoreleased, so a caller that wants to keep it must retain it. The type is not
// copied because the constructor sets it.
LayoutParameter* LayoutParameter::clone() const {
    LayoutParameter* copy = create();
    copy->margin_ = margin_;
    return copy;
}

LinearLayoutParameter* LinearLayoutParameter::create() {
    auto* parameter = new LinearLayoutParameter();
    parameter->autorelease();
    return parameter;
}

// Overridden so that the copy keeps its derived class, which Layout looks for with a dynamic_cast
// before using the gravity.
LayoutParameter* LinearLayoutParameter::clone() const {
    LinearLayoutParameter* copy = create();
    copy->margin_ = margin_;
    copy->gravity_ = gravity_;
    return copy;
}

RelativeLayoutParameter* RelativeLayoutParameter::create() {
    auto* parameter = new RelativeLayoutParameter();
    parameter->autorelease();
    return parameter;
}

LayoutParameter* RelativeLayoutParameter::clone() const {
    RelativeLayoutParameter* copy = create();
    copy->margin_ = margin_;
    copy->align_ = align_;
    return copy;
}

Vec2 RelativeLayoutParameter::alignedPosition(RelativeAlign align, const Margin& margin,
                                              const Size& parentSize, const Size& childSize,
                                              const Vec2& anchor, const Vec2& current) {
    // The axes are solved separately. Vertically the bottom margin is the low one and the top
    // margin the high one, hence their order below.
    AxisRule rule = rulesFor(align);
    return {
        place(rule.x, parentSize.width, childSize.width, anchor.x, margin.left, margin.right, current.x),
        place(rule.y, parentSize.height, childSize.height, anchor.y, margin.bottom, margin.top, current.y)};
}

} // namespace e2d::ui
