// ListView: stacking from the top with margins and gravity, and scrolling
// that stops at both ends.
#include "engine/ui/ListView.h"

#include "UiFixture.h"
#include "engine/ui/ImageView.h"

namespace e2d::test {
namespace {

using ui::ImageView;
using ui::ListView;
using ui::TextureResType;

// Checks where a list puts its rows and how far it scrolls, using a 200 x 120 list with rows of
// 100 x 50. Tests add rows through addRows(), then change gravity, offset or contents, or drag a
// finger, and read positions and offsets back without advancing a frame themselves. The clipping
// test draws instead.
class ListViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        solidFrame("row", 100, 50, Color4B(255, 0, 0, 255));
        list_ = ListView::create();
        list_->setContentSize(Size(200, 120));
        list_->setPosition(100, 100); // x 100..300, y 100..220
        // The gap lies between neighbours and not after the last row: two rows measure 50 + 5 + 50
        // = 105.
        list_->setItemsMargin(5);
        scene_->addChild(list_);
    }

    void addRows(int count) {
        for (int i = 0; i < count; ++i) {
            list_->pushBackCustomItem(ImageView::create("row", TextureResType::PLIST));
        }
    }

    ListView* list_ = nullptr;
};

// A 100 wide row in a 200 wide list has its centre at 50, 100 or 150. Changing the gravity moves
// rows that are already in the list.
TEST_F(ListViewTest, ItemsStackFromTheTopPlacedByGravity) {
    addRows(2);
    struct Case {
        ListView::Gravity gravity;
        float x;
    };
    const Case cases[] = {{ListView::Gravity::LEFT, 50},
                          {ListView::Gravity::CENTER_HORIZONTAL, 100},
                          {ListView::Gravity::RIGHT, 150}};
    for (const Case& c : cases) {
        list_->setGravity(c.gravity);
        EXPECT_EQ(list_->getItem(0)->getPosition(), Vec2(c.x, 120 - 25));
        EXPECT_EQ(list_->getItem(1)->getPosition(), Vec2(c.x, 120 - 50 - 5 - 25));
    }
    EXPECT_EQ(list_->getItemsHeight(), 105);
    EXPECT_EQ(list_->getMaxScrollOffset(), 0);
}

// A growing offset lifts the rows: the first one's centre is at 120 - 25 = 95 unscrolled and at
// 190 with the largest offset, 215 - 120 = 95.
TEST_F(ListViewTest, ScrollingIsClampedToTheItems) {
    addRows(4); // 4 * 50 + 3 * 5 = 215 tall in a 120 tall list
    EXPECT_EQ(list_->getMaxScrollOffset(), 95);
    struct Case {
        float offset;
        float expected;
    };
    const Case cases[] = {{40, 40}, {95, 95}, {500, 95}, {-20, 0}};
    for (const Case& c : cases) {
        list_->setScrollOffset(c.offset);
        EXPECT_EQ(list_->getScrollOffset(), c.expected);
        EXPECT_EQ(list_->getItem(0)->getPosition().y, 95 + c.expected);
    }
}

// Moving up 30 points scrolls by 30. The next 240 would reach 270 but stop at 95, and the long way
// down stops at 0.
TEST_F(ListViewTest, FingerDragScrollsAndStopsAtTheEnds) {
    addRows(4);
    app_.touchBegan({200, 130});
    app_.touchMoved({200, 160});
    EXPECT_EQ(list_->getScrollOffset(), 30);
    app_.touchMoved({200, 400});
    EXPECT_EQ(list_->getScrollOffset(), 95);
    app_.touchMoved({200, 20});
    EXPECT_EQ(list_->getScrollOffset(), 0);
    app_.touchEnded({200, 20});
}

TEST_F(ListViewTest, ShortListsDoNotScroll) {
    addRows(1);
    app_.drag({200, 130}, {200, 200}, 5);
    EXPECT_EQ(list_->getScrollOffset(), 0);
}

TEST_F(ListViewTest, ItemsOutsideTheListAreClipped) {
    // From the list's top at world y 220 the rows cover 170..220, 115..165 and 60..110, so the
    // third one crosses the lower edge at 100.
    addRows(4);
    Image frame = drawFrame();
    // Rows are 100 wide at the left: x 100..200.
    EXPECT_EQ(pixelAt(frame, 150, 215), Color4B(255, 0, 0, 255)); // first row
    EXPECT_EQ(pixelAt(frame, 150, 105), Color4B(255, 0, 0, 255)); // third row, inside the list
    EXPECT_EQ(pixelAt(frame, 150, 95), Color4B(0, 0, 0, 255));    // third row, below the list
}

// The scroll starts at 95. Three rows are 160 tall, which leaves 160 - 120 = 40, so the offset has
// to be pulled back to that.
TEST_F(ListViewTest, RemovingItemsReclampsTheScroll) {
    addRows(4);
    list_->jumpToBottom();
    list_->removeItem(3);
    EXPECT_EQ(list_->getMaxScrollOffset(), 40);
    EXPECT_EQ(list_->getScrollOffset(), 40);
    list_->removeAllItems();
    EXPECT_EQ(list_->getScrollOffset(), 0);
    EXPECT_EQ(list_->getChildrenCount(), 0u);
}

} // namespace
} // namespace e2d::test
