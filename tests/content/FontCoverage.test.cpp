// The shipped fonts open with the library the game renders text with and cover the
// characters the screens print: every label is mixed-case text with digits and
// punctuation ("Slow mode", "Level 2-7", "00:45", "Connect failed!").
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct FontCase {
    const char* file;
    const char* characters; // every one must have a glyph of its own
};

const std::string PRINTABLE = [] {
    std::string s;
    for (char c = 0x20; c < 0x7f; ++c) s += c;
    return s;
}();

const FontCase FONTS[] = {
    {"livewired.ttf", PRINTABLE.c_str()},
    {"batmfa__.ttf", PRINTABLE.c_str()},
    {"tahoma.ttf", PRINTABLE.c_str()},
    // galaxy titles only: capitals, digits and a little punctuation
    {"aspace_demo.otf", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -'!"},
};

class ShippedFont : public ::testing::TestWithParam<FontCase> {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
};

TEST_P(ShippedFont, OpensCoversItsCharactersAndDrawsInk) {
    const FontCase& c = GetParam();
    const std::string path = std::string(SKYRIFT_ASSETS_DIR) + "/fonts/" + c.file;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 20);
    ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
    std::string missing;
    for (const char* p = c.characters; *p; ++p) {
        if (!TTF_GlyphIsProvided(font, Uint16(*p))) missing += *p;
    }
    EXPECT_TRUE(missing.empty()) << c.file << " lacks \"" << missing << "\"";
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Level 3-10", SDL_Color{255, 255, 255, 255});
    ASSERT_NE(text, nullptr) << TTF_GetError();
    EXPECT_GT(text->w, 40);
    SDL_LockSurface(text);
    int inked = 0;
    for (int y = 0; y < text->h; ++y) {
        const auto* row = static_cast<const Uint32*>(text->pixels) + y * text->pitch / 4;
        for (int x = 0; x < text->w; ++x) inked += (row[x] >> 24) > 128 ? 1 : 0;
    }
    SDL_UnlockSurface(text);
    EXPECT_GT(inked, 50) << c.file << " draws no visible ink";
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedFont, ::testing::ValuesIn(FONTS),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                             std::string name;
                             for (const char* p = info.param.file; *p && *p != '.'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

} // namespace
