/*
 * Reads typed values out of one settings table and throws when a value has the wrong kind or lies
 * out of range. Looking a key up also notes it as asked for, and `unread` lists the entries whose
 * keys were not noted, so it is meaningful only once the reading is done. The notes sit in a
 * mutable set, so the const getters do change the object.
 */
#include "engine/platform/sandbox_settings.hpp"

#include <sstream>

#include "engine/platform/game_config.hpp"

namespace tw {

namespace {

// Words a value for the message built by `fail`, for example "the integer 5". std::visit needs an
// overload for each alternative of Scalar, so a new alternative needs one here too.
std::string describe(const SandboxSettings::Scalar& v) {
    struct Describe {
        std::string operator()(bool) const { return "a boolean"; }
        std::string operator()(std::int64_t i) const { return "the integer " + std::to_string(i); }
        std::string operator()(double d) const {
            std::ostringstream s;
            s << "the number " << d;
            return s.str();
        }
        std::string operator()(const std::string& s) const { return "the text \"" + s + "\""; }
    };
    return std::visit(Describe{}, v);
}

}  // namespace

const SandboxSettings::Entry* SandboxSettings::find(std::string_view key) const {
    // Noted before the lookup, so a key the table lacks is noted too; that adds nothing to
    // `unread`, which walks the entries.
    read_.emplace(key);
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void SandboxSettings::fail(std::string_view key, const Entry& e, const std::string& expected) const {
    std::ostringstream msg;
    msg << source_;
    // The position is left out when the line is unknown (0).
    if (e.line > 0) msg << ":" << e.line << ":" << e.column;
    msg << ": key \"sandbox." << kit_ << "." << key << "\": expected " << expected << ", found " << describe(e.value);
    throw ConfigError(msg.str());
}

bool SandboxSettings::flag(std::string_view key, bool fallback) const {
    const Entry* e = find(key);
    if (e == nullptr) return fallback;
    if (const bool* b = std::get_if<bool>(&e->value)) return *b;
    fail(key, *e, "true or false");
}

double SandboxSettings::number(std::string_view key, double fallback, double lo, double hi) const {
    const Entry* e = find(key);
    if (e == nullptr) return fallback;
    double v = 0;
    // Integers are widened, so 3 and 3.0 read alike.
    if (const auto* i = std::get_if<std::int64_t>(&e->value)) v = static_cast<double>(*i);
    else if (const auto* d = std::get_if<double>(&e->value)) v = *d;
    else fail(key, *e, "a number");
    // The negated form also refuses NaN, for which both comparisons are false. The limits
    // themselves are allowed.
    if (!(v >= lo && v <= hi)) {
        std::ostringstream range;
        range << "a number from " << lo << " to " << hi;
        fail(key, *e, range.str());
    }
    return v;
}

std::string SandboxSettings::text(std::string_view key, std::string fallback) const {
    const Entry* e = find(key);
    if (e == nullptr) return fallback;
    if (const auto* s = std::get_if<std::string>(&e->value)) return *s;
    fail(key, *e, "a text");
}

std::string SandboxSettings::choice(std::string_view key, std::string fallback, const std::vector<std::string_view>& choices) const {
    // The fallback is returned without being compared with `choices`. `has` does not note the key,
    // so that is done here.
    if (!has(key)) {
        read_.emplace(key);
        return fallback;
    }
    std::string value = text(key, std::move(fallback));
    for (std::string_view c : choices)
        if (c == value) return value;
    std::string expected = "one of";
    for (std::size_t i = 0; i < choices.size(); ++i) expected += (i == 0 ? " \"" : ", \"") + std::string(choices[i]) + "\"";
    fail(key, *find(key), expected);
}

std::vector<std::string> SandboxSettings::unread() const {
    std::vector<std::string> out;
    for (const auto& [key, entry] : entries_)
        if (read_.find(key) == read_.end()) out.push_back(source_ + ": unknown key \"sandbox." + kit_ + "." + key + "\"");
    return out;
}

}  // namespace tw
