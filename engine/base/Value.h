// A variant value: none, byte, int, float, double, bool, text, vector, map of
// text keys and map of int keys. Plists, server replies and the store all land
// in it; typed reads convert between the scalar kinds so callers can ask for
// the type they need and get a sensible default when the value holds another.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace e2d {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

class Value {
public:
    enum class Type { NONE, BYTE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    static const Value Null;

    Value() = default;
    explicit Value(unsigned char v);
    Value(int v);
    Value(float v);
    Value(double v);
    Value(bool v);
    Value(const char* v);
    Value(const std::string& v);
    Value(std::string&& v);
    Value(const ValueVector& v);
    Value(ValueVector&& v);
    Value(const ValueMap& v);
    Value(ValueMap&& v);
    Value(const ValueMapIntKey& v);
    Value(ValueMapIntKey&& v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    // Numbers convert between each other; text is parsed ("12", "1.5",
    // "true"/"false"); anything else gives the zero of the type.
    unsigned char asByte() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // Numbers are true when non-zero; text is true unless "", "0" or "false".
    bool asBool() const;
    // Numbers are formatted; containers and none give "".
    std::string asString() const;

    // The container itself, or a shared empty one when the value holds another type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void reset();
    void copyFrom(const Value& other);
    void moveFrom(Value&& other) noexcept;

    Type type_ = Type::NONE;
    union Scalar {
        unsigned char byteVal;
        int intVal;
        float floatVal;
        double doubleVal;
        bool boolVal;
    } scalar_{};
    // Text and containers live on the heap so a Value stays small and can sit
    // inside the containers it defines.
    std::unique_ptr<std::string> string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
    std::unique_ptr<ValueMapIntKey> intKeyMap_;
};

} // namespace e2d
