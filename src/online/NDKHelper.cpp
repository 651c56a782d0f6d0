// NDKHelper: the selector list, the value <-> JSON conversions and the
// dispatch of the other side's messages.
#include "online/NDKHelper.h"

#include <algorithm>
#include <climits>

#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Node.h"

namespace kt_game_skyrift {

namespace {

constexpr const char* TAG = "bridge";
// Names from the other side are outside input: logged short.
constexpr int LOGGED_NAME_LIMIT = 64;

// Like the bridge's other singletons it lives for the whole run and is never
// destroyed: the nodes its entries hold stay alive (and reachable) to the end
// instead of being released while the process winds down.
std::vector<NDKCallbackNode>& selectorList() {
    static auto* list = new std::vector<NDKCallbackNode>();
    return *list;
}

// ---- value -> JSON ------------------------------------------------------------------------

json_t* objectFromMap(const e2d::ValueMap& map) {
    json_t* object = json_object();
    for (const auto& [key, member] : map) {
        if (json_t* json = NDKHelper::getJsonFromValue(member)) {
            json_object_setn_new(object, key.data(), key.size(), json);
        }
    }
    return object;
}

json_t* arrayFromVector(const e2d::ValueVector& vector) {
    json_t* array = json_array();
    for (const e2d::Value& element : vector) {
        if (json_t* json = NDKHelper::getJsonFromValue(element)) {
            json_array_append_new(array, json);
        }
    }
    return array;
}

// Jansson refuses text that is not UTF-8; such a member is left out like any
// other value without a JSON form.
json_t* stringFromText(const std::string& text) {
    json_t* json = json_stringn(text.data(), text.size());
    if (!json) e2d::logTagged(TAG, "a text that is not UTF-8 has no JSON form; left out");
    return json;
}

// ---- JSON -> value ------------------------------------------------------------------------

e2d::Value mapFromObject(const json_t* object) {
    e2d::ValueMap map;
    const char* key = nullptr;
    size_t keyLength = 0;
    json_t* member = nullptr;
    json_object_keylen_foreach(const_cast<json_t*>(object), key, keyLength, member) {
        map[std::string(key, keyLength)] = NDKHelper::getValueFromJson(member);
    }
    return e2d::Value(std::move(map));
}

e2d::Value vectorFromArray(const json_t* array) {
    e2d::ValueVector vector;
    size_t index = 0;
    json_t* element = nullptr;
    json_array_foreach(const_cast<json_t*>(array), index, element) {
        vector.push_back(NDKHelper::getValueFromJson(element));
    }
    return e2d::Value(std::move(vector));
}

// An integer no int holds is clamped: wrapping could turn an error code into 0.
int clampedInt(json_int_t value) {
    return static_cast<int>(std::clamp<json_int_t>(value, INT_MIN, INT_MAX));
}

// ---- dispatch -----------------------------------------------------------------------------

std::string loggableName(const std::string& name) {
    std::string shown = name.substr(0, LOGGED_NAME_LIMIT);
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c < 0x20 || c == 0x7f; }, '?');
    return shown;
}

void runSelector(const NDKCallbackNode& entry, const json_t* methodParams) {
    if (entry.target && !entry.target->isRunning()) {
        // Its screen is gone; an action on a node off the scene would wait forever.
        e2d::logTagged(TAG, "the node of selector \"%s\" has left the scene; the answer was dropped",
                       entry.name.c_str());
        return;
    }
    CallFuncNV* call = CallFuncNV::create(entry.selector);
    call->setValue(NDKHelper::getValueFromJson(methodParams));
    if (entry.target) {
        entry.target->runAction(e2d::Sequence::create(call));
    } else {
        call->execute();
    }
}

// Jansson's error text quotes the input near the fault ("... near '<token>'");
// the input may hold a token or code, so only the reason is logged.
std::string reasonWithoutInput(const char* text) {
    std::string reason = text;
    size_t near = reason.find(" near ");
    return near == std::string::npos ? reason : reason.substr(0, near);
}

} // namespace

void NDKHelper::addSelector(const std::string& group, const std::string& name, const BridgeSelector& selector,
                            e2d::Node* target) {
    if (target) target->retain();
    selectorList().push_back({group, name, selector, target});
}

void NDKHelper::removeSelectorsInGroup(const std::string& group) {
    auto& list = selectorList();
    std::vector<e2d::Node*> released;
    auto removed = std::stable_partition(list.begin(), list.end(),
                                         [&](const NDKCallbackNode& entry) { return entry.group != group; });
    for (auto it = removed; it != list.end(); ++it) {
        if (it->target) released.push_back(it->target);
    }
    list.erase(removed, list.end());
    // Released after the list is consistent: a node's destructor may register again.
    for (e2d::Node* node : released)
        node->release();
}

void NDKHelper::printSelectorList() {}

const std::vector<NDKCallbackNode>& NDKHelper::getSelectorList() {
    return selectorList();
}

json_t* NDKHelper::getJsonFromValue(const e2d::Value& value) {
    using Type = e2d::Value::Type;
    switch (value.getType()) {
    case Type::MAP:
        return objectFromMap(value.asValueMap());
    case Type::VECTOR:
        return arrayFromVector(value.asValueVector());
    case Type::BOOLEAN:
        return json_boolean(value.asBool());
    case Type::INTEGER:
        return json_integer(value.asInt());
    case Type::DOUBLE:
        return json_real(value.asDouble()); // null for NaN and infinities: left out
    case Type::STRING:
        return stringFromText(value.asString());
    default:
        return nullptr;
    }
}

e2d::Value NDKHelper::getValueFromJson(const json_t* json) {
    if (!json) return {};
    switch (json_typeof(json)) {
    case JSON_OBJECT:
        return mapFromObject(json);
    case JSON_ARRAY:
        return vectorFromArray(json);
    case JSON_TRUE:
        return e2d::Value(true);
    case JSON_FALSE:
        return e2d::Value(false);
    case JSON_INTEGER:
        return e2d::Value(clampedInt(json_integer_value(json)));
    case JSON_REAL:
        return e2d::Value(json_real_value(json));
    case JSON_STRING:
        return e2d::Value(std::string(json_string_value(json), json_string_length(json)));
    default:
        return {};
    }
}

void NDKHelper::handleMessage(const json_t* methodName, const json_t* methodParams) {
    if (!methodName) {
        e2d::logTagged(TAG, "a message without \"%s\" was dropped", METHOD_NAME_KEY);
        return;
    }
    if (!json_is_string(methodName)) {
        e2d::logTagged(TAG, "a message whose \"%s\" is not a text was dropped", METHOD_NAME_KEY);
        return;
    }
    const std::string name(json_string_value(methodName), json_string_length(methodName));
    for (const NDKCallbackNode& entry : selectorList()) {
        if (entry.name == name) {
            // A copy: the selector may change the list while it runs.
            runSelector(NDKCallbackNode(entry), methodParams);
            return;
        }
    }
    e2d::logTagged(TAG, "no selector named \"%s\"; the message was dropped", loggableName(name).c_str());
}

std::string NDKHelper::buildMessage(const std::string& methodName, const e2d::Value& params) {
    json_t* message = json_object();
    json_object_set_new(message, METHOD_NAME_KEY, stringFromText(methodName));
    if (!params.isNull()) {
        if (json_t* json = getJsonFromValue(params)) json_object_set_new(message, METHOD_PARAMS_KEY, json);
    }
    char* dumped = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII);
    std::string text = dumped ? dumped : "";
    free(dumped);
    json_decref(message);
    return text;
}

void NDKHelper::receiveMessage(const char* text, size_t length) {
    if (!text) return;
    json_error_t error;
    json_t* message = json_loadb(text, length, 0, &error);
    if (!message) {
        e2d::logTagged(TAG, "error: on line %d: %s", error.line, reasonWithoutInput(error.text).c_str());
        return;
    }
    if (!json_is_object(message)) {
        e2d::logTagged(TAG, "a message that is not a JSON object was dropped");
        json_decref(message);
        return;
    }
    e2d::MainThreadQueue::getInstance().post([message] {
        handleMessage(json_object_get(message, METHOD_NAME_KEY), json_object_get(message, METHOD_PARAMS_KEY));
        json_decref(message);
    });
}

} // namespace kt_game_skyrift
