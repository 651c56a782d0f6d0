// NDKHelper: the native half of the message bridge to the application's Java
// side (or, on the desktop, to our own stand-in for it).
//
// Native code sends a named message with a JSON parameter object
// (sendMessageWithParams); the other side answers with a JSON text naming a
// registered selector, which runs with the answer's parameters converted to
// an engine value. A selector registered with a target node runs through that
// node's actions, so on the main thread whatever thread the answer came on.
//
// Depends on: Jansson, the engine's value, node and action types, and the
// main-thread queue. Which half carries the messages across is a build
// choice: src/platform/android (JNI) or src/platform/desktop.
#pragma once

#include <jansson.h>

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "online/CallFuncNV.h"

namespace e2d {
class Node;
}

namespace kt_game_skyrift {

struct NDKCallbackNode {
    std::string group;
    std::string name;
    BridgeSelector selector;
    // Retained while the entry is registered, so an answer that arrives after
    // its screen is gone finds a live node, sees it off the scene and is
    // dropped, instead of touching a freed one.
    e2d::Node* target = nullptr;
};

class NDKHelper {
public:
    static constexpr const char* METHOD_NAME_KEY = "calling_method_name";
    static constexpr const char* METHOD_PARAMS_KEY = "calling_method_params";

    // Appends; several entries may share a name, the first one is the one called.
    static void addSelector(const std::string& group, const std::string& name, const BridgeSelector& selector,
                            e2d::Node* target);
    // Keeps the order of the rest.
    static void removeSelectorsInGroup(const std::string& group);
    // The debugging hook of the selector list; it writes nothing (the list is
    // read through getSelectorList where it matters).
    static void printSelectorList();
    static const std::vector<NDKCallbackNode>& getSelectorList();

    // A new JSON reference, or nullptr for the kinds with no JSON form (float,
    // byte, int-keyed map, none); such members and elements are left out.
    [[nodiscard]] static json_t* getJsonFromValue(const e2d::Value& value);
    // Null or missing JSON gives the empty value.
    static e2d::Value getValueFromJson(const json_t* json);

    // Runs the first selector named `methodName` with `methodParams`. A missing
    // or non-text name, or one no selector has, is dropped with a log line.
    static void handleMessage(const json_t* methodName, const json_t* methodParams);

    // The text of a message to the other side: compact, non-ASCII escaped;
    // "calling_method_params" only when `params` is not the empty value.
    static std::string buildMessage(const std::string& methodName, const e2d::Value& params);

    // The entry for the other side's messages, from any thread: parses the
    // text here and dispatches it on the main thread (the selector list and
    // the nodes' actions belong to it). Null, unparsable and non-object texts
    // are dropped with a log line.
    static void receiveMessage(const char* text, size_t length);
};

} // namespace kt_game_skyrift

// Sends one message to the other side of the bridge; an empty name sends nothing.
// Defined by the platform half the build links.
extern "C" void sendMessageWithParams(const std::string& methodName, e2d::Value methodParams);
