/*
 * Converts a dynamically typed value to whatever type the caller asks for, falling back to zero,
 * false or an empty result. The type comes from the index of the active variant member, so the
 * Type enum and the variant's list must keep the same order. Reading a container of the wrong type
 * through a const value gives a shared empty one, while the non-const accessors replace the
 * content.
 */
#include "base/Value.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

const Value Value::Null;

namespace {
// These live as long as the program, so the const accessors can return references to them.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntMap;

// Accepts a leading number and ignores the rest: "12px" gives 12, "abc" gives 0.
double parseNumber(const std::string& s) {
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    return end == s.c_str() ? 0.0 : d;
}
}  // namespace

bool Value::asBool() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(_v);
        case Type::INTEGER: return std::get<int>(_v) != 0;
        case Type::FLOAT: return std::get<float>(_v) != 0;
        case Type::DOUBLE: return std::get<double>(_v) != 0;
        case Type::STRING: {
            const auto& s = std::get<std::string>(_v);
            // Only these exact texts are false; "0.0" and "False" count as true.
            return !(s.empty() || s == "0" || s == "false");
        }
        default: return false;
    }
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(_v) ? 1 : 0;
        case Type::INTEGER: return std::get<int>(_v);
        case Type::FLOAT: return std::get<float>(_v);
        case Type::DOUBLE: return std::get<double>(_v);
        case Type::STRING: return parseNumber(std::get<std::string>(_v));
        default: return 0;
    }
}

int Value::asInt() const {
    if (getType() == Type::INTEGER) return std::get<int>(_v);
    // Text is read as an integer and not through asDouble, so "1e3" gives 1 here but 1000 there.
    if (getType() == Type::STRING) {
        // Text from a settings file may hold any number: out-of-range values clamp instead of wrapping.
        long long n = std::strtoll(std::get<std::string>(_v).c_str(), nullptr, 10);
        return n > 2147483647LL ? 2147483647 : n < -2147483648LL ? -2147483647 - 1 : static_cast<int>(n);
    }
    double d = asDouble();
    // NaN fails both range tests below, and casting it to int would be undefined.
    if (d != d) return 0;
    if (d > 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit in an int literal.
    if (d < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(d);
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

std::string Value::asString() const {
    char buf[64];
    switch (getType()) {
        case Type::STRING: return std::get<std::string>(_v);
        case Type::BOOLEAN: return std::get<bool>(_v) ? "true" : "false";
        case Type::INTEGER: return std::to_string(std::get<int>(_v));
        case Type::FLOAT: std::snprintf(buf, sizeof buf, "%g", std::get<float>(_v)); return buf;
        // 17 significant digits let a double be read back unchanged, at the price of 0.1 printing
        // as 0.10000000000000001. Floats above get six digits.
        case Type::DOUBLE: std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(_v)); return buf;
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const {
    return getType() == Type::VECTOR ? std::get<ValueVector>(_v) : kEmptyVector;
}
const ValueMap& Value::asValueMap() const { return getType() == Type::MAP ? std::get<ValueMap>(_v) : kEmptyMap; }
const ValueMapIntKey& Value::asIntKeyMap() const {
    return getType() == Type::INT_KEY_MAP ? std::get<ValueMapIntKey>(_v) : kEmptyIntMap;
}
ValueVector& Value::asValueVector() {
    // Any other content is discarded, even if the caller only wants to read; use a const reference
    // for reading.
    if (getType() != Type::VECTOR) _v = ValueVector();
    return std::get<ValueVector>(_v);
}
ValueMap& Value::asValueMap() {
    if (getType() != Type::MAP) _v = ValueMap();
    return std::get<ValueMap>(_v);
}

}  // namespace engine
