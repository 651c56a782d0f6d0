// WidgetDemo: every widget kind laid out on one screen with the game's own
// pictures and fonts, written to widget_demo.png in the build folder so
// their look can be checked by eye. Shown: buttons (normal, held down,
// dimmed, nine-sliced with a title), check boxes, image views (plain and
// nine-sliced), text, loading bars (cut, nine-sliced from either end),
// a relative layout with children on every edge, a page view caught
// mid-drag (two pages, clipped) and a scrolled list view.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "support/HeadlessApp.h"

namespace e2d::test {
namespace {

using namespace e2d::ui;
using Align = RelativeLayoutParameter::RelativeAlign;

// Builds a single scene from the generated pictures and fonts, brings some widgets into a touched
// state and saves the result as a picture. Each add function fills its own band of the screen and
// writes captions through caption(), while place() puts widgets into the scene. Two widgets are
// kept in fields because the test touches them after the scene is built. One frame runs before the
// touches so that the layouts are in place, and the saved picture depends on the touches coming
// before it.
constexpr TextureResType SHEET = TextureResType::PLIST;

class WidgetDemo : public ::testing::Test {
protected:
    void SetUp() override {
        // The suite builds the content first, so missing sheets are a fault, not a reason to skip.
        ASSERT_TRUE(std::filesystem::exists(HeadlessApp::defaultAssetsDir() + "/gfx/ui/mainui_1.plist"))
            << "generated assets missing; build the skyrift_assets target first";
        // Lets files be named without their folder: the sheet mainui_1.plist is found in gfx/ui.
        FileUtils::getInstance().setSearchPaths({"", "fonts", "gfx", "gfx/ui", "gfx/loading", "gfx/bg"});
        // Must succeed before any widget is created, since those made with SHEET look their
        // pictures up among these frames. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("mainui_1.plist"));
        scene_ = app_.runScene(Scene::create());
        scene_->addChild(LayerColor::create(Color4B(40, 44, 52, 255)));
    }

    // With this anchor x is the text's left edge and y its middle line, so captions line up
    // whatever their length.
    void caption(const std::string& text, float x, float y) {
        Text* label = Text::create(text, "tahoma", 14);
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(x, y);
        label->setTextColor(Color4B(200, 200, 200, 255));
        scene_->addChild(label);
    }

    // Returns the widget with its own type, so a call can be chained or kept and the type's own
    // setters stay available.
    template <typename T> T* place(T* widget, float x, float y) {
        widget->setPosition(x, y);
        scene_->addChild(widget);
        return widget;
    }

    void addButtons() {
        caption("Button: normal / held / dimmed (own picture, greyed)", 10, 785);
        place(Button::create("btn_start_normal.png", "btn_start_clicked.png", "", SHEET), 70, 740)->setScale(0.5f);
        // Kept so that the test can press it at this same point and check its highlight.
        heldButton_ = place(Button::create("btn_start_normal.png", "btn_start_clicked.png", "", SHEET), 190, 740);
        heldButton_->setScale(0.5f);
        Button* dimmed = place(Button::create("ico_buy_normal.png", "ico_buy_click.png", "ico_buy_disable.png", SHEET),
                               310, 740);
        dimmed->setBright(false);
        // There is no disabled picture here, unlike the button before, so the dimmed look has to
        // be made from the normal one.
        place(Button::create("ico_buy_normal.png", "", "", SHEET), 425, 740)->setBright(false);

        caption("Button: nine-slice + title", 10, 695);
        Button* titled = place(Button::create("popup_bg.png", "", "", SHEET), 240, 660);
        titled->setScale9Enabled(true);
        // The 334 x 236 centre is what gets resized. In a button of 220 x 50 it shrinks, while the
        // borders around it, 11 wide at the left and top, keep their size.
        titled->setCapInsets(Rect(11, 11, 334, 236));
        titled->setContentSize(Size(220, 50));
        titled->setTitleFontName("batmfa__.ttf");
        titled->setTitleFontSize(22);
        titled->setTitleColor(Color3B(255, 127, 0));
        titled->setTitleText("TITLE");
    }

    void addBoxesImagesText() {
        caption("CheckBox: off / on", 10, 615);
        place(CheckBox::create("setting/uncheck.png", "setting/checked.png", SHEET), 50, 585);
        place(CheckBox::create("setting/uncheck.png", "setting/checked.png", SHEET), 110, 585)->setSelected(true);

        caption("ImageView: plain / nine-slice", 170, 615);
        place(ImageView::create("gold.png", SHEET), 200, 585);
        ImageView* panel = place(ImageView::create("popup_bg.png", SHEET), 330, 585);
        panel->setScale9Enabled(true);
        panel->setCapInsets(Rect(11, 11, 334, 236));
        panel->setContentSize(Size(180, 44));

        Text* text = place(Text::create("Text widget", "batmfa__.ttf", 26), 240, 535);
        text->setTextColor(Color4B(255, 127, 0, 255));
        text->enableOutline(Color4B(166, 166, 166, 255), 1);
    }

    void addBars() {
        caption("LoadingBar: 60% cut / HUD 40% left, 70% right", 10, 505);
        // Without SHEET the name is a file found through the search paths, not a frame of the
        // sheet. The back and the bar share a centre, so the back shows through where the last 40%
        // of the front is cut off.
        place(ImageView::create("loading_bar_back.png"), 240, 480);
        place(LoadingBar::create("loading_bar_front.png", 60), 240, 480);
        LoadingBar* boss = place(LoadingBar::create("boss_hp_bar.png", SHEET, 40), 130, 450);
        // Slicing resizes the bar to its percentage with both ends kept, where the bar above is
        // cut.
        boss->setScale9Enabled(true);
        boss->setCapInsets(Rect(1, 1, 106, 10));
        // The scale enlarges the finished bar, so the borders kept by slicing grow too: 1 point
        // becomes 1.5.
        boss->setScale(1.5f);
        LoadingBar* craft = place(LoadingBar::create("craft_hp_bar.png", SHEET, 70), 350, 450);
        // Fills from the right end, so the empty 30% is on the left.
        craft->setDirection(LoadingBar::Direction::RIGHT);
        craft->setScale9Enabled(true);
        craft->setCapInsets(Rect(1, 1, 108, 10));
        craft->setScale(1.5f);
    }

    void addLayout() {
        caption("Layout: relative, margins 6", 10, 420);
        // The position is the lower left corner, so the panel covers x 10..230 and y 250..410 and
        // ends just below its caption at 420.
        Layout* layout = place(Layout::create(), 10, 250);
        layout->setLayoutType(Layout::Type::RELATIVE);
        layout->setContentSize(Size(220, 160));
        layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        layout->setBackGroundColor(Color3B(70, 90, 140));
        // Three rows of three, from top left to bottom right, so every edge, every corner and the
        // centre get a coin.
        const Align aligns[] = {Align::PARENT_TOP_LEFT,    Align::PARENT_TOP_CENTER_HORIZONTAL,
                                Align::PARENT_TOP_RIGHT,   Align::PARENT_LEFT_CENTER_VERTICAL,
                                Align::CENTER_IN_PARENT,   Align::PARENT_RIGHT_CENTER_VERTICAL,
                                Align::PARENT_LEFT_BOTTOM, Align::PARENT_BOTTOM_CENTER_HORIZONTAL,
                                Align::PARENT_RIGHT_BOTTOM};
        for (Align align : aligns) {
            ImageView* coin = ImageView::create("gold.png", SHEET);
            auto* parameter = RelativeLayoutParameter::create();
            parameter->setAlign(align);
            // The coins at the edges stay 6 points away from them. The one in the centre is not
            // moved by its margins.
            parameter->setMargin(Margin(6, 6, 6, 6));
            coin->setLayoutParameter(parameter);
            layout->addChild(coin);
        }
    }

    // The pages get no size of their own. Each takes the view's 220 x 160, and its number is
    // centred in that once the layout has run.
    void addPageView() {
        caption("PageView: mid-drag, clipped", 250, 420);
        pages_ = place(PageView::create(), 250, 250);
        pages_->setContentSize(Size(220, 160));
        const Color3B colors[] = {Color3B(150, 60, 60), Color3B(60, 150, 60), Color3B(60, 60, 150)};
        for (int i = 0; i < 3; ++i) {
            Layout* page = Layout::create();
            page->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
            page->setBackGroundColor(colors[i]);
            page->setLayoutType(Layout::Type::RELATIVE);
            Text* number = Text::create("page " + std::to_string(i + 1), "batmfa__.ttf", 24);
            auto* parameter = RelativeLayoutParameter::create();
            parameter->setAlign(Align::CENTER_IN_PARENT);
            number->setLayoutParameter(parameter);
            page->addChild(number);
            pages_->addPage(page);
        }
    }

    void addListView() {
        caption("ListView: centred, margin 5, scrolled 40", 10, 225);
        ListView* list = place(ListView::create(), 80, 10);
        list->setContentSize(Size(320, 200));
        list->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
        list->setItemsMargin(5);
        list->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        list->setBackGroundColor(Color3B(25, 25, 30));
        for (int i = 0; i < 6; ++i) {
            Layout* row = Layout::create();
            // Six rows with five gaps are 6 * 54 + 5 * 5 = 349 tall in a list of 200, so offsets
            // up to 149 are possible.
            row->setContentSize(Size(319, 54));
            row->setBackGroundImage("message/message_line_bg.png", SHEET);
            row->setLayoutType(Layout::Type::RELATIVE);
            Text* text = Text::create("list item " + std::to_string(i + 1), "tahoma", 16);
            auto* parameter = RelativeLayoutParameter::create();
            parameter->setAlign(Align::PARENT_LEFT_CENTER_VERTICAL);
            // Indents the text by 15 points. The vertical centring needs no margin.
            parameter->setMargin(Margin(15, 0, 0, 0));
            text->setLayoutParameter(parameter);
            row->addChild(text);
            list->pushBackCustomItem(row);
        }
        // Has to follow the loop: the offset is clamped to the rows present, so in an empty list
        // 40 would become 0.
        list->setScrollOffset(40);
    }

    HeadlessApp app_;
    Scene* scene_ = nullptr;
    // Null until addButtons() runs.
    Button* heldButton_ = nullptr;
    // Null until addPageView() runs. The test reads the scroll offset through it.
    PageView* pages_ = nullptr;
};

TEST_F(WidgetDemo, EveryWidgetKindInOnePicture) {
    addButtons();
    addBoxesImagesText();
    addBars();
    addLayout();
    addPageView();
    addListView();
    app_.advance(1);

    // Catch the page view halfway between its first two pages (it only
    // starts sliding at the next update), and hold a finger on the second
    // button so it shows its pressed look.
    app_.touchBegan({420, 330});
    // From x 420 to 310 is 110 points, half of the 220 wide page, at a height in the middle of the
    // view.
    app_.touchMoved({310, 330});
    EXPECT_EQ(pages_->getScrollOffset(), 110);
    // Lifts the first finger before the next press. The test advances no frame from here to the
    // saved picture, because a frame would let the pages start to slide.
    app_.touchEnded({310, 330});
    // This touch stays down while the picture is saved and ends after the checks, as lifting it
    // earlier would lose the pressed look.
    app_.touchBegan({190, 740});
    EXPECT_TRUE(heldButton_->isHighlighted());

    const std::string path = std::string(SKYRIFT_BINARY_DIR) + "/widget_demo.png";
    // Stops the test when saving fails, because file_size() throws for a file that does not exist.
    ASSERT_TRUE(app_.saveFrame(path));
    // A rough lower limit that catches an almost empty file. It says nothing about how the widgets
    // look.
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    app_.touchEnded({190, 740});
}

} // namespace
} // namespace e2d::test
