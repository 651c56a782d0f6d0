// The runner, turn by turn: which calls a document makes, with which arguments, at
// which turn. Every document is written for its test and run by RecordingRunner.
#include "bulletml/BulletMLRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "RecordingRunner.h"
#include "bulletml/BulletMLRunnerImpl.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds small documents, runs them on a RecordingRunner and compares the recorded calls. An entry
// such as 100: simple(180,1,'') gives turn, direction, speed and texture; without other settings a
// shot aims at 180 with speed 1. Tests set turn, direction, speed, rank or rand on the runner
// first, since the document's values are worked out during the run. run() handles the current turn
// and leaves it alone, while runThrough(n) also moves on, ending at n + 1. A fired bullet with
// actions carries a state that a second runner can take over.
const char* kFire = "<fire><bullet/></fire>";

std::vector<std::string> traceOf(const std::string& xml, int lastTurn, int firstTurn = 0) {
    auto doc = buildDocument(xml);
    RecordingRunner runner(doc.get());
    runner.turn = firstTurn;
    runner.runThrough(lastTurn);
    return runner.trace;
}

// Starting at turn 100 shows that a wait counts from the current turn. Expressions are evaluated
// and then cut to whole turns: 2.9 gives 2, so the second fire falls on 102. Zero and negative
// waits cost no turn.
TEST(BulletMLRunner, WaitDelaysTheNextStepByWholeTurns) {
    const struct {
        const char* frames;
        const char* secondFire; // turn of the fire after the wait
    } cases[] = {
        {"10", "110"}, {"0", "100"}, {"-5", "100"}, {"2.9", "102"}, {"1+1", "102"},
    };
    for (const auto& c : cases) {
        auto trace =
            traceOf(topAction(std::string(kFire) + "<wait>" + c.frames + "</wait>" + kFire), 120, 100);
        EXPECT_THAT(trace,
                    ElementsAre("100: simple(180,1,'')", std::string(c.secondFire) + ": simple(180,1,'')"))
            << "wait " << c.frames;
    }
}

// After turn 110 the second fire has just happened and the runner still counts as running; the run
// at 111, with nothing left to do, ends it.
TEST(BulletMLRunner, EndsOnTheTurnAfterItsLastStepIsDue) {
    auto doc = buildDocument(topAction(std::string(kFire) + "<wait>10</wait>" + kFire));
    RecordingRunner runner(doc.get());
    runner.turn = 100;
    runner.runThrough(110);
    EXPECT_FALSE(runner.isEnd());
    runner.run();
    EXPECT_TRUE(runner.isEnd());
    // A final wait still has to run out.
    auto waiting = buildDocument(topAction(std::string(kFire) + "<wait>3</wait>"));
    RecordingRunner second(waiting.get());
    second.runThrough(2);
    EXPECT_FALSE(second.isEnd());
    second.run();
    EXPECT_TRUE(second.isEnd());
}

// A waiting action and a ramping one side by side: the ramp is applied on every
// turn while the other waits, and a wait is over at its turn even when the
// runner is not run on the turns in between or the turn goes back meanwhile.
TEST(BulletMLRunner, WaitsEndAtTheirTurnHoweverTheTurnsCome) {
    auto doc = buildDocument(R"(<bulletml>
          <action label="top-a"><fire><bullet/></fire><wait>10</wait><fire><bullet/></fire>
                                <wait>10</wait><fire><bullet/></fire></action>
          <action label="top-b"><changeSpeed><speed>4</speed><term>4</term></changeSpeed><wait>100</wait></action>
        </bulletml>)");
    RecordingRunner runner(doc.get());
    runner.runThrough(5);
    runner.turn = 2; // back: nothing is due before turn 10
    runner.run();
    runner.turn = 15; // turns 6 to 14 skipped
    runner.run();
    // The shot due at 10 came late, at 15, but the second wait counts from the due turn: 10 + 10 =
    // 20. Counting from 15 would give 25. Turn 19 must therefore stay silent.
    runner.turn = 19;
    runner.run();
    runner.turn = 20;
    runner.run();
    EXPECT_THAT(runner.trace, ElementsAre("0: simple(180,1,'')", "1: speed(1)", "2: speed(2)", "3: speed(3)",
                                          "4: speed(4)", "15: simple(180,1,'')", "20: simple(180,1,'')"));
    EXPECT_FALSE(runner.isEnd());
}

// The count is cut to a whole number and then raised to at least 1: 2.7 gives two passes, 0 and -2
// give one. Each pass lasts 5 turns, so vanish comes at turn 10 for 2.7.
TEST(BulletMLRunner, RepeatRunsItsBodyAtLeastOnce) {
    const struct {
        const char* times;
        std::vector<std::string> trace;
    } cases[] = {
        {"0", {"0: simple(180,1,'')", "5: vanish"}},
        {"-2", {"0: simple(180,1,'')", "5: vanish"}},
        {"1", {"0: simple(180,1,'')", "5: vanish"}},
        {"2.7", {"0: simple(180,1,'')", "5: simple(180,1,'')", "10: vanish"}},
        {"3", {"0: simple(180,1,'')", "5: simple(180,1,'')", "10: simple(180,1,'')", "15: vanish"}},
    };
    for (const auto& c : cases) {
        std::string xml = topAction(std::string("<repeat><times>") + c.times + "</times><action>" + kFire +
                                    "<wait>5</wait></action></repeat><vanish/>");
        EXPECT_THAT(traceOf(xml, 30), ElementsAreArray(c.trace)) << "times " << c.times;
    }
}

// No wait separates the three passes, so all shots fall on turn 0. The first sequence has nothing
// to add to and aims at 180; the others add 5 each.
TEST(BulletMLRunner, RepeatBodyMayBeAReference) {
    auto trace = traceOf(R"(<bulletml>
          <action label="top"><repeat><times>3</times><actionRef label="shot"/></repeat><vanish/></action>
          <action label="shot"><fire><direction type="sequence">5</direction><bullet/></fire></action>
        </bulletml>)",
                         3);
    EXPECT_THAT(
        trace, ElementsAre("0: simple(180,1,'')", "0: simple(185,1,'')", "0: simple(190,1,'')", "0: vanish"));
}

// The inner loop ends at turn 3 and the absolute shot at 0 follows at once. The outer loop starts
// its second pass on the same turn, and its sequence builds on that last shot: 0 + 10 = 10, then
// 20 and 30. A lost outer counter would end the trace at turn 3.
TEST(BulletMLRunner, NestedRepeatsResumeTheOuterLoop) {
    auto trace = traceOf(topAction(R"(
        <repeat><times>2</times><action>
          <repeat><times>3</times><action>
            <fire><direction type="sequence">10</direction><bullet/></fire>
            <wait>1</wait>
          </action></repeat>
          <fire><direction type="absolute">0</direction><speed>2</speed><bullet/></fire>
        </action></repeat>)"),
                         10);
    // The first sequence direction has no previous one and aims (180).
    EXPECT_THAT(trace, ElementsAre("0: simple(180,1,'')", "1: simple(190,1,'')", "2: simple(200,1,'')",
                                   "3: simple(0,2,'')", "3: simple(10,1,'')", "4: simple(20,1,'')",
                                   "5: simple(30,1,'')", "6: simple(0,2,'')"));
}

// Parameters are worked out in the caller's scope: $rand*4 is 2 at turn 0 and 1 at turn 1, and
// inner's $1+5 is 30 + 5 = 35. After inner returns, the next shot reads $2 as 2 again, so the
// caller's list must be restored. $0 reads 0.
TEST(BulletMLRunner, ReferencesInsideRepeatsPassAndRestoreParameters) {
    auto doc = buildDocument(R"(<bulletml>
        <action label="top">
          <repeat><times>2</times><action>
            <actionRef label="shoot"><param>30</param><param>$rand*4</param></actionRef>
            <wait>1</wait>
          </action></repeat>
          <fire><direction type="absolute">$1</direction><speed>$2</speed><bullet/></fire>
        </action>
        <action label="shoot">
          <fire><direction type="absolute">$1</direction><speed>$2</speed><bullet/></fire>
          <actionRef label="inner"><param>$1+5</param></actionRef>
          <fire><direction type="absolute">$0</direction><speed>$2</speed><bullet/></fire>
        </action>
        <action label="inner">
          <fire><direction type="absolute">$1</direction><speed>$2</speed><bullet/></fire>
        </action>
      </bulletml>)");
    RecordingRunner runner(doc.get());
    runner.rand = 0.5;
    runner.run();
    runner.turn = 1;
    runner.rand = 0.25; // parameters are evaluated each time the reference runs
    runner.run();
    runner.turn = 2;
    runner.run();
    EXPECT_THAT(runner.trace, ElementsAre(
                                  // inner gets one parameter, so its $2 is past the end: 1
                                  "0: simple(30,2,'')", "0: simple(35,1,'')", "0: simple(0,2,'')",
                                  "1: simple(30,1,'')", "1: simple(35,1,'')", "1: simple(0,1,'')",
                                  // back in top there are no parameters: $1 and $2 read 1
                                  "2: simple(1,1,'')"));
}

// Each reference opens its own list: f sees $1 as 7 and uses it for the direction, then hands b
// the value 7*2, so b's $1 is the speed 14.
TEST(BulletMLRunner, FireAndBulletReferencesCarryParameters) {
    auto trace = traceOf(R"(<bulletml>
          <action label="top"><fireRef label="f"><param>7</param></fireRef><vanish/></action>
          <fire label="f"><direction type="absolute">$1</direction><bulletRef label="b"><param>$1*2</param></bulletRef></fire>
          <bullet label="b"><speed>$1</speed></bullet>
        </bulletml>)",
                         1);
    EXPECT_THAT(trace, ElementsAre("0: simple(7,14,'')", "0: vanish"));
}

struct DirectionCase {
    const char* type; // attribute text, empty for none
    const char* value;
    // Set on the root element. A horizontal document turns absolute directions by a quarter, so 30
    // becomes 30 - 90 = -60, which is 300.
    bool horizontal;
    // Results are brought into 0 to 360 with both ends possible: 360 and 720 give 360, while 0 and
    // -720 give 0. Relative 270 from heading 100 is 370, so 10. For 1000000010, 2777777 full turns
    // are 999999720, which leaves 290.
    double expected;
};

TEST(BulletMLRunner, FireDirectionOfEveryType) {
    // The object heads 100 and the player is at 180.
    const DirectionCase cases[] = {
        {"absolute", "30", false, 30},   {"absolute", "30", true, 300},
        {"relative", "30", false, 130},  {"aim", "30", false, 210},
        {"", "30", false, 210},          {"relative", "270", false, 10},
        {"absolute", "-30", false, 330}, {"absolute", "720", false, 360},
        {"absolute", "360", false, 360}, {"absolute", "0", false, 0},
        {"absolute", "-720", false, 0},  {"absolute", "1e9", false, 0},
        {"absolute", "1/0", false, 0},   {"absolute", "1000000010", false, 290},
    };
    for (const auto& c : cases) {
        std::string typeAttribute = *c.type ? std::string(" type=\"") + c.type + "\"" : "";
        testing::internal::CaptureStdout(); // "1e9" is a syntax error and reads 0
        auto doc = buildDocument(
            topAction("<fire><direction" + typeAttribute + ">" + c.value + "</direction><bullet/></fire>",
                      c.horizontal ? " type=\"horizontal\"" : ""));
        // Each capture has to be closed before the next pass opens one, since the test framework
        // allows one stdout capture at a time.
        testing::internal::GetCapturedStdout();
        RecordingRunner runner(doc.get());
        runner.direction = 100;
        runner.run();
        EXPECT_THAT(runner.trace, ElementsAre("0: simple(" + RecordingRunner::fmt(c.expected) + ",1,'')"))
            << c.type << " " << c.value << (c.horizontal ? " horizontal" : "");
    }
}

// Relative adds to the runner's own speed, 3 + 2 = 5. For a speed, aim is taken as absolute. A
// sequence with no earlier shot drops its value and uses the default 1.
TEST(BulletMLRunner, FireSpeedOfEveryType) {
    const struct {
        const char* type;
        double expected;
    } cases[] = {{"absolute", 2}, {"", 2}, {"aim", 2}, {"relative", 5}, {"sequence", 1}};
    for (const auto& c : cases) {
        std::string typeAttribute = *c.type ? std::string(" type=\"") + c.type + "\"" : "";
        auto doc = buildDocument(topAction("<fire><speed" + typeAttribute + ">2</speed><bullet/></fire>"));
        RecordingRunner runner(doc.get());
        runner.speed = 3;
        runner.run();
        EXPECT_THAT(runner.trace, ElementsAre("0: simple(180," + RecordingRunner::fmt(c.expected) + ",'')"))
            << c.type;
    }
}

// The second shot adds 10 and 0.5 to the first, and the third adds them again. In the last one the
// fire sets 5 and 3, then the bullet's own sequence builds on those and not on the third shot: 5 -
// 10 = -5, so 355, and 3 + 1 = 4.
TEST(BulletMLRunner, SequenceBuildsOnThePreviousShotAndTheDefaults) {
    auto doc = buildDocument(topAction(R"(
        <fire><bullet/></fire>
        <fire><direction type="sequence">10</direction><speed type="sequence">0.5</speed><bullet/></fire>
        <fire><direction type="sequence">10</direction><speed type="sequence">0.5</speed><bullet/></fire>
        <fire><direction type="absolute">5</direction><speed>3</speed>
              <bullet><direction type="sequence">-10</direction><speed type="sequence">1</speed></bullet></fire>)"));
    RecordingRunner runner(doc.get());
    runner.aim = 90;
    runner.defaultSpeed = 1.5;
    runner.run();
    // No speed anywhere: the default, which a sequence then adds to. A bullet's own
    // direction and speed override the fire's and build on them.
    EXPECT_THAT(runner.trace, ElementsAre("0: simple(90,1.5,'')", "0: simple(100,2,'')",
                                          "0: simple(110,2.5,'')", "0: simple(355,4,'')"));
}

TEST(BulletMLRunner, RankIsReadFromTheRunner) {
    auto doc =
        buildDocument(topAction("<fire><direction type=\"absolute\">$rank*100</direction><bullet/></fire>"));
    RecordingRunner runner(doc.get());
    // Set after the document is built and still seen, so $rank is looked up during the run:
    // 0.3*100 = 30.
    runner.rank = 0.3;
    runner.run();
    EXPECT_THAT(runner.trace, ElementsAre("0: simple(30,1,'')"));
}

std::string changeDirectionTo(const char* type, const char* value, int term) {
    std::string typeAttribute = *type ? std::string(" type=\"") + type + "\"" : "";
    return topAction("<changeDirection><direction" + typeAttribute + ">" + value + "</direction><term>" +
                     std::to_string(term) + "</term></changeDirection>");
}

TEST(BulletMLRunner, ChangeDirectionTakesTheShorterWayRound) {
    const struct {
        double start;
        const char* type;
        const char* target;
        // Kept outside 0 to 360 when the turn crosses an end: 350 to 10 is +20 or -340, the
        // shorter wins, and the ramp ends on 370. Folding it to 10 would turn the even steps into
        // the long way round.
        double final;
    } cases[] = {
        {350, "absolute", "10", 370},                               // through 360, not back through 180
        {10, "absolute", "350", -10}, {0, "absolute", "180", -180}, // +180 against -180: the tie takes -180
        {270, "absolute", "90", 450}, // -180 against +180: the tie takes the second, +180
        {90, "absolute", "100", 100}, {100, "", "-10", 170},     // aimed: 180 - 10
        {10, "relative", "-20", -10}, {10, "sequence", "2", 50}, // 2 per turn over 20 turns
    };
    for (const auto& c : cases) {
        auto doc = buildDocument(changeDirectionTo(c.type, c.target, 20));
        RecordingRunner runner(doc.get());
        runner.direction = c.start;
        runner.runThrough(25);
        // One change per turn from 1 to 20, none at turn 0 where the ramp starts and none after
        // 20. A wrong size stops the test because the lines below index up to 19.
        ASSERT_EQ(runner.trace.size(), 20u) << c.start << " -> " << c.target;
        // The steps are equal: from 100 to 170 each is 3.5, so turn 1 gives 103.5 and turn 10
        // gives 135.
        double step = (c.final - c.start) / 20;
        EXPECT_EQ(runner.trace[0], "1: dir(" + RecordingRunner::fmt(c.start + step) + ")");
        EXPECT_EQ(runner.trace[9], "10: dir(" + RecordingRunner::fmt(c.start + 10 * step) + ")");
        EXPECT_EQ(runner.trace[19], "20: dir(" + RecordingRunner::fmt(c.final) + ")");
        EXPECT_TRUE(runner.isEnd());
    }
}

TEST(BulletMLRunner, ChangeDirectionFrom350To10PassesThrough360) {
    auto doc = buildDocument(changeDirectionTo("absolute", "10", 20));
    RecordingRunner runner(doc.get());
    runner.direction = 350;
    runner.runThrough(10);
    EXPECT_EQ(runner.trace.back(), "10: dir(360)");
}

TEST(BulletMLRunner, ChangeSpeedRampsToItsTargetAndStops) {
    const char* speeds[] = {"<speed>3</speed>", "<speed type=\"relative\">2</speed>",
                            "<speed type=\"sequence\">0.5</speed>"};
    for (const char* speed : speeds) {
        auto doc =
            buildDocument(topAction(std::string("<changeSpeed>") + speed + "<term>4</term></changeSpeed>"));
        RecordingRunner runner(doc.get());
        runner.speed = 1;
        runner.runThrough(3);
        EXPECT_FALSE(runner.isEnd()) << "a running ramp keeps the pattern alive";
        runner.runThrough(8);
        EXPECT_THAT(runner.trace, ElementsAre("1: speed(1.5)", "2: speed(2)", "3: speed(2.5)", "4: speed(3)"))
            << speed;
        EXPECT_TRUE(runner.isEnd());
    }
}

// The first ramp still applies its step at turn 2, then the wait ends and the new ramp starts from
// the speed reached, 2, not from the original 0: (0 - 2) / 2 is -1 per turn. If both stayed
// active, turn 3 would show two speed calls.
TEST(BulletMLRunner, NewRampReplacesTheActiveOne) {
    auto trace = traceOf(topAction("<changeSpeed><speed>10</speed><term>10</term></changeSpeed><wait>2</wait>"
                                   "<changeSpeed><speed>0</speed><term>2</term></changeSpeed>"),
                         6);
    EXPECT_THAT(trace, ElementsAre("1: speed(1)", "2: speed(2)", "3: speed(1)", "4: speed(0)"));
}

// A ramp of another kind may start while some run and after others ended, and
// a kind may restart on the turn its last ramp ended; each keeps its own line.
TEST(BulletMLRunner, RampsOfEveryKindRunSideBySideAndEndOnTheirOwn) {
    // At turn 2 the direction ramp makes its last step to 20 and its successor starts from there,
    // back to 0 by -10 per turn. accelY starts on the same turn and runs over turns 3 to 5, while
    // the speed ramp ends at 4. The second wait ends at 2 + 4 = 6, so accelX with term 1 lands on
    // 7.
    auto trace = traceOf(topAction(R"(
        <changeDirection><direction type="absolute">20</direction><term>2</term></changeDirection>
        <changeSpeed><speed>4</speed><term>4</term></changeSpeed>
        <wait>2</wait>
        <changeDirection><direction type="absolute">0</direction><term>2</term></changeDirection>
        <accel><vertical>-3</vertical><term>3</term></accel>
        <wait>4</wait>
        <accel><horizontal>2</horizontal><term>1</term></accel>)"),
                         9);
    EXPECT_THAT(trace, ElementsAre("1: dir(10)", "1: speed(1)", "2: dir(20)", "2: speed(2)", "3: dir(10)",
                                   "3: speed(3)", "3: accelY(-1)", "4: dir(0)", "4: speed(4)",
                                   "4: accelY(-2)", "5: accelY(-3)", "7: accelX(2)"));
}

TEST(BulletMLRunner, AccelFollowsTheDocumentsOrientation) {
    const struct {
        const char* root;
        // An axis left out gets no calls at all. When both are given, accelX comes before accelY
        // within a turn.
        const char* accel;
        std::vector<std::string> trace;
    } cases[] = {
        {"",
         "<horizontal>2</horizontal><vertical>3</vertical>",
         {"1: accelX(1)", "1: accelY(1.5)", "2: accelX(2)", "2: accelY(3)"}},
        // Horizontal documents: vertical drives x, horizontal drives y negated.
        {" type=\"horizontal\"",
         "<horizontal>2</horizontal><vertical>3</vertical>",
         {"1: accelX(1.5)", "1: accelY(-1)", "2: accelX(3)", "2: accelY(-2)"}},
        {"", "<horizontal>2</horizontal>", {"1: accelX(1)", "2: accelX(2)"}},
        {" type=\"horizontal\"", "<horizontal>2</horizontal>", {"1: accelY(-1)", "2: accelY(-2)"}},
        // From a speed of (1, 1): sequence adds value per turn, relative adds value once.
        {"",
         "<horizontal type=\"sequence\">0.5</horizontal><vertical type=\"relative\">1</vertical>",
         {"1: accelX(1.5)", "1: accelY(1.5)", "2: accelX(2)", "2: accelY(2)"}},
    };
    for (const auto& c : cases) {
        auto doc =
            buildDocument(topAction(std::string("<accel>") + c.accel + "<term>2</term></accel>", c.root));
        RecordingRunner runner(doc.get());
        // From rest, relative 1 would look the same as absolute 1, so this case starts at 1. Both
        // axes then reach 2 in steps of 0.5: x as 1 + 0.5*2, y as 1 + 1.
        if (std::string(c.accel).find("sequence") != std::string::npos) runner.speedX = runner.speedY = 1;
        runner.runThrough(5);
        EXPECT_THAT(runner.trace, ElementsAreArray(c.trace)) << c.root << c.accel;
    }
}

// The texture is read from the bullet element: fire_only.png on the fire is ignored. A bullet
// without one gets an empty string even right after a textured shot, so nothing carries over. A
// bullet with its own action is reported as bullet and not as simple.
TEST(BulletMLRunner, TexturesArePassedOnAndReset) {
    auto doc = buildDocument(topAction(R"(
        <fire><bullet texture="boss_bullet_2.png"/></fire>
        <fire><bullet/></fire>
        <fire texture="fire_only.png"><bullet/></fire>
        <fire><bullet texture="action.png"><action><vanish/></action></bullet></fire>
        <fire><bullet><action><vanish/></action></bullet></fire>)"));
    RecordingRunner runner(doc.get());
    runner.run();
    EXPECT_THAT(runner.trace,
                ElementsAre("0: simple(180,1,'boss_bullet_2.png')", "0: simple(180,1,'')",
                            "0: simple(180,1,'')", "0: bullet(180,1,'action.png')", "0: bullet(180,1,'')"));
}

// The shots come in document order: 0 to 2 from the repeat, 3 and 4 through the references, 5 the
// bullet with an action, 6 the stray bullet. Elements are compared by address, so equal means the
// same node of the document and not a look-alike.
TEST(BulletMLRunner, FiringElementIsTheFireOfEachShotAndOnlyDuringIt) {
    auto doc = buildDocument(R"(<bulletml>
          <action label="top">
            <repeat><times>3</times><action><fire><bullet/></fire></action></repeat>
            <fireRef label="f"><param>1</param></fireRef>
            <fireRef label="f"><param>2</param></fireRef>
            <fire><bullet><action><fire><bullet/></fire></action></bullet></fire>
            <bullet/>
          </action>
          <fire label="f"><speed>$1</speed><bullet/></fire>
        </bulletml>)");
    RecordingRunner boss(doc.get());
    boss.run();
    ASSERT_EQ(boss.firedBy.size(), 7u);
    for (int shot = 0; shot < 6; ++shot) {
        ASSERT_NE(boss.firedBy[shot], nullptr) << "shot " << shot;
        EXPECT_EQ(boss.firedBy[shot]->getName(), BulletMLNode::fire) << "shot " << shot;
    }
    EXPECT_EQ(boss.firedBy[0], boss.firedBy[1]) << "a ring is one element";
    EXPECT_EQ(boss.firedBy[0], boss.firedBy[2]);
    EXPECT_EQ(boss.firedBy[3], boss.firedBy[4]) << "every reference fires the labelled element";
    EXPECT_NE(boss.firedBy[0], boss.firedBy[3]);
    EXPECT_NE(boss.firedBy[3], boss.firedBy[5]);
    EXPECT_EQ(boss.firedBy[6], nullptr) << "a bullet outside a fire has no firing element";
    EXPECT_EQ(boss.firingElement(), nullptr) << "only during a shot";

    // fired holds just the bullets that have actions, so the sixth shot is entry 0. release()
    // gives the state to the new runner and leaves the entry empty. The document must live on,
    // since the state refers to its nodes.
    RecordingRunner bullet(boss.fired[0].state.release());
    bullet.run();
    ASSERT_EQ(bullet.firedBy.size(), 1u);
    EXPECT_NE(bullet.firedBy[0], nullptr);
    EXPECT_NE(bullet.firedBy[0], boss.firedBy[5]) << "the bullet's own fire, not the one that made it";
}

TEST(BulletMLRunner, TwoTopActionsRunSideBySideAndTheShorterEndsTheRunner) {
    auto doc = buildDocument(R"(<bulletml>
          <action label="top-a"><fire><bullet/></fire><wait>5</wait></action>
          <action label="top-b"><fire><direction type="absolute">90</direction><bullet/></fire>
                                <wait>10</wait><fire><direction type="absolute">90</direction><bullet/></fire></action>
        </bulletml>)");
    RecordingRunner runner(doc.get());
    runner.runThrough(4);
    EXPECT_FALSE(runner.isEnd());
    runner.run();
    EXPECT_TRUE(runner.isEnd()) << "top-a's wait ran out at turn 5";
    // run() left the turn at 5, so it is moved by hand before continuing. top-b still fires at 10
    // after isEnd() became true: the flag tells that one top action is over and does not stop the
    // rest.
    ++runner.turn;
    runner.runThrough(12);
    EXPECT_THAT(runner.trace,
                ElementsAre("0: simple(180,1,'')", "0: simple(90,1,'')", "10: simple(90,1,'')"));
}

// The fire's $1 is 4, so the direction is 40, and the bullet's state keeps that list. The
// actionRef's $1/2 is later worked out from it as 2.
TEST(BulletMLRunner, FiredBulletRunsItsActionsWithTheFiringParameters) {
    auto doc = buildDocument(R"(<bulletml>
          <action label="top"><fireRef label="f"><param>4</param></fireRef></action>
          <fire label="f"><direction type="absolute">$1*10</direction>
            <bullet texture="t.png">
              <actionRef label="slow"><param>$1/2</param></actionRef>
              <action><changeSpeed><speed>$1</speed><term>1</term></changeSpeed><wait>2</wait><vanish/></action>
            </bullet></fire>
          <action label="slow"><changeSpeed><speed>$1</speed><term>0</term></changeSpeed></action>
        </bulletml>)");
    RecordingRunner boss(doc.get());
    boss.run();
    ASSERT_THAT(boss.trace, ElementsAre("0: bullet(40,1,'t.png')"));
    ASSERT_EQ(boss.fired.size(), 1u);
    BulletMLState* state = boss.fired[0].state.get();
    EXPECT_EQ(state->getBulletML(), doc.get());
    ASSERT_EQ(state->getNode().size(), 2u);
    // Actions first, then references.
    EXPECT_EQ(state->getNode()[0]->getName(), BulletMLNode::action);
    EXPECT_EQ(state->getNode()[1]->getName(), BulletMLNode::actionRef);
    ASSERT_NE(state->getParameter(), nullptr);
    // Index 0 is a filler so that $1 can be read at index 1, which fits $0 reading 0.
    EXPECT_EQ(*state->getParameter(), (std::vector<double>{0, 4}));

    RecordingRunner bullet(boss.fired[0].state.release());
    // The action starts at turn 0: speed 4 arrives at 1 and vanish at 2, when the wait is over.
    // The reference starts at 3, and its term of 0 still takes effect one turn later, so speed 2
    // comes at 4.
    bullet.runThrough(6);
    // Start nodes run one after another; the next one starts on the following turn.
    EXPECT_THAT(bullet.trace, ElementsAre("1: speed(4)", "2: vanish", "4: speed(2)"));
    EXPECT_TRUE(bullet.isEnd());
}

// Three top actions share turn 0 in the order written. The bullet's start nodes instead take a
// turn each: vanish at 0, the silent wait at 1, vanish at 2 and the reference at 3.
TEST(BulletMLRunner, ManyTopActionsAndStartNodesRunInDocumentOrder) {
    auto doc = buildDocument(R"(<bulletml>
          <action label="top-1"><fire><direction type="absolute">10</direction><bullet/></fire></action>
          <action label="top-2"><fire><direction type="absolute">20</direction><bullet/></fire></action>
          <action label="top-3"><fire><direction type="absolute">30</direction>
            <bullet><action><vanish/></action><action><wait>1</wait></action><action><vanish/></action>
              <actionRef label="last"/></bullet></fire></action>
          <action label="last"><fire><bullet/></fire></action>
        </bulletml>)");
    RecordingRunner boss(doc.get());
    boss.run();
    EXPECT_THAT(boss.trace, ElementsAre("0: simple(10,1,'')", "0: simple(20,1,'')", "0: bullet(30,1,'')"));
    ASSERT_EQ(boss.fired.size(), 1u);

    RecordingRunner bullet(boss.fired[0].state.release());
    bullet.runThrough(6);
    EXPECT_THAT(bullet.trace, ElementsAre("0: vanish", "2: vanish", "3: simple(180,1,'')"));
    EXPECT_TRUE(bullet.isEnd());
}

TEST(BulletMLRunner, DefinitionWithoutTopActionsOrStateDoesNothing) {
    auto doc = buildDocument("<bulletml><action label=\"main\"><vanish/></action></bulletml>");
    RecordingRunner runner(doc.get());
    // The label main does not begin with top, so its action is not started. A runner without work
    // is not reported as ended either, so waiting for isEnd() here would go on forever.
    runner.runThrough(3);
    EXPECT_TRUE(runner.trace.empty());
    EXPECT_FALSE(runner.isEnd());
    // The cast picks the constructor that takes a state; a bare nullptr would fit a pointer to a
    // document as well.
    RecordingRunner empty(static_cast<BulletMLState*>(nullptr));
    empty.run();
    EXPECT_FALSE(empty.isEnd());
}

// --- Documents outside the format ---------------------------------------------------

TEST(BulletMLRunner, MissingRequiredContentThrows) {
    const struct {
        const char* steps;
        const char* message;
    } cases[] = {
        {"<actionRef label=\"nowhere\"/>", "actionRef key doesn't exist."},
        {"<fireRef label=\"nowhere\"/>", "fireRef key doesn't exist."},
        {"<fire><bulletRef label=\"nowhere\"/></fire>", "bulletRef key doesn't exist."},
        {"<fire><direction>1</direction></fire>", "<fire> must have contents bullet or bulletRef"},
        {"<repeat><times>2</times></repeat>", "repeat elem must have contents action or actionRef"},
    };
    for (const auto& c : cases) {
        // Building succeeds although the content is missing, since this line is outside the try;
        // the error comes from run() when the step is reached.
        auto doc = buildDocument(topAction(c.steps));
        RecordingRunner runner(doc.get());
        try {
            runner.run();
            ADD_FAILURE() << "no error for " << c.steps;
        } catch (const BulletMLError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// Unlike a missing label or bullet, these gaps raise no error: the step is passed over and vanish
// follows on the same turn 0. A skipped ramp also leaves no speed or direction call in later
// turns.
TEST(BulletMLRunner, StepsWithoutRequiredChildrenAreSkipped) {
    const char* cases[] = {
        "<repeat><action><fire><bullet/></fire></action></repeat>", // no times
        "<direction>5</direction><term>3</term><speed>1</speed>",   // kinds without a command
        "<changeDirection><term>3</term></changeDirection>",
        "<changeSpeed><term>3</term></changeSpeed>",
        "<accel><term>3</term></accel>",
    };
    for (const char* steps : cases) {
        auto trace = traceOf(topAction(std::string(steps) + "<vanish/>"), 5);
        EXPECT_THAT(trace, ElementsAre("0: vanish")) << steps;
    }
}

TEST(BulletMLRunner, BulletOutsideAFireTakesTheDefaultsNotAnEarlierShot) {
    // What a fire sets lasts only until its own bullet; a stray bullet in a
    // later turn must not pick it up.
    auto trace = traceOf(topAction(R"(
        <fire><direction type="absolute">33</direction><speed>4</speed><bullet/></fire>
        <wait>1</wait><bullet/>)"),
                         3);
    EXPECT_THAT(trace, ElementsAre("0: simple(33,4,'')", "1: simple(180,1,'')"));
}

// A missing term acts like the shortest ramp: a single step from 0 to 4, applied one turn after it
// starts.
TEST(BulletMLRunner, MissingTermChangesAtTheNextTurn) {
    auto trace = traceOf(topAction("<changeSpeed><speed>4</speed></changeSpeed>"), 3);
    EXPECT_THAT(trace, ElementsAre("1: speed(4)"));
}

TEST(BulletMLRunner, LoopWithoutWaitIsStoppedInsteadOfHanging) {
    auto doc = buildDocument(
        topAction("<repeat><times>1000000000</times><action>" + std::string(kFire) + "</action></repeat>"));
    RecordingRunner runner(doc.get());
    // All of this happens within a single run at turn 0: with no wait the repeat does not give the
    // turn back, so a cap on the work of one run has to break it off.
    runner.run();
    EXPECT_TRUE(runner.isEnd());
    std::size_t fired = runner.trace.size();
    EXPECT_GT(fired, 1000u);
    EXPECT_LT(fired, static_cast<std::size_t>(BulletMLRunnerImpl::kMaxCommandsPerRun));
    runner.runThrough(3);
    EXPECT_EQ(runner.trace.size(), fired);
}

// No repeat is involved here; each pass opens another reference from inside the last one. The cap
// has to end it before the growing nesting uses up memory, and the runner then counts as ended.
TEST(BulletMLRunner, EndlessRecursionThroughReferencesIsStopped) {
    auto doc = buildDocument(R"(<bulletml>
          <action label="top"><actionRef label="loop"/></action>
          <action label="loop"><fire><bullet/></fire><actionRef label="loop"/></action>
        </bulletml>)");
    RecordingRunner runner(doc.get());
    runner.run();
    EXPECT_TRUE(runner.isEnd());
    std::size_t fired = runner.trace.size();
    EXPECT_GT(fired, 1000u);
    EXPECT_LT(fired, static_cast<std::size_t>(BulletMLRunnerImpl::kMaxCommandsPerRun));
    runner.runThrough(3);
    EXPECT_EQ(runner.trace.size(), fired);
}

TEST(BulletMLRunner, RecursionThatWaitsKeepsRunning) {
    // A loop written as a definition that waits and then refers to itself opens one more
    // reference (and here one more repeat) every few turns, for as long as the level lasts.
    auto doc = buildDocument(R"(<bulletml>
          <action label="top"><actionRef label="loop"/></action>
          <action label="loop"><fire><bullet/></fire><wait>1</wait>
            <repeat><times>1</times><action><actionRef label="loop"/></action></repeat></action>
        </bulletml>)");
    RecordingRunner runner(doc.get());
    // Turns 0 to 2999 make 3000 runs with one shot each. Nesting grows with each turn, so depth
    // alone must not end the pattern; what is capped is the work of a single run.
    runner.runThrough(2999);
    EXPECT_FALSE(runner.isEnd());
    ASSERT_EQ(runner.trace.size(), 3000u);
    EXPECT_EQ(runner.trace.back(), "2999: simple(180,1,'')");
}

TEST(BulletMLRunner, HugeNumbersSaturateInsteadOfOverflowing) {
    auto doc =
        buildDocument(topAction("<wait>99999999999</wait><vanish/>"
                                "<changeSpeed><speed>1</speed><term>99999999999</term></changeSpeed>"));
    RecordingRunner runner(doc.get());
    // Just 647 turns remain below the largest 32-bit signed value, 2147483647. Adding the wait
    // without a bound could wrap to a negative turn, which would count as past, and vanish would
    // fire at once.
    runner.turn = 2147483000;
    runner.runThrough(2147483100);
    EXPECT_TRUE(runner.trace.empty());
    EXPECT_FALSE(runner.isEnd());
}

} // namespace
