#pragma once
// Loosely typed values passed to operations by name: arguments of bound buttons, script calls,
// messages and delayed calls. Conversion to an operation's parameter type is strict about
// meaning (no "abc" as an int) and tolerant about form ("3" is an int, 1 is true).
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/errors.hpp"

namespace tw {

using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

/// Text form of a value, for messages and the state dump.
std::string toString(const Value& v);

std::int64_t toInt(const Value& v);
double toDouble(const Value& v);
bool toBool(const Value& v);

/// Converts `v` to the parameter type T (arithmetic, enum, bool or std::string).
template <class T>
T valueAs(const Value& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return toBool(v);
    } else if constexpr (std::is_enum_v<U>) {
        return static_cast<U>(toInt(v));
    } else if constexpr (std::is_integral_v<U>) {
        return static_cast<U>(toInt(v));
    } else if constexpr (std::is_floating_point_v<U>) {
        return static_cast<U>(toDouble(v));
    } else if constexpr (std::is_same_v<U, std::string>) {
        return toString(v);
    } else if constexpr (std::is_same_v<U, Value>) {
        return v;
    } else {
        static_assert(sizeof(U) == 0, "unsupported operation parameter type");
    }
}

/// Name of a parameter type, for error messages.
template <class T>
const char* valueTypeName() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) return "bool";
    else if constexpr (std::is_enum_v<U> || std::is_integral_v<U>) return "int";
    else if constexpr (std::is_floating_point_v<U>) return "float";
    else if constexpr (std::is_same_v<U, std::string>) return "string";
    else return "value";
}

}  // namespace tw
