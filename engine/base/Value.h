// A dynamically typed value (none, bool, int, float, double, string, vector, map),
// as property lists, layouts and custom event payloads carry them.
#pragma once
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP, INT_KEY_MAP };

    Value() = default;
    Value(bool v) : _v(v) {}
    Value(int v) : _v(v) {}
    Value(unsigned v) : _v(static_cast<int>(v)) {}
    Value(float v) : _v(v) {}
    Value(double v) : _v(v) {}
    Value(const char* v) : _v(std::string(v ? v : "")) {}
    Value(std::string v) : _v(std::move(v)) {}
    Value(ValueVector v) : _v(std::move(v)) {}
    Value(ValueMap v) : _v(std::move(v)) {}
    Value(ValueMapIntKey v) : _v(std::move(v)) {}

    Type getType() const { return static_cast<Type>(_v.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    // Conversions never fail: a value of another type converts as best it can
    // (numbers from strings, 0 / "" / empty otherwise).
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& o) const { return _v == o._v; }
    bool operator!=(const Value& o) const { return !(*this == o); }

    static const Value Null;

private:
    std::variant<std::monostate, bool, int, float, double, std::string, ValueVector, ValueMap, ValueMapIntKey> _v;
};

}  // namespace engine
