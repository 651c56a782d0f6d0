// The message bridge's native half: conversions, the selector rules, the
// dispatch through a node's actions, and garbled messages from the other side.
#include "online/NDKHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <thread>

#include "BridgeTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessApp.h"

namespace {

using bridge_test::LogCapture;
using e2d::Value;
using e2d::ValueMap;
using e2d::ValueVector;
using kt_game_skyrift::NDKHelper;

std::string dumpSorted(json_t* json) {
    if (!json) return "<none>";
    char* text = json_dumps(json, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string out = text;
    free(text);
    json_decref(json);
    return out;
}

TEST(NDKHelperConversion, EachValueKindHasItsJsonFormOrNone) {
    ValueMap withLeftOuts{{"keep", Value(1)},
                          {"float", Value(1.5f)},
                          {"byte", Value(static_cast<unsigned char>(7))},
                          {"none", Value()},
                          {"intKeys", Value(e2d::ValueMapIntKey{{1, Value(2)}})}};
    // A value without a JSON form gives no JSON on its own but is skipped inside a container.
    // Skipping in a vector moves later elements forward: of 1.5f, 3 and the empty value only 3 is
    // left, now at index 0 instead of 1.
    const struct {
        const char* what;
        Value value;
        std::string json;
    } cases[] = {
        {"map", Value(ValueMap{{"a", Value(1)}, {"b", Value("x")}}), R"({"a":1,"b":"x"})"},
        {"nested map", Value(ValueMap{{"m", Value(ValueMap{{"n", Value(true)}})}}), R"({"m":{"n":true}})"},
        {"vector", Value(ValueVector{Value(1), Value("two"), Value(false)}), R"([1,"two",false])"},
        {"true", Value(true), "true"},
        {"false", Value(false), "false"},
        {"integer", Value(-42), "-42"},
        {"double", Value(2.5), "2.5"},
        {"text", Value("caf\xc3\xa9"), "\"caf\xc3\xa9\""},
        {"empty text", Value(""), "\"\""},
        {"map members without a JSON form are left out", Value(withLeftOuts), R"({"keep":1})"},
        {"vector elements without a JSON form add nothing",
         Value(ValueVector{Value(1.5f), Value(3), Value()}), "[3]"},
        {"float", Value(1.5f), "<none>"},
        {"byte", Value(static_cast<unsigned char>(1)), "<none>"},
        {"int-keyed map", Value(e2d::ValueMapIntKey{{1, Value(1)}}), "<none>"},
        {"empty value", Value(), "<none>"},
        {"text that is not UTF-8", Value(std::string("\xff\xfe")), "<none>"},
    };
    LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(dumpSorted(NDKHelper::getJsonFromValue(c.value)), c.json) << c.what;
    }
}

TEST(NDKHelperConversion, EachJsonKindBecomesItsValue) {
    // The two directions are not mirror images. A JSON null becomes an empty value and keeps its
    // place in a vector, while an empty value on the way out is dropped.
    const struct {
        const char* json;
        Value value;
    } cases[] = {
        {R"({"a":1,"b":{"c":"d"}})",
         Value(ValueMap{{"a", Value(1)}, {"b", Value(ValueMap{{"c", Value("d")}})}})},
        {R"([1,"x",null])", Value(ValueVector{Value(1), Value("x"), Value()})},
        {"true", Value(true)},
        {"false", Value(false)},
        {"7", Value(7)},
        {"0.25", Value(0.25)},
        {R"("t\u00e9")", Value("t\xc3\xa9")},
        {"null", Value()},
        // A wrapped integer could read as error code 0: it is clamped instead.
        {"4294967296", Value(INT_MAX)},
        {"-9999999999", Value(INT_MIN)},
    };
    for (const auto& c : cases) {
        // Without JSON_DECODE_ANY jansson accepts only an array or object at the top, and rows
        // such as "7" or "null" would not parse.
        json_t* json = json_loads(c.json, JSON_DECODE_ANY, nullptr);
        ASSERT_NE(json, nullptr) << c.json;
        const Value converted = NDKHelper::getValueFromJson(json);
        EXPECT_EQ(converted, c.value) << c.json;
        // The kind is checked apart from the value, so a result that compares equal but has
        // another type still fails.
        EXPECT_EQ(converted.getType(), c.value.getType()) << c.json;
        json_decref(json);
    }
    // json_object_get gives a null pointer for a missing key, so a message without parameters
    // depends on this case.
    EXPECT_TRUE(NDKHelper::getValueFromJson(nullptr).isNull());
}

TEST(NDKHelperMessage, BuildsCompactAsciiMessages) {
    // An empty value leaves the parameters key out altogether, whereas the map in the next check
    // loses its only member and is still sent as {}.
    EXPECT_EQ(NDKHelper::buildMessage("FB_logout", Value()), R"({"calling_method_name":"FB_logout"})");
    EXPECT_EQ(NDKHelper::buildMessage("op", Value(ValueMap{{"f", Value(1.5f)}})),
              R"({"calling_method_name":"op","calling_method_params":{}})");
    EXPECT_EQ(NDKHelper::buildMessage("op", Value(ValueMap{{"caption", Value("C\xc3\xb9ng")}})),
              R"({"calling_method_name":"op","calling_method_params":{"caption":"C\u00F9ng"}})");
}

// ---- selectors and dispatch ----------------------------------------------------------------

class NDKHelperDispatch : public testing::Test {
protected:
    // The app has to exist before the scene can run in it, and the node must hang in the running
    // scene for its actions to be updated when frames advance.
    void SetUp() override {
        app = std::make_unique<e2d::test::HeadlessApp>();
        scene = app->runScene(e2d::Scene::create());
        node = e2d::Node::create();
        scene->addChild(node);
    }
    // The selector list outlives the fixture, and recorders hold a pointer to it, so an entry left
    // behind could call into a destroyed test. Only these three groups are emptied: a test that
    // uses another group name must add it here.
    void TearDown() override {
        for (const char* group : {"g1", "g2", "g3"})
            NDKHelper::removeSelectorsInGroup(group);
    }
    kt_game_skyrift::BridgeSelector recorder(const std::string& label) {
        return [this, label](e2d::Node* on, const Value& value) { calls.push_back({label, on, value}); };
    }
    // Skips the entry and the main thread's queue and handles the message at once. The name and
    // the parameters are borrowed from the message, so it is released only after the handler
    // returns.
    static void dispatch(const char* text) {
        json_t* message = json_loads(text, 0, nullptr);
        NDKHelper::handleMessage(json_object_get(message, NDKHelper::METHOD_NAME_KEY),
                                 json_object_get(message, NDKHelper::METHOD_PARAMS_KEY));
        json_decref(message);
    }
    // Lists only groups whose name starts with "g", in list order. The list is shared, and
    // selectors that other tests leave behind, such as those in "facebook_sdk_login", would
    // otherwise upset the comparison.
    std::vector<std::string> groupsInOrder() const {
        std::vector<std::string> names;
        for (const auto& entry : NDKHelper::getSelectorList())
            if (entry.group.rfind("g", 0) == 0) names.push_back(entry.group + ":" + entry.name);
        return names;
    }

    struct Call {
        std::string label;
        e2d::Node* node;
        Value value;
    };
    std::unique_ptr<e2d::test::HeadlessApp> app;
    // Neither pointer owns anything here: the running app keeps the scene alive, and the scene
    // keeps the node.
    e2d::Scene* scene = nullptr;
    e2d::Node* node = nullptr;
    std::vector<Call> calls;
};

TEST_F(NDKHelperDispatch, TheFirstSelectorOfANameWins) {
    NDKHelper::addSelector("g1", "onAnswer", recorder("first"), nullptr);
    // Another group is used on purpose, so both entries are in the list and their order alone
    // decides which one answers.
    NDKHelper::addSelector("g2", "onAnswer", recorder("second"), nullptr);
    dispatch(R"({"calling_method_name":"onAnswer","calling_method_params":{"k":3}})");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].label, "first");
    EXPECT_EQ(calls[0].node, nullptr) << "no target: executed at once with a null node";
    EXPECT_EQ(calls[0].value, Value(ValueMap{{"k", Value(3)}}));
}

TEST_F(NDKHelperDispatch, GroupRemovalKeepsTheOrderOfTheRest) {
    NDKHelper::addSelector("g1", "a", recorder("a"), nullptr);
    NDKHelper::addSelector("g2", "b", recorder("b"), nullptr);
    NDKHelper::addSelector("g1", "c", recorder("c"), nullptr);
    NDKHelper::addSelector("g3", "d", recorder("d"), nullptr);
    NDKHelper::addSelector("g2", "e", recorder("e"), nullptr);
    // The g1 entries stand first and third, so removal has to close gaps in the middle of the list
    // too. The order matters beyond this test, since the first selector of a name is the one that
    // answers.
    NDKHelper::removeSelectorsInGroup("g1");
    EXPECT_EQ(groupsInOrder(), (std::vector<std::string>{"g2:b", "g3:d", "g2:e"}));
    NDKHelper::removeSelectorsInGroup("g2");
    EXPECT_EQ(groupsInOrder(), (std::vector<std::string>{"g3:d"}));
}

TEST_F(NDKHelperDispatch, ATargetedSelectorRunsThroughTheNodesActions) {
    NDKHelper::addSelector("g1", "onAnswer", recorder("targeted"), node);
    dispatch(R"({"calling_method_name":"onAnswer"})");
    EXPECT_TRUE(calls.empty()) << "runs when the node's actions next update, not inside the dispatch";
    app->advance(2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].node, node);
    EXPECT_TRUE(calls[0].value.isNull()) << "missing parameters give the empty value";
}

TEST_F(NDKHelperDispatch, AnAnswerAfterItsScreenIsGoneFindsALiveNodeAndIsDropped) {
    // This test needs a node of its own, because it takes the node out of the scene while the
    // selector still targets it.
    e2d::Node* screen = e2d::Node::create();
    scene->addChild(screen);
    NDKHelper::addSelector("g1", "onAnswer", recorder("gone"), screen);
    app->advance(1); // the creation's autorelease is over
    // Leaving the scene gives back the scene's reference. If the selector list held none, the node
    // would be destroyed here and the dispatch below would work on a dead pointer.
    screen->removeFromParentAndCleanup(true);
    EXPECT_EQ(screen->getReferenceCount(), 1u) << "the selector list still holds the node";
    LogCapture log;
    dispatch(R"({"calling_method_name":"onAnswer"})");
    // Frames are advanced before the check because a targeted selector would run only then;
    // checking straight after the dispatch would prove nothing.
    app->advance(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.contains("has left the scene"));
    NDKHelper::removeSelectorsInGroup("g1"); // gives the last reference back
}

TEST_F(NDKHelperDispatch, GarbledMessagesAreDroppedWithALogLine) {
    NDKHelper::addSelector("g1", "onAnswer", recorder("never"), nullptr);
    // The first two rows fail in the parser, and the others are valid JSON of the wrong shape or
    // with an unknown name. The last one shows that a name must match in full: "onAnswe" does not
    // reach "onAnswer".
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"not json at all", "error: on line 1"},
        {R"({"calling_method_name":"onAnswer")", "error: on line 1"},
        {"[1,2,3]", "not a JSON object"},
        {R"({"calling_method_params":{}})", "without \"calling_method_name\""},
        {R"({"calling_method_name":42})", "is not a text"},
        {R"({"calling_method_name":{"x":1}})", "is not a text"},
        {R"({"calling_method_name":"noSuchSelector"})", "no selector named \"noSuchSelector\""},
        {R"({"calling_method_name":"onAnswe"})", "no selector named"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        NDKHelper::receiveMessage(c.text, std::strlen(c.text));
        // Messages that parse are looked at only when the queue runs, so the log is checked after
        // draining.
        e2d::MainThreadQueue::getInstance().drain();
        EXPECT_TRUE(log.contains(c.logged)) << c.text;
    }
    NDKHelper::receiveMessage(nullptr, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(NDKHelperDispatch, AParseErrorLogsTheReasonButNotTheTextAroundIt) {
    NDKHelper::addSelector("g1", "onAnswer", recorder("never"), nullptr);
    // The text breaks off inside the token, so the parser's complaint falls right beside it.
    // Jansson's error text can quote the input near the error, which is how the token could get
    // into the log.
    const std::string cut =
        R"({"calling_method_name":"onAnswer","calling_method_params":{"access_token":"tok3n-s3cret)";
    LogCapture log;
    NDKHelper::receiveMessage(cut.data(), cut.size());
    // No drain comes before this check: the parse error is logged during receiveMessage itself.
    ASSERT_TRUE(log.contains("error: on line 1"));
    log.expectNoLineHolding("s3cret");
}

TEST_F(NDKHelperDispatch, AMessageFromTheEntryIsDispatchedOnTheMainThread) {
    NDKHelper::addSelector("g1", "onAnswer", recorder("main"), nullptr);
    const std::string text = R"({"calling_method_name":"onAnswer","calling_method_params":[1]})";
    std::thread other([&] { NDKHelper::receiveMessage(text.data(), text.size()); });
    // Joining first means that the message has been handed over and that no other thread is
    // running when calls is read.
    other.join();
    EXPECT_TRUE(calls.empty()) << "nothing runs on the calling thread";
    e2d::MainThreadQueue::getInstance().drain();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value, Value(ValueVector{Value(1)}));
}

} // namespace
