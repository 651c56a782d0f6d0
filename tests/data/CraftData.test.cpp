// Craft records as the catalogue reads them from "Craft.json" and from the
// shop reply: per-key defaults, dead points paired from two arrays, gun-slot
// levels, first-of-an-id wins.
#include "data/CraftData.h"

#include <functional>

#include "DataFixture.h"
#include "data/JsonFields.h"

namespace kt_game_skyrift::testing {
namespace {

using CraftDataTest = DataFixture;

// A parse failure is recorded without stopping the test, because ASSERT macros cannot be used in a
// function that returns a value.
Json::Value parseJson(const std::string& text) {
    Json::Value root;
    std::string error;
    EXPECT_TRUE(JsonFields::parseText(text, root, error)) << error;
    return root;
}

// One catalogue file and the check to run on what was loaded from it. The records are pasted
// between the array's brackets, so one case can hold several, separated by commas.
struct CraftCase {
    const char* name;
    const char* records; // the members of the "Craft" array
    std::function<void(const std::map<int, CraftInfo>&)> check;
};

TEST_F(CraftDataTest, ReadsEachKeyWithItsDefault) {
    const CraftCase cases[] = {
        {"every key present",
         R"({"id": 3, "name": "Hawk", "textureId": 2, "HP": 150, "armor": [0, 20], "slots": [1, 2],
             "upgPrice": [80], "price": 60, "deadX": [30, 33], "deadY": [29, 31],
             "slot_position": [[{"x": 1, "y": 2}], [{"x": 3.5, "y": 4}, {"x": 5, "y": 6}]]})",
         [](const auto& list) {
             // An ASSERT inside a check leaves only that lambda; the loop then goes on to the next
             // case.
             ASSERT_EQ(list.size(), 1u);
             const CraftInfo& c = list.at(3);
             EXPECT_EQ(c.name, "Hawk");
             EXPECT_EQ(c.textureId, 2);
             EXPECT_EQ(c.HP, 150);
             EXPECT_EQ(c.armor, (std::vector<int>{0, 20}));
             EXPECT_EQ(c.slots, (std::vector<int>{1, 2}));
             EXPECT_EQ(c.upgPrice, (std::vector<int>{80}));
             EXPECT_EQ(c.price, 60);
             ASSERT_EQ(c.deadPoints.size(), 2u);
             // Point 1 pairs deadX[1] = 33 with deadY[1] = 31.
             EXPECT_EQ(c.deadPoints[1], e2d::Vec2(33, 31));
             ASSERT_EQ(c.slotPositions.size(), 2u);
             // The outer index is the slot level and the inner one a position within it: the first
             // level has one position, the second has two.
             ASSERT_EQ(c.slotPositions[1].size(), 2u);
             EXPECT_EQ(c.slotPositions[1][0], e2d::Vec2(3.5f, 4));
             EXPECT_EQ(c.slotPositions[1][1], e2d::Vec2(5, 6));
         }},
        {"only an id: zeros and empty lists", R"({"id": 4})",
         [](const auto& list) {
             // at() throws when the id is absent, so this line also proves that a record with
             // nothing but an id is kept.
             const CraftInfo& c = list.at(4);
             EXPECT_EQ(c.name, "");
             EXPECT_EQ(c.textureId, 0);
             EXPECT_EQ(c.HP, 0);
             EXPECT_EQ(c.price, 0);
             EXPECT_TRUE(c.armor.empty() && c.slots.empty() && c.upgPrice.empty());
             EXPECT_TRUE(c.deadPoints.empty() && c.slotPositions.empty());
         }},
        {"non-array members give empty lists",
         R"({"id": 5, "armor": 5, "slots": "1,2", "upgPrice": {"a": 1}, "slot_position": 7})",
         [](const auto& list) {
             // The string "1,2" is not split into numbers; anything but an array reads as an empty
             // list.
             const CraftInfo& c = list.at(5);
             EXPECT_TRUE(c.armor.empty());
             EXPECT_TRUE(c.slots.empty());
             EXPECT_TRUE(c.upgPrice.empty());
             EXPECT_TRUE(c.slotPositions.empty());
         }},
        {"deadY shorter than deadX: missing entries are 0", R"({"id": 6, "deadX": [10, 20], "deadY": [5]})",
         [](const auto& list) {
             // deadX sets the number of points, so 20 still makes one and takes 0 for its missing
             // y.
             EXPECT_EQ(list.at(6).deadPoints, (std::vector<e2d::Vec2>{{10, 5}, {20, 0}}));
         }},
        {"deadY longer than deadX: deadX decides the count",
         R"({"id": 7, "deadX": [10], "deadY": [5, 6, 7]})",
         [](const auto& list) {
             EXPECT_EQ(list.at(7).deadPoints, (std::vector<e2d::Vec2>{{10, 5}}));
         }},
        {"deadX without deadY: no dead points", R"({"id": 8, "deadX": [10, 20]})",
         [](const auto& list) { EXPECT_TRUE(list.at(8).deadPoints.empty()); }},
        {"deadY not an array: no dead points", R"({"id": 9, "deadX": [10, 20], "deadY": 5})",
         [](const auto& list) { EXPECT_TRUE(list.at(9).deadPoints.empty()); }},
        {"slot members without x or y read as 0", R"({"id": 10, "slot_position": [[{"x": 4}, {}]]})",
         [](const auto& list) {
             // Each coordinate defaults separately: {"x": 4} becomes (4, 0), and an empty object
             // still counts as a position at (0, 0).
             EXPECT_EQ(list.at(10).slotPositions[0], (std::vector<e2d::Vec2>{{4, 0}, {0, 0}}));
         }},
        {"a malformed slot level keeps its place", R"({"id": 11, "slot_position": [7, [{"x": 1, "y": 2}]]})",
         [](const auto& list) {
             // The 7 becomes an empty level instead of being dropped; otherwise the valid level
             // would slide from index 1 to 0 and be taken for another level.
             EXPECT_EQ(list.at(11).slotPositions,
                       (std::vector<std::vector<e2d::Vec2>>{{}, {e2d::Vec2(1, 2)}}));
         }},
        {"the first record of an id wins", R"({"id": 2, "name": "first"}, {"id": 2, "name": "second"})",
         [](const auto& list) {
             ASSERT_EQ(list.size(), 1u);
             EXPECT_EQ(list.at(2).name, "first");
         }},
        {"records without an id or with id 0 are dropped",
         R"({"name": "no id"}, {"id": 0, "name": "zero"}, {"id": 1})",
         [](const auto& list) {
             // An absent id reads as 0, so both bad records fall under the same rule and only id 1
             // stays.
             ASSERT_EQ(list.size(), 1u);
             EXPECT_EQ(list.count(1), 1u);
         }},
    };
    for (const CraftCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The catalogue is static and loadData adds to it, so records from the previous case would
        // otherwise remain and, for a repeated id, win.
        CraftData::list.clear();
        write("data/Craft.json", std::string(R"({"Craft": [)") + c.records + "]}");
        CraftData::loadData();
        c.check(CraftData::list);
    }
}

// Seeds the catalogue with one entry and expects exactly that entry after each load, which shows
// that a bad file neither adds records nor clears existing ones.
TEST_F(CraftDataTest, UnusableFilesLeaveTheCatalogueAsItWas) {
    const struct {
        const char* name;
        const char* text; // nullptr: no file at all
    } cases[] = {
        {"no file", nullptr},
        {"not JSON", R"({"Craft": [{"id": 2,)"},
        {"empty file", ""},
        {"no Craft member", R"({"Crafts": [{"id": 2}]})"},
        {"Craft not an array", R"({"Craft": {"id": 2}})"},
        {"root is an array", R"([{"id": 2}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file left by the previous case, so that "no file" really runs without one.
        std::filesystem::remove(dir() + "/data/Craft.json");
        // A null text means no file, while "" still writes an empty one; the two are separate
        // cases.
        if (c.text) write("data/Craft.json", c.text);
        CraftData::list.clear();
        CraftData::list[1].id = 1;
        CraftData::loadData();
        ASSERT_EQ(CraftData::list.size(), 1u);
        EXPECT_EQ(CraftData::list.count(1), 1u);
    }
}

TEST_F(CraftDataTest, LoadingAddsToTheCatalogueWithoutEmptyingIt) {
    // An entry already in memory beats the file's record with the same id, so craft 1 keeps its
    // name while craft 2 is added.
    CraftData::list[1].id = 1;
    CraftData::list[1].name = "kept";
    write("data/Craft.json", R"({"Craft": [{"id": 1, "name": "from file"}, {"id": 2}]})");
    CraftData::loadData();
    EXPECT_EQ(CraftData::list.size(), 2u);
    EXPECT_EQ(CraftData::list.at(1).name, "kept");
    EXPECT_TRUE(logContains("============= Load CraftData 1"));
}

TEST_F(CraftDataTest, ShopReplyReplacesTheCatalogueAndLogsItsSize) {
    CraftData::list[9].id = 9;
    // The shop reply is a bare array, without the "Craft" member the file has. Three records give
    // two entries because id 3 appears twice.
    CraftData::parseData(parseJson(R"([{"id": 3, "deadX": [1], "deadY": [2]}, {"id": 1}, {"id": 3}])"));
    EXPECT_EQ(CraftData::list.size(), 2u);
    EXPECT_EQ(CraftData::list.count(9), 0u);
    // Shows which duplicate stayed: the second record with id 3 has no dead points, so the list
    // would be empty had it won.
    EXPECT_EQ(CraftData::list.at(3).deadPoints, (std::vector<e2d::Vec2>{{1, 2}}));
    EXPECT_TRUE(logContains("------------ CraftData::parse data: size = 2"));

    CraftData::parseData(parseJson("[]"));
    EXPECT_TRUE(CraftData::list.empty()) << "an empty crafts array empties the catalogue";
    EXPECT_TRUE(logContains("------------ CraftData::parse data: size = 0"));
}

TEST_F(CraftDataTest, ListAndLookupHandOutCopies) {
    write("data/Craft.json", R"({"Craft": [{"id": 7, "name": "g"}, {"id": 2, "name": "b"}, {"id": 5}]})");
    CraftData::loadData();
    std::vector<int> ids;
    for (const CraftInfo& c : CraftData::getListData())
        ids.push_back(c.id);
    // The file order is 7, 2, 5; the list comes out sorted by id because the catalogue is a map
    // keyed on it.
    EXPECT_EQ(ids, (std::vector<int>{2, 5, 7}));

    CraftInfo copy = CraftData::getCraftInfo(7);
    copy.name = "changed";
    // Looks the craft up again, since a change made through the first result must not reach the
    // catalogue.
    EXPECT_EQ(CraftData::getCraftInfo(7).name, "g");

    // An unknown id gives a blank record instead of an error. Callers can recognise it by id 0,
    // which loading never stores.
    CraftInfo none = CraftData::getCraftInfo(42);
    EXPECT_EQ(none.id, 0);
    EXPECT_TRUE(none.name.empty() && none.armor.empty() && none.deadPoints.empty());
}

} // namespace
} // namespace kt_game_skyrift::testing
