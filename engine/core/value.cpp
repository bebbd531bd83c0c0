/*
 * Converts loosely typed values to text, integers, numbers and booleans. Each conversion tries the
 * alternatives it accepts in turn and throws ValueError when none fits, so a caller never gets a
 * silent default. Text must match as a whole.
 */
#include "engine/core/value.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

namespace tw {

std::string toString(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            // Stream formatting keeps six significant digits and drops trailing zeros: 2.0 becomes
            // "2" and 1234567.0 becomes "1.23457e+06".
            std::ostringstream s;
            s << d;
            return s.str();
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, v);
}

std::int64_t toInt(const Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* d = std::get_if<double>(&v)) {
        // 3.0 passes as 3, while 3.5 throws; NaN throws too, because it is unequal to itself.
        if (std::trunc(*d) != *d) throw ValueError("expected an int, got " + toString(v));
        return static_cast<std::int64_t>(*d);
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        std::int64_t out = 0;
        auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
        // Parsing must end at the last character: "3x" stops early and throws. Leading spaces, a
        // leading plus sign and numbers beyond 64 bits are refused as well.
        if (ec != std::errc{} || p != s->data() + s->size() || s->empty())
            throw ValueError("expected an int, got \"" + *s + "\"");
        return out;
    }
    throw ValueError("expected an int, got nothing");
}

double toDouble(const Value& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto* s = std::get_if<std::string>(&v)) {
        double out = 0;
        auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
        if (ec != std::errc{} || p != s->data() + s->size() || s->empty())
            throw ValueError("expected a number, got \"" + *s + "\"");
        return out;
    }
    // Unlike toInt, this refuses a bool, and the message then shows its text.
    throw ValueError("expected a number, got " + (std::holds_alternative<bool>(v) ? toString(v) : "nothing"));
}

bool toBool(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<std::int64_t>(&v)) {
        // Other integers, such as 2, fall through to the throw. So does a double, even 1.0.
        if (*i == 0 || *i == 1) return *i == 1;
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        if (*s == "true" || *s == "True" || *s == "1") return true;
        if (*s == "false" || *s == "False" || *s == "0") return false;
    }
    throw ValueError("expected true or false, got " + toString(v));
}

}  // namespace tw
