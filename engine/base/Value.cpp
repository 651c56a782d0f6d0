// The variant value: storage, copying and the converting typed reads.
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace e2d {

const Value Value::Null;

namespace {

// Fallbacks for the container getters, which return references and so need an object that outlives
// the call.
const ValueVector emptyVector;
const ValueMap emptyMap;
const ValueMapIntKey emptyIntKeyMap;

// Leading number of a text, as strtod reads it ("12abc" -> 12, "abc" -> 0).
double parseNumber(const std::string& text) {
    // strtod finds no number in "true" and would yield 0, so the words are matched first, exactly
    // and in lower case.
    if (text == "true") return 1;
    if (text == "false") return 0;
    const char* begin = text.c_str();
    char* end = nullptr;
    double result = std::strtod(begin, &end);
    // An unmoved end pointer means no number was read. strtod also accepts "nan", which becomes 0
    // here, while "inf" passes through as infinity.
    if (end == begin || std::isnan(result)) return 0;
    return result;
}

template <typename Int> Int clampToInt(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (v <= lo) return std::numeric_limits<Int>::min();
    if (v >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

// Shortest text that reads back to the same number.
template <typename Float> std::string formatFloat(Float v) {
    // to_chars writes no terminator, so the returned end pointer sets the length. Keeping the
    // float type matters: 0.1f gives "0.1", but widened to double it would give
    // "0.10000000149011612".
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

} // namespace

// Each constructor sets the type together with the one union member or pointer that belongs to it.
// The reads below trust that pairing and dereference without a null check.
Value::Value(unsigned char v) : type_(Type::BYTE) {
    scalar_.byteVal = v;
}
Value::Value(int v) : type_(Type::INTEGER) {
    scalar_.intVal = v;
}
Value::Value(float v) : type_(Type::FLOAT) {
    scalar_.floatVal = v;
}
Value::Value(double v) : type_(Type::DOUBLE) {
    scalar_.doubleVal = v;
}
Value::Value(bool v) : type_(Type::BOOLEAN) {
    scalar_.boolVal = v;
}
// A null pointer becomes an empty text, not a NONE value.
Value::Value(const char* v) : type_(Type::STRING), string_(std::make_unique<std::string>(v ? v : "")) {}
Value::Value(const std::string& v) : type_(Type::STRING), string_(std::make_unique<std::string>(v)) {}
Value::Value(std::string&& v) : type_(Type::STRING), string_(std::make_unique<std::string>(std::move(v))) {}
Value::Value(const ValueVector& v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(v)) {}
Value::Value(ValueVector&& v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(const ValueMap& v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(v)) {}
Value::Value(ValueMap&& v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(const ValueMapIntKey& v)
    : type_(Type::INT_KEY_MAP), intKeyMap_(std::make_unique<ValueMapIntKey>(v)) {}
Value::Value(ValueMapIntKey&& v)
    : type_(Type::INT_KEY_MAP), intKeyMap_(std::make_unique<ValueMapIntKey>(std::move(v))) {}

Value::Value(const Value& other) {
    copyFrom(other);
}
Value::Value(Value&& other) noexcept {
    moveFrom(std::move(other));
}
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copy first: `other` may live inside one of our own containers.
        Value copy(other);
        // If copying runs out of memory, it throws before this point and the old value is kept.
        reset();
        moveFrom(std::move(copy));
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // The content is lifted out before reset(), which destroys our containers and with them
        // `other` if it is an element of one.
        Value taken;
        taken.moveFrom(std::move(other));
        reset();
        moveFrom(std::move(taken));
    }
    return *this;
}

void Value::reset() {
    type_ = Type::NONE;
    scalar_ = {};
    string_.reset();
    vector_.reset();
    map_.reset();
    intKeyMap_.reset();
}

// Deep copy: container elements are copied through Value's own copy constructor, level by level.
// The target must be empty, since a pointer that the source lacks is left as it was.
void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    scalar_ = other.scalar_;
    if (other.string_) string_ = std::make_unique<std::string>(*other.string_);
    if (other.vector_) vector_ = std::make_unique<ValueVector>(*other.vector_);
    if (other.map_) map_ = std::make_unique<ValueMap>(*other.map_);
    if (other.intKeyMap_) intKeyMap_ = std::make_unique<ValueMapIntKey>(*other.intKeyMap_);
}

void Value::moveFrom(Value&& other) noexcept {
    type_ = other.type_;
    scalar_ = other.scalar_;
    string_ = std::move(other.string_);
    vector_ = std::move(other.vector_);
    map_ = std::move(other.map_);
    intKeyMap_ = std::move(other.intKeyMap_);
    // The moved-from pointers are now null, so the type has to become NONE too; a later read of
    // the source would otherwise dereference null.
    other.type_ = Type::NONE;
    other.scalar_ = {};
}

// The common path for numeric reads: the other numeric getters return their own type directly and
// convert the rest through here. A double holds every 32-bit int exactly, so nothing is lost on
// the way.
double Value::asDouble() const {
    switch (type_) {
    case Type::BYTE:
        return scalar_.byteVal;
    case Type::INTEGER:
        return scalar_.intVal;
    case Type::FLOAT:
        return scalar_.floatVal;
    case Type::DOUBLE:
        return scalar_.doubleVal;
    case Type::BOOLEAN:
        return scalar_.boolVal ? 1 : 0;
    case Type::STRING:
        return parseNumber(*string_);
    default:
        return 0;
    }
}

float Value::asFloat() const {
    if (type_ == Type::FLOAT) return scalar_.floatVal;
    return static_cast<float>(asDouble());
}

int Value::asInt() const {
    if (type_ == Type::INTEGER) return scalar_.intVal;
    // Fractions are cut towards zero and large values stick at the limits: "12abc" gives 12, 3.9
    // gives 3 and "3e9" gives the largest int.
    return clampToInt<int>(asDouble());
}

unsigned char Value::asByte() const {
    if (type_ == Type::BYTE) return scalar_.byteVal;
    return clampToInt<unsigned char>(asDouble());
}

bool Value::asBool() const {
    switch (type_) {
    case Type::BOOLEAN:
        return scalar_.boolVal;
    case Type::STRING:
        // Text is judged by its spelling, not its number: "0.0" and "abc" are true here although
        // asDouble() gives 0 for both.
        return !(string_->empty() || *string_ == "0" || *string_ == "false");
    case Type::BYTE:
    case Type::INTEGER:
    case Type::FLOAT:
    case Type::DOUBLE:
        // Tested as a double and not as an int, so 0.4 is true although asInt() gives 0.
        return asDouble() != 0;
    default:
        return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
    case Type::BYTE:
        // The byte is promoted to int and printed as a number: 65 gives "65", not "A".
        return std::to_string(scalar_.byteVal);
    case Type::INTEGER:
        return std::to_string(scalar_.intVal);
    case Type::FLOAT:
        return formatFloat(scalar_.floatVal);
    case Type::DOUBLE:
        return formatFloat(scalar_.doubleVal);
    case Type::BOOLEAN:
        return scalar_.boolVal ? "true" : "false";
    case Type::STRING:
        return *string_;
    default:
        return "";
    }
}

const ValueVector& Value::asValueVector() const {
    // The reference points into this value, so it is valid only until the value is reassigned or
    // destroyed.
    return type_ == Type::VECTOR ? *vector_ : emptyVector;
}
const ValueMap& Value::asValueMap() const {
    return type_ == Type::MAP ? *map_ : emptyMap;
}
const ValueMapIntKey& Value::asIntKeyMap() const {
    return type_ == Type::INT_KEY_MAP ? *intKeyMap_ : emptyIntKeyMap;
}

bool Value::operator==(const Value& other) const {
    // No conversion between kinds: integer 1 and double 1.0 are unequal, though asDouble() gives
    // the same for both.
    if (type_ != other.type_) return false;
    switch (type_) {
    case Type::NONE:
        return true;
    case Type::BYTE:
        return scalar_.byteVal == other.scalar_.byteVal;
    case Type::INTEGER:
        return scalar_.intVal == other.scalar_.intVal;
    case Type::FLOAT:
        return scalar_.floatVal == other.scalar_.floatVal;
    case Type::DOUBLE:
        return scalar_.doubleVal == other.scalar_.doubleVal;
    case Type::BOOLEAN:
        return scalar_.boolVal == other.scalar_.boolVal;
    case Type::STRING:
        return *string_ == *other.string_;
    case Type::VECTOR:
        // Containers compare their elements through this same operator, so nested values must
        // match in type as well. For the two maps the order of entries doesn't matter.
        return *vector_ == *other.vector_;
    case Type::MAP:
        return *map_ == *other.map_;
    case Type::INT_KEY_MAP:
        return *intKeyMap_ == *other.intKeyMap_;
    }
    return false;
}

} // namespace e2d
