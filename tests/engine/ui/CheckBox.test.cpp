// CheckBox: taps toggle the state and report it; quiet setSelected; the
// mark shows only when selected.
#include "engine/ui/CheckBox.h"

#include <vector>

#include "UiFixture.h"

namespace e2d::test {
namespace {

using ui::CheckBox;
using ui::TextureResType;

// Places one check box in the scene and collects its events. The mark is smaller than the box and
// of another colour, so both can be sampled in the same frame.
class CheckBoxTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        solidFrame("box", 40, 40, Color4B(255, 255, 255, 255));
        solidFrame("cross", 20, 20, Color4B(0, 160, 0, 255));
        box_ = CheckBox::create("box", "cross", TextureResType::PLIST);
        box_->setPosition(100, 100); // x 80..120, y 80..120
        box_->addEventListener([this](Ref*, CheckBox::EventType type) { events_.push_back(type); });
        scene_->addChild(box_);
    }

    CheckBox* box_ = nullptr;
    std::vector<CheckBox::EventType> events_;
};

// The steps run on one box without a reset, so each starts from the state the previous one left. A
// press and release at different points inside still toggles, while a release outside or a miss
// changes nothing.
TEST_F(CheckBoxTest, TapsToggleAndReportTheNewState) {
    using E = CheckBox::EventType;
    struct Step {
        Vec2 from, to;
        bool selectedAfter;
        // Holds the whole history and not just the newest event, so a doubled or stray report
        // fails the step that caused it.
        std::vector<E> eventsSoFar;
    };
    const std::vector<Step> steps = {
        {{100, 100}, {100, 100}, true, {E::SELECTED}},
        {{90, 90}, {110, 110}, false, {E::SELECTED, E::UNSELECTED}},
        {{100, 100}, {300, 300}, false, {E::SELECTED, E::UNSELECTED}}, // released outside
        {{300, 300}, {300, 300}, false, {E::SELECTED, E::UNSELECTED}}, // missed
        {{100, 100}, {100, 100}, true, {E::SELECTED, E::UNSELECTED, E::SELECTED}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        app_.touchBegan(steps[i].from);
        app_.touchEnded(steps[i].to);
        EXPECT_EQ(box_->isSelected(), steps[i].selectedAfter);
        EXPECT_EQ(events_, steps[i].eventsSoFar);
    }
}

// Setting the state from code changes the mark but sends no event, so a listener can call
// setSelected() without triggering itself.
TEST_F(CheckBoxTest, SetSelectedIsQuietAndMovesTheMark) {
    EXPECT_EQ(box_->getVisibleCross(), nullptr);
    box_->setSelected(true);
    EXPECT_TRUE(box_->isSelected());
    EXPECT_NE(box_->getVisibleCross(), nullptr);
    EXPECT_TRUE(events_.empty());
    Image frame = drawFrame();
    EXPECT_EQ(pixelAt(frame, 100, 100), Color4B(0, 160, 0, 255));
    // The point (85, 85) is inside the box, which starts at 80, but outside the 20 x 20 mark,
    // which when centred starts at 90.
    EXPECT_EQ(pixelAt(frame, 85, 85), Color4B(255, 255, 255, 255));
}

TEST_F(CheckBoxTest, DisabledBoxDoesNotToggle) {
    box_->setEnabled(false);
    app_.tap({100, 100});
    EXPECT_FALSE(box_->isSelected());
    EXPECT_TRUE(events_.empty());
}

} // namespace
} // namespace e2d::test
