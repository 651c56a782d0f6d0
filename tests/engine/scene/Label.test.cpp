/*
 * Checks how Label finds a font, breaks and measures text, and paints the result. The fixture puts
 * a real font into the test's resource folder, so labels go through the normal file lookup. Layout
 * tests read sizes and line counts; drawing tests render a label and search the frame for lit
 * columns or for a colour. Glyph shapes and widths depend on the font and its rasteriser, so many
 * expectations are ranges instead of exact values.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/render/RenderTestKit.h"
#include "engine/render/Texture2D.h"

namespace e2d::testing {
namespace {

constexpr const char* LONG_TEXT = "The quick brown fox jumps over the lazy dog again and again";

class LabelTest : public RenderTest {
protected:
    // Copies a real font into the resource root under the content's name.
    void SetUp() override {
        RenderTest::SetUp();
        std::string installed = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        // A failed assertion in SetUp makes gtest skip the test body, so a machine without the
        // font reports this message instead of a string of layout failures.
        ASSERT_TRUE(FileUtils::getInstance().isFileExist(installed)) << "fonts-dejavu-core is a dependency";
        std::string bytes;
        ASSERT_TRUE(FileUtils::readFileAt(installed, bytes));
        folder_.write("fonts/livewired.ttf", bytes);
        // The second path lets the tests ask for "livewired.ttf" without its folder.
        FileUtils::getInstance().setSearchPaths({"", "fonts"});
    }

    // Columns of the frame where any pixel is brighter than `level` within rows [y0, y1).
    static std::pair<int, int> litColumns(const Image& frame, int y0, int y1, int level = 100) {
        // Starts as an empty range. If nothing is lit it stays {width, -1}, so callers test the
        // second value for -1 to tell a dark frame.
        int first = frame.getWidth(), last = -1;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < frame.getWidth(); ++x) {
                Color4B c = frame.getPixel(x, y);
                // The brightest channel decides, so pure blue or green text counts as much as
                // white.
                if (std::max({c.r, c.g, c.b}) > level) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }
};

TEST_F(LabelTest, MeasuresOneLineWithTheRequestedFont) {
    Label* label = Label::createWithTTF("Score 120", "livewired.ttf", 25);
    EXPECT_NE(label->getResolvedFontPath().find("fonts/livewired.ttf"), std::string::npos);
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_GT(label->getContentSize().width, 50);
    EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight());
    EXPECT_GE(label->getLineHeight(), 25);
    Label* bigger = Label::createWithTTF("Score 120", "livewired.ttf", 50);
    // Twice the font size should give about twice the width; asking for 1.5 leaves room for glyph
    // widths being rounded.
    EXPECT_GT(bigger->getContentSize().width, label->getContentSize().width * 1.5f);
    // Empty text has no size at all, not the height of one empty line.
    EXPECT_EQ(Label::createWithTTF("", "livewired.ttf", 25)->getContentSize(), Size::ZERO);
}

TEST_F(LabelTest, FontsFallBackInsteadOfFailing) {
    LogCounter log;
    Label* missing = Label::createWithTTF("Hi", "no_such_font.ttf", 20);
    EXPECT_FALSE(missing->getResolvedFontPath().empty());
    EXPECT_GT(missing->getContentSize().width, 0);
    // One complaint is expected for the missing file, although the label still gets a usable font.
    EXPECT_EQ(log.count("\"no_such_font.ttf\" not found"), 1u);
    // A system name finds "<name>.ttf" among the fonts when there is one...
    Label* system = Label::createWithSystemFont("Hi", "livewired", 20);
    EXPECT_NE(system->getResolvedFontPath().find("livewired.ttf"), std::string::npos);
    // ...and otherwise the default font, quietly.
    Label* tahoma = Label::createWithSystemFont("Hi", "tahoma", 20);
    EXPECT_FALSE(tahoma->getResolvedFontPath().empty());
    EXPECT_EQ(log.count("tahoma"), 0u);
}

TEST_F(LabelTest, LinesBreakAtNewlinesAndWrapAtTheMaximumWidth) {
    struct Case {
        const char* name;
        std::string text;
        // Zero means no limit, so only explicit newlines break the text.
        float maxWidth;
        // A range, because the number of wrapped lines depends on the font's glyph widths; rows
        // without wrapping use equal bounds.
        int minLines, maxLines;
    } cases[] = {
        {"one line", LONG_TEXT, 0, 1, 1},
        {"explicit breaks", "Connect failed!\nCheck your internet connection", 0, 2, 2},
        {"empty line kept", "a\n\nb", 0, 3, 3},
        {"wrapped", LONG_TEXT, 150, 4, 8},
        {"wrapped and broken", "First line\nthen a much longer second line that wraps", 150, 3, 6},
        {"word wider than the line", "Supercalifragilisticexpialidocious", 60, 3, 12},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont(c.text, "livewired", 20);
        label->setMaxLineWidth(c.maxWidth);
        EXPECT_GE(label->getStringNumLines(), c.minLines) << c.name;
        EXPECT_LE(label->getStringNumLines(), c.maxLines) << c.name;
        EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight() * label->getStringNumLines())
            << c.name;
        if (c.maxWidth > 0) {
            // Holds for the overlong word as well: it must be split inside the word, since no
            // space offers a break within 60 units.
            EXPECT_LE(label->getContentSize().width, c.maxWidth) << c.name;
        }
    }
    // Wrapping loses no words.
    Label* wrapped = Label::createWithSystemFont(LONG_TEXT, "livewired", 20);
    wrapped->setMaxLineWidth(150);
    std::string joined;
    // Rejoining the lines with single spaces must restore the text exactly, so a break may swallow
    // the space it replaces and nothing more.
    for (const std::string& line : wrapped->getLines())
        joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, LONG_TEXT);
}

TEST_F(LabelTest, FixedDimensionsSetTheSizeAndAlignTheText) {
    Label* label = Label::createWithSystemFont("Hi", "livewired", 20, Size(300, 100), TextHAlignment::CENTER,
                                               TextVAlignment::CENTER);
    EXPECT_EQ(label->getContentSize(), Size(300, 100));

    Image frames[3];
    TextHAlignment aligns[3] = {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT};
    for (int i = 0; i < 3; ++i) {
        // The height of 0 leaves that side to the text, while the width of 300 is fixed and gives
        // the alignment room to work in.
        Label* boxed = Label::createWithSystemFont("Hi", "livewired", 30, Size(300, 0), aligns[i]);
        // With this anchor the box runs from x 90 to 390. Left-aligned text must start near 90,
        // centred text has its middle at 240, and right-aligned text ends close to 390 without
        // passing it.
        boxed->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        boxed->setPosition(90, 400);
        frames[i] = drawFrame(boxed);
    }
    auto left = litColumns(frames[0], 0, 800), centre = litColumns(frames[1], 0, 800);
    auto right = litColumns(frames[2], 0, 800);
    // Stops here if the frame is dark, since the empty range would make the position checks below
    // misleading.
    ASSERT_GE(left.second, 0) << "nothing drawn";
    EXPECT_LT(left.first, 100);
    EXPECT_NEAR((centre.first + centre.second) / 2.0, 240, 3);
    EXPECT_GT(right.second, 380);
    EXPECT_LE(right.second, 390);
}

TEST_F(LabelTest, DrawsTheTextColourTintedByTheNode) {
    Label* label = Label::createWithSystemFont("HHHH", "livewired", 40);
    label->setPosition(240, 400);
    label->setTextColor(Color4B(255, 127, 0, 255));
    Image frame = drawFrame(label);
    // Some pixel inside the box is the text colour; nothing outside is lit.
    const Size size = label->getContentSize();
    // Glyph edges are blended with the background, so one pixel close to the full colour is
    // enough, and the search ends at the first. The loops cover the label's box, which is centred
    // on (240, 400).
    bool found = false;
    for (int y = 400 - static_cast<int>(size.height / 2); y < 400 + size.height / 2 && !found; ++y) {
        for (int x = 240 - static_cast<int>(size.width / 2); x < 240 + size.width / 2 && !found; ++x) {
            found = closeTo(at(frame, static_cast<float>(x), static_cast<float>(y)),
                            Color4B(255, 127, 0, 255), 1);
        }
    }
    EXPECT_TRUE(found);
    // The low level of 20 also catches faint edge pixels that the default of 100 would miss; one
    // column of slack on each side allows for rounding.
    auto lit = litColumns(frame, 0, 800, 20);
    EXPECT_GE(lit.first, 240 - size.width / 2 - 1);
    EXPECT_LE(lit.second, 240 + size.width / 2 + 1);

    label->setOpacity(0);
    Image hidden = drawFrame(label);
    // A last column of -1 means that no pixel in the frame was lit.
    EXPECT_EQ(litColumns(hidden, 0, 800, 5).second, -1);
}

TEST_F(LabelTest, OutlineGrowsTheBoxShadowAndGlowDoNot) {
    Label* label = Label::createWithTTF("Title", "livewired.ttf", 30);
    const Size plain = label->getContentSize();
    label->enableShadow(Color4B(0, 0, 255, 255), Size(1, -1), 1);
    label->enableGlow(Color4B(255, 255, 0, 255));
    // The box stays as it was, so a shadow or glow added to a label does not shift a layout built
    // on its size.
    EXPECT_EQ(label->getContentSize(), plain);
    label->enableOutline(Color4B(166, 166, 166, 255), 2);
    // An outline of 2 adds 2 on each of the four sides, hence 4 to both width and height.
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 4, plain.height + 4));
    label->disableEffect();
    EXPECT_EQ(label->getContentSize(), plain);
}

TEST_F(LabelTest, OutlineAndShadowShowTheirColours) {
    // Counts pixels close to a colour; each match adds one because the bool converts to 1. The
    // tolerance of 8 admits slightly blended pixels.
    auto countColour = [](const Image& frame, const Color4B& colour) {
        int n = 0;
        for (int y = 0; y < frame.getHeight(); ++y) {
            for (int x = 0; x < frame.getWidth(); ++x)
                n += closeTo(frame.getPixel(x, y), colour, 8);
        }
        return n;
    };
    Label* label = Label::createWithTTF("Ok", "livewired.ttf", 40);
    label->setPosition(240, 400);
    // No blue before the effect is enabled, so the blue found afterwards must come from the
    // shadow.
    EXPECT_EQ(countColour(drawFrame(label), Color4B(0, 0, 255, 255)), 0);
    label->enableShadow(Color4B(0, 0, 255, 255), Size(4, -4), 0);
    EXPECT_GT(countColour(drawFrame(label), Color4B(0, 0, 255, 255)), 20);
    label->disableEffect();
    label->enableOutline(Color4B(0, 255, 0, 255), 2);
    EXPECT_GT(countColour(drawFrame(label), Color4B(0, 255, 0, 255)), 20);
}

TEST_F(LabelTest, OneTextureFollowsTheText) {
    Label* label = Label::createWithTTF("12", "livewired.ttf", 25);
    Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    // Taken as a copy, because the same texture object receives new pixels further down and its
    // old width would be lost.
    const Image before = texture->getImage();
    label->setString("12");
    label->setTextColor(Color4B::WHITE); // same look, but a style change
    label->setString("1234");
    // Whoever already holds the texture sees the new text without asking the label again.
    EXPECT_EQ(label->getTexture(), texture); // same texture object, new pixels
    EXPECT_GT(texture->getPixelsWide(), before.getWidth());
    label->setString("");
    // Empty text has no texture, so code that uses getTexture() has to allow for null.
    EXPECT_EQ(label->getTexture(), nullptr);
}

} // namespace
} // namespace e2d::testing
