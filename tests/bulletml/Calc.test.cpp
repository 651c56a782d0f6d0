// Expression parsing and evaluation: precedence, the scanner's quirks, parameters and
// error reporting.
#include "bulletml/Calc.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "RecordingRunner.h"
#include "bulletml/ExpressionContext.h"

namespace {

class CalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner.rand = 0.5;
        parameters = {0.0, 10.0, 3.0};
        ExpressionContext::set(0.25, &parameters, &runner);
    }
    void TearDown() override { ExpressionContext::set(0.0, nullptr, nullptr); }

    // The value of text, or NaN when it does not parse; what yyerror printed goes to
    // the output argument.
    double evaluate(const std::string& text, std::string* printed = nullptr) {
        testing::internal::CaptureStdout();
        auto tree = calc(text.c_str());
        std::string output = testing::internal::GetCapturedStdout();
        if (printed) *printed = output;
        return tree ? tree->value() : std::nan("");
    }

    RecordingRunner runner{static_cast<BulletMLParser*>(nullptr)};
    std::vector<double> parameters;
};

struct ValueCase {
    const char* text;
    double expected;
};

TEST_F(CalcTest, EvaluatesWithPrecedenceAssociativityAndContext) {
    // rank 0.25, $rand 0.5, $1 = 10, $2 = 3
    const ValueCase cases[] = {
        {"1+2*3", 7},
        {"1-2-3", -4},
        {"8/2/2", 2},
        {"-2*3", -6},
        {"2*-3", -6},
        {"$1*$2+$rank", 30.25},
        {"180+$rand*90-45", 180},
        {"(1+2)*3", 9},
        {"2 *\t( 1 +  1 )\t", 4},
        {"-(1+2)*3", -9},
        {"1 - -2", 3},
        {"6/3*2", 4},
        {"2+3-1*4/2", 3},
        {"42", 42},
        {".5", 0.5},
        {"5.", 5},
        {"007", 7},
        // A unary minus sets the sign of its operand; it does not flip it back.
        {"--3", -3},
        {"-(-3)", -3},
        {"---3", -3},
        {"-(2-5)", 3},
        // The number ends where %lf stops; the scanner swallows the rest of the dots.
        {"1.5.2", 1.5},
        {"1.5.2+1", 2.5},
        // $0 is the placeholder slot of a parameter list.
        {"$0", 0},
        // Past the end of the list reads as 1.
        {"$3", 1},
        {"$9", 1},
        {"$rank*4", 1},
    };
    for (const auto& c : cases) {
        std::string printed;
        EXPECT_DOUBLE_EQ(evaluate(c.text, &printed), c.expected) << c.text;
        EXPECT_EQ(printed, "") << c.text;
    }
}

TEST_F(CalcTest, SyntaxErrorsAreReportedAndGiveNoTree) {
    const char* cases[] = {"2^3", "$10", "1e3", "1+",     "(1+2", "1+2)", "2(3)",
                           "abc", "1 2", "*2",  "$rando", "()",   "0x10", "1\r"};
    for (const char* text : cases) {
        std::string printed;
        EXPECT_TRUE(std::isnan(evaluate(text, &printed))) << text;
        EXPECT_EQ(printed, "yyerror: parse error\n") << text;
    }
}

// Each text sits in a heap buffer of exactly its size, so a sanitizer build reports a
// keyword check that reads past the end.
// Fourteen characters plus the newline the parser appends fill a short string's buffer
// exactly, so a sanitizer build reports a keyword check that reads past its end.
TEST_F(CalcTest, DollarAtTheEndIsReadInBounds) {
    const double rejected = std::nan("");
    // A lone "$" has no character to read; "$r" is the one-character parameter $r (read
    // as $0), and the "an" after it is no token.
    const ValueCase cases[] = {{"1+2+3+4+5+6+$1", 31.0},
                               {"1+2+3+4+5+6*$2", 33.0},
                               {"11+2+3+4+5+6+$", rejected},
                               {"1+2+3+4+5+6+$r", 21.0},
                               {"1+2+3+4+5+$ran", rejected}};
    for (const auto& c : cases) {
        ASSERT_EQ(std::strlen(c.text), 14u);
        std::string printed;
        double value = evaluate(c.text, &printed);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(value)) << c.text;
        else
            EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
    }
}

TEST_F(CalcTest, EmptyTextHasNoTreeAndNoReport) {
    for (const char* text : {"", "   ", "\t"}) {
        std::string printed;
        testing::internal::CaptureStdout();
        EXPECT_EQ(calc(text), nullptr) << "'" << text << "'";
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}

TEST_F(CalcTest, ParametersReadTheCurrentList) {
    auto tree = calc("$1+$2");
    ASSERT_NE(tree, nullptr);
    std::vector<double> two = {0.0, 4.0, 5.0};
    ExpressionContext::parameters = &two;
    EXPECT_DOUBLE_EQ(tree->value(), 9.0);
    // Without a list every parameter reads as 1, $0 included.
    ExpressionContext::parameters = nullptr;
    EXPECT_DOUBLE_EQ(tree->value(), 2.0);
    EXPECT_DOUBLE_EQ(calc("$0")->value(), 1.0);
}

TEST_F(CalcTest, RandAsksTheCurrentRunnerEachTime) {
    auto tree = calc("$rand*100");
    runner.rand = 0.25;
    EXPECT_DOUBLE_EQ(tree->value(), 25.0);
    runner.rand = 1.0;
    EXPECT_DOUBLE_EQ(tree->value(), 100.0);
    // With no runner the default source still gives a value in [0, 1].
    ExpressionContext::runner = nullptr;
    double value = tree->value();
    EXPECT_GE(value, 0.0);
    EXPECT_LE(value, 100.0);
}

TEST_F(CalcTest, DivisionByZeroFollowsIeee) {
    EXPECT_TRUE(std::isinf(evaluate("1/0")));
    EXPECT_TRUE(std::isnan(evaluate("0/0")));
}

TEST_F(CalcTest, DeepNestingParsesUpToTheStackLimit) {
    // The stack holds two base entries plus one per open parenthesis, the operand and
    // the closing parenthesis: 9995 levels fit in 10000 entries, 9996 do not.
    auto nested = [](int depth) { return std::string(depth, '(') + "7" + std::string(depth, ')'); };
    std::string printed;
    EXPECT_DOUBLE_EQ(evaluate(nested(9995), &printed), 7.0);
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(std::isnan(evaluate(nested(9996), &printed)));
    EXPECT_EQ(printed, "yyerror: parser stack overflow\n");
    EXPECT_TRUE(std::isnan(evaluate(std::string(20000, '-') + "1", &printed)));
    EXPECT_EQ(printed, "yyerror: parser stack overflow\n");
}

// A document can put a line feed into a number through "&#10;".
TEST_F(CalcTest, FirstCompleteLineIsTheExpression) {
    const ValueCase cases[] = {
        {"1\n2", 1.0},
        {"\n\n3", 3.0},
        // What follows the first line is not read, so it cannot fail the parse.
        {"1\n)", 1.0},
        {"4*2\n2^3", 8.0},
    };
    for (const auto& c : cases) {
        std::string printed;
        EXPECT_DOUBLE_EQ(evaluate(c.text, &printed), c.expected) << c.text;
        EXPECT_EQ(printed, "") << c.text;
    }
    std::string printed;
    EXPECT_TRUE(std::isnan(evaluate("1+\n2", &printed)));
    EXPECT_EQ(printed, "yyerror: parse error\n");
}

} // namespace
