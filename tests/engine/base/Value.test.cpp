#include "engine/base/Value.h"

#include <gtest/gtest.h>

using e2d::Value;
using e2d::ValueMap;
using e2d::ValueMapIntKey;
using e2d::ValueVector;

namespace {

struct ScalarCase {
    const char* label;
    Value value;
    Value::Type type;
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
    unsigned char asByte;
};

void PrintTo(const ScalarCase& c, std::ostream* os) {
    *os << c.label;
}

class ValueScalarTest : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(ValueScalarTest, TypedReadsConvert) {
    const ScalarCase& c = GetParam();
    EXPECT_EQ(c.value.getType(), c.type);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asString(), c.asString);
    EXPECT_EQ(c.value.asByte(), c.asByte);
}

INSTANTIATE_TEST_SUITE_P(
    Scalars, ValueScalarTest,
    ::testing::Values(ScalarCase{"none", Value(), Value::Type::NONE, 0, 0, false, "", 0},
                      ScalarCase{"byte", Value(static_cast<unsigned char>(200)), Value::Type::BYTE, 200, 200,
                                 true, "200", 200},
                      ScalarCase{"int", Value(42), Value::Type::INTEGER, 42, 42, true, "42", 42},
                      ScalarCase{"negativeInt", Value(-7), Value::Type::INTEGER, -7, -7, true, "-7", 0},
                      ScalarCase{"bigIntSaturatesByte", Value(300), Value::Type::INTEGER, 300, 300, true,
                                 "300", 255},
                      ScalarCase{"float", Value(1.5f), Value::Type::FLOAT, 1, 1.5, true, "1.5", 1},
                      ScalarCase{"double", Value(0.1), Value::Type::DOUBLE, 0, 0.1, true, "0.1", 0},
                      ScalarCase{"hugeDoubleClamps", Value(1e20), Value::Type::DOUBLE, 2147483647, 1e20, true,
                                 "1e+20", 255},
                      ScalarCase{"true", Value(true), Value::Type::BOOLEAN, 1, 1, true, "true", 1},
                      ScalarCase{"false", Value(false), Value::Type::BOOLEAN, 0, 0, false, "false", 0},
                      ScalarCase{"intText", Value("12"), Value::Type::STRING, 12, 12, true, "12", 12},
                      ScalarCase{"realText", Value("2.75"), Value::Type::STRING, 2, 2.75, true, "2.75", 2},
                      ScalarCase{"trueText", Value("true"), Value::Type::STRING, 1, 1, true, "true", 1},
                      ScalarCase{"falseText", Value("false"), Value::Type::STRING, 0, 0, false, "false", 0},
                      ScalarCase{"zeroText", Value("0"), Value::Type::STRING, 0, 0, false, "0", 0},
                      ScalarCase{"wordText", Value("abc"), Value::Type::STRING, 0, 0, true, "abc", 0},
                      ScalarCase{"emptyText", Value(std::string()), Value::Type::STRING, 0, 0, false, "", 0},
                      ScalarCase{"nanText", Value("nan"), Value::Type::STRING, 0, 0, true, "nan", 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ValueTest, ContainersReadBackAndOtherTypesGiveEmptyOnes) {
    ValueMap inner{{"x", Value(1)}};
    Value map(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value(1), Value("two")})}});
    ASSERT_EQ(map.getType(), Value::Type::MAP);
    EXPECT_EQ(map.asValueMap().at("inner").asValueMap().at("x").asInt(), 1);
    EXPECT_EQ(map.asValueMap().at("list").asValueVector().at(1).asString(), "two");
    EXPECT_TRUE(map.asValueVector().empty());
    EXPECT_TRUE(map.asIntKeyMap().empty());
    EXPECT_EQ(map.asInt(), 0);
    EXPECT_EQ(map.asString(), "");

    Value intKeys(ValueMapIntKey{{3, Value("c")}});
    EXPECT_EQ(intKeys.getType(), Value::Type::INT_KEY_MAP);
    EXPECT_EQ(intKeys.asIntKeyMap().at(3).asString(), "c");
    EXPECT_TRUE(Value(5).asValueMap().empty());
}

TEST(ValueTest, CopiesAreDeepAndMovesLeaveNull) {
    Value original(ValueVector{Value("a")});
    Value copy = original;
    copy = Value(ValueVector{Value("b"), Value("c")});
    EXPECT_EQ(original.asValueVector().size(), 1u);
    Value moved = std::move(copy);
    EXPECT_EQ(moved.asValueVector().size(), 2u);
    EXPECT_TRUE(copy.isNull()); // NOLINT(bugprone-use-after-move): moved-from state is specified
}

TEST(ValueTest, AssigningAnElementOfItselfKeepsTheElement) {
    Value holder(ValueVector{Value("kept")});
    holder = holder.asValueVector()[0];
    EXPECT_EQ(holder.asString(), "kept");
}

TEST(ValueTest, EqualityComparesTypeAndContents) {
    EXPECT_EQ(Value(1), Value(1));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_EQ(Value(ValueMap{{"k", Value(true)}}), Value(ValueMap{{"k", Value(true)}}));
    EXPECT_NE(Value(ValueMap{{"k", Value(true)}}), Value(ValueMap{{"k", Value(false)}}));
    EXPECT_EQ(Value(), Value::Null);
    EXPECT_TRUE(Value::Null.isNull());
}

TEST(ValueTest, FloatTextReadsBackToTheSameNumber) {
    for (float f : {0.1f, 1.0f / 3.0f, 123456.78f, -2.5e-7f}) {
        EXPECT_EQ(Value(Value(f).asString()).asFloat(), f) << Value(f).asString();
    }
}

} // namespace
