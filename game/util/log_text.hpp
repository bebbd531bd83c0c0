#pragma once
// The text form of a value written to a log: strings as they are, booleans as True and False,
// anything else through its stream output.
#include <sstream>
#include <string>
#include <string_view>

inline std::string logText(const std::string& s) { return s; }
inline std::string logText(std::string_view s) { return std::string(s); }
inline std::string logText(const char* s) { return s != nullptr ? std::string(s) : std::string(); }
inline std::string logText(bool b) { return b ? "True" : "False"; }

template <class T>
    requires requires(std::ostream& os, const T& v) { os << v; }
std::string logText(const T& value) {
    std::ostringstream os;
    os << value;
    return os.str();
}
