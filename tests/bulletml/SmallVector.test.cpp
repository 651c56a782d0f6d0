// SmallVector: entries stay in order and intact across the move from the
// inline slots to the heap and back.
#include "bulletml/SmallVector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Plays scripts of pushes and pops on a SmallVector and a std::vector model side by side,
// comparing size and both ends after each step and the full contents at the end. A script also
// says whether the entries should finish in the inline slots. Two separate tests cover building
// from a list and writing through references.
struct GrowCase {
    const char* what;
    std::vector<int> ops; // >= 0 pushes that value, -1 pops
    std::vector<int> expected;
    // Heap storage is kept until the list is emptied: 1, 2, 3, -1 leaves two entries that would
    // fit inline, yet expects false, while popping all three and pushing 8 expects true.
    bool inlineAtEnd;
};

const GrowCase CASES[] = {
    {"empty", {}, {}, true},
    {"within the inline slots", {1, 2}, {1, 2}, true},
    {"one past the inline slots", {1, 2, 3}, {1, 2, 3}, false},
    {"far past them", {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}, false},
    {"popped back inside", {1, 2, 3, -1}, {1, 2}, false},
    {"emptied from the heap, then refilled inline", {1, 2, 3, -1, -1, -1, 8}, {8}, true},
    {"pops and pushes at the boundary", {1, 2, -1, 3, 4, -1, 5}, {1, 3, 5}, false},
};

class SmallVectorGrowth : public testing::TestWithParam<GrowCase> {};

TEST_P(SmallVectorGrowth, KeepsEveryEntryInOrder) {
    const GrowCase& c = GetParam();
    SmallVector<int, 2> list;
    std::vector<int> model;
    for (int op : c.ops) {
        if (op >= 0) {
            list.push_back(op);
            model.push_back(op);
        } else {
            list.pop_back();
            model.pop_back();
        }
        ASSERT_EQ(list.size(), model.size()) << c.what;
        // front() and back() need an entry, so a step that empties the list skips them.
        if (!model.empty()) {
            EXPECT_EQ(list.back(), model.back()) << c.what;
            EXPECT_EQ(list.front(), model.front()) << c.what;
        }
    }
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), c.expected) << c.what;
    EXPECT_EQ(list.empty(), c.expected.empty()) << c.what;
    EXPECT_EQ(list.isInline(), c.inlineAtEnd) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallVectorGrowth, testing::ValuesIn(CASES));

TEST(SmallVector, BuiltFromAListHoldsItsEntries) {
    const std::vector<int> items{4, 5, 6};
    SmallVector<int, 1> list(items);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), items);
    list[1] = 9;
    EXPECT_EQ(list[1], 9);
}

TEST(SmallVector, ABackReferenceWritesThroughInlineAndOnTheHeap) {
    // With one inline slot, the first write lands inline and the second on the heap.
    SmallVector<int, 1> list;
    list.push_back(1);
    list.back() = 2;
    list.push_back(3);
    list.back() = 4;
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{2, 4}));
}

} // namespace
