// RampSet: whichever kinds start, end and restart in whatever order, each kind
// reads back the ramp it was last given, and only running ones are seen.
#include "bulletml/RampSet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Kind = RampSet::Kind;

// A ramp recognisable by its kind and the step that set it.
RampSet::Ramp rampFor(Kind kind, int step) {
    // Example: kind value 2 at step 3 gives 3, 13, 203 and -4. The third number differs for each
    // pair of kind and step while scripts stay under 100 steps, so a ramp read back from the wrong
    // kind or an older step cannot match.
    return RampSet::Ramp(step, step + 10, static_cast<int>(kind) * 100.0 + step, -1.0 - step);
}

struct Op {
    // A release step acts on the whole set, so the kind stored with it is ignored.
    enum { set, end, release } what;
    Kind kind;
};

struct RampCase {
    const char* what;
    std::vector<Op> ops;
};

const RampCase CASES[] = {
    {"one kind", {{Op::set, RampSet::speed}}},
    {"kinds started out of order",
     {{Op::set, RampSet::accelY}, {Op::set, RampSet::direction}, {Op::set, RampSet::accelX}}},
    {"all four, then each restarted",
     {{Op::set, RampSet::speed},
      {Op::set, RampSet::accelX},
      {Op::set, RampSet::direction},
      {Op::set, RampSet::accelY},
      {Op::set, RampSet::direction},
      {Op::set, RampSet::accelY},
      {Op::set, RampSet::speed}}},
    {"a kind restarted after it ended",
     {{Op::set, RampSet::direction}, {Op::end, RampSet::direction}, {Op::set, RampSet::direction}}},
    {"a new kind after another ended",
     {{Op::set, RampSet::direction},
      {Op::set, RampSet::accelX},
      {Op::end, RampSet::direction},
      {Op::set, RampSet::speed},
      {Op::set, RampSet::direction}}},
    {"released while some still run",
     {{Op::set, RampSet::speed},
      {Op::set, RampSet::accelY},
      {Op::end, RampSet::speed},
      {Op::release, RampSet::speed},
      {Op::set, RampSet::accelX}}},
    {"everything ended and released, then started again",
     {{Op::set, RampSet::accelX},
      {Op::end, RampSet::accelX},
      {Op::release, RampSet::accelX},
      {Op::set, RampSet::speed}}},
};

// GoogleTest finds this overload by argument lookup and prints the case's text instead of its raw
// bytes.
void PrintTo(const RampCase& c, std::ostream* out) {
    *out << c.what;
}

class RampSetCases : public testing::TestWithParam<RampCase> {};

TEST_P(RampSetCases, EachKindReadsBackItsLatestRamp) {
    const RampCase& c = GetParam();
    // One set lives through the whole script, so slots left by earlier steps are still there for
    // later ones.
    RampSet ramps;
    // The step that last set each kind, or -1 while it does not run.
    int latest[RampSet::kindCount] = {-1, -1, -1, -1};
    for (int step = 0; step < static_cast<int>(c.ops.size()); ++step) {
        const Op& op = c.ops[static_cast<size_t>(step)];
        if (op.what == Op::set) {
            ramps.set(op.kind, rampFor(op.kind, step));
            latest[op.kind] = step;
        } else if (op.what == Op::end) {
            ramps.end(op.kind);
            latest[op.kind] = -1;
        } else {
            ramps.releaseIfIdle();
        }
        // Worked out again after each step from the model in latest, then compared with any() once
        // the kinds are done.
        bool anyRunning = false;
        for (int k = 0; k < RampSet::kindCount; ++k) {
            const auto kind = static_cast<Kind>(k);
            const RampSet::Ramp* ramp = ramps.get(kind);
            const std::string where =
                std::string(c.what) + ", step " + std::to_string(step) + ", kind " + std::to_string(k);
            anyRunning = anyRunning || latest[k] >= 0;
            // An ended kind must read as null at once, whether or not a release has followed. The
            // continue also keeps -1 from reaching rampFor as a step.
            if (latest[k] < 0) {
                EXPECT_EQ(ramp, nullptr) << where;
                continue;
            }
            // ASSERT rather than EXPECT, because the lines below dereference the pointer.
            ASSERT_NE(ramp, nullptr) << where;
            // Rebuilt from the step that last set the kind, so a ramp moved or overwritten by a
            // later step on another kind shows up here.
            const RampSet::Ramp expected = rampFor(kind, latest[k]);
            EXPECT_EQ(ramp->getFirstX(), expected.getFirstX()) << where;
            EXPECT_EQ(ramp->getLastX(), expected.getLastX()) << where;
            EXPECT_EQ(ramp->getFirstY(), expected.getFirstY()) << where;
            EXPECT_EQ(ramp->getLastY(), expected.getLastY()) << where;
        }
        EXPECT_EQ(ramps.any(), anyRunning) << c.what << ", step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RampSetCases, testing::ValuesIn(CASES));

} // namespace
