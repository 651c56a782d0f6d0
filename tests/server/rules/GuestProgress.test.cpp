/*
 * Checks that a guest's progress, sent as text fields, is parsed against the game content and
 * refused when the two disagree; an empty result means success. Both tests start from one valid
 * upload and change fields of it, so that upload has to stay valid for the small content defined
 * beside it.
 */
#include "server/rules/GuestProgress.h"

#include <gtest/gtest.h>

namespace skyrift::server {
namespace {

// Craft 1 has two upgrade prices and so can reach level 3, which is why "1-3" is accepted in
// craftLevels and "1-4" is refused.
std::unique_ptr<GameContent> smallContent() {
    return GameContent::fromTexts(R"({"Craft":[{"id":1,"price":60,"upgPrice":[10,20]},{"id":4,"price":90}]})",
                                  R"({"Bullet":[{"id":1,"price":40,"upgPrice":[5]}]})", R"({"Boss":[]})",
                                  R"({"Galaxy":[{"id":1},{"id":2}]})", {});
}

std::map<std::string, std::string> upload() {
    return {{"firstLogin", "0"},
            {"gold", "250"},
            {"craftId", "4"},
            {"bulletId", "1"},
            {"galaxyId", "2"},
            {"galaxyLevels", "1:10,2:1"},
            {"scores", "1-35,40-3,2:2-60-2"},
            {"craftLevels", "1-3,4-1"},
            {"bulletLevel", "1-2"}};
}

TEST(GuestProgress, ReadsTheUploadTheDeviceBuilds) {
    auto content = smallContent();
    GuestProgress guest;
    ASSERT_EQ(GuestProgress::parse(upload(), *content, guest), "");
    EXPECT_FALSE(guest.firstLogin);
    EXPECT_EQ(guest.gold, 250);
    EXPECT_EQ(guest.galaxyId, 2);
    EXPECT_EQ(guest.galaxyLevels, (std::map<int, int>{{1, 10}, {2, 1}}));
    ASSERT_EQ(guest.scores.size(), 3u);
    // Scores are keyed by galaxy times 100 plus level: in "1-35,40-3,2" the second time, 40, and
    // the second star count, 2, belong to level 2 of galaxy 1, hence 102.
    EXPECT_EQ(guest.scores.at(102).bestTime, 40);
    EXPECT_EQ(guest.scores.at(102).stars, 2);
    EXPECT_EQ(guest.scores.at(201).bestTime, 60);
    EXPECT_EQ(guest.crafts, (std::vector<std::pair<int, int>>{{1, 3}, {4, 1}}));
    EXPECT_EQ(guest.bullets, (std::vector<std::pair<int, int>>{{1, 2}}));

    auto fresh = upload();
    // Id 0 is allowed for craft and bullet, as nothing is owned yet, whereas galaxyId 0 is refused
    // in the next test.
    fresh["craftId"] = fresh["bulletId"] = "0";
    fresh["galaxyId"] = "1";
    fresh["galaxyLevels"] = "1:0";
    fresh["scores"] = fresh["craftLevels"] = fresh["bulletLevel"] = "";
    EXPECT_EQ(GuestProgress::parse(fresh, *content, guest), "") << "a guest who has done nothing";
}

TEST(GuestProgress, RefusesUploadsTheGameCouldNotHaveMade) {
    auto content = smallContent();
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"firstLogin", "yes"},     {"gold", "-5"},          {"gold", "99999999999"},
        {"gold", "12abc"},         {"galaxyId", "3"},       {"galaxyId", "0"},
        {"galaxyLevels", "1-10"},  {"galaxyLevels", "3:1"}, {"galaxyLevels", "1:11"},
        {"scores", "1-35-3-1"},    {"scores", "1-35,40-3"}, {"scores", "2:1-35,40,50-3,2,1"},
        {"scores", "1-35,40-3,4"}, {"craftLevels", "7-1"},  {"craftLevels", "1-4"},
        {"craftLevels", "1-0"},    {"bulletLevel", "1"},    {"craftId", "2"},
        {"bulletId", "x"},         {"craftLevels", "1-3"}, // craft 4 equipped but not owned
    };
    for (const Case& c : cases) {
        auto fields = upload();
        fields[c.key] = c.value;
        GuestProgress guest;
        EXPECT_NE(GuestProgress::parse(fields, *content, guest), "") << c.key << "=" << c.value;
    }
    auto fields = upload();
    // Erased, not emptied: an empty scores text is accepted for a new guest, but the field itself
    // has to be there.
    fields.erase("scores");
    GuestProgress guest;
    EXPECT_NE(GuestProgress::parse(fields, *content, guest), "") << "a missing field";
}

} // namespace
} // namespace skyrift::server
