/*
 * Turns a kit's TOML table into SandboxSettings by laying the keys it finds over that kit's
 * defaults. load() reads the file and hands its text to parse(), which walks down from "sandbox"
 * to the kit's table and then to one table per format. TableReader does the type and range checks.
 * Syntax errors and refused values both surface as SandboxSettingsError, and no partly read
 * settings are returned.
 */
#include "kits/adsandbox/sandbox_settings.hpp"

#include <toml++/toml.h>

#include <fstream>
#include <sstream>

namespace tw::adsandbox {
namespace {

// The error text in seconds() spells this limit out as 3600, so the two must change together.
constexpr double kMaxSeconds = 3600;

// Reads checked values from one table. A missing key leaves the output variable untouched, which
// is how defaults survive. The source name is held by reference and must outlive the reader, while
// the prefix is copied and may be a temporary.
class TableReader {
public:
    TableReader(const toml::table* table, std::string prefix, const std::string& source)
        : table_(table), prefix_(std::move(prefix)), source_(source) {}

    // Whole numbers are accepted too, so latency = 2 reads as 2.0. The is_number() test keeps out
    // other types that the library might convert.
    void seconds(const char* key, double& out) {
        if (const toml::node* n = find(key)) {
            const auto v = n->value<double>();
            if (!v || !n->is_number() || *v < 0 || *v > kMaxSeconds) fail(key, "seconds from 0 to 3600");
            out = *v;
        }
    }
    void share(const char* key, double& out) {
        if (const toml::node* n = find(key)) {
            const auto v = n->value<double>();
            if (!v || !n->is_number() || *v < 0 || *v > 1) fail(key, "a number from 0 to 1");
            out = *v;
        }
    }
    void amount(const char* key, double& out) {
        if (const toml::node* n = find(key)) {
            const auto v = n->value<double>();
            if (!v || !n->is_number() || *v < 0 || *v > 1000) fail(key, "dollars from 0 to 1000");
            out = *v;
        }
    }
    // Stricter than the floating-point readers: 3.0 is refused where an integer is expected. The
    // range is checked in 64 bits before the cast, so lo and hi must themselves fit Int for the
    // value to survive narrowing.
    template <class Int>
    void integer(const char* key, Int& out, long long lo, long long hi) {
        if (const toml::node* n = find(key)) {
            const auto* v = n->as_integer();
            if (v == nullptr || v->get() < lo || v->get() > hi)
                fail(key, "an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
            out = static_cast<Int>(v->get());
        }
    }
    void flag(const char* key, bool& out) {
        if (const toml::node* n = find(key)) {
            if (!n->is_boolean()) fail(key, "true or false");
            out = n->as_boolean()->get();
        }
    }
    void text(const char* key, std::string& out) {
        if (const toml::node* n = find(key)) {
            if (!n->is_string()) fail(key, "a string");
            out = n->as_string()->get();
        }
    }
    // Returns null for an absent table, which callers take as "keep the defaults"; a key that
    // exists but is not a table throws.
    const toml::table* sub(std::string_view key) const {
        if (table_ == nullptr) return nullptr;
        const toml::node* n = table_->get(key);
        if (n != nullptr && !n->is_table()) fail(std::string(key), "a table");
        return n == nullptr ? nullptr : n->as_table();
    }

private:
    const toml::node* find(const char* key) const { return table_ == nullptr ? nullptr : table_->get(key); }
    // Builds the full dotted path of the key, for example: game.toml: key
    // "sandbox.max.banner.fill_rate": expected a number from 0 to 1. Being noreturn, it lets the
    // readers use the value right after their check.
    [[noreturn]] void fail(const std::string& key, const std::string& expected) const {
        throw SandboxSettingsError(source_ + ": key \"" + prefix_ + "." + key + "\": expected " + expected);
    }

    const toml::table* table_;
    std::string prefix_;
    const std::string& source_;
};

}  // namespace

// The Rewarded slot is the one whose name depends on the kit. A MAX table that uses
// "rewarded_interstitial" is not matched, and its contents are ignored without an error.
std::string_view formatKey(AdFormat format, bool admob) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return admob ? "rewarded_interstitial" : "rewarded";
        case AdFormat::AppOpen: return "app_open";
    }
    return "banner";
}

SandboxSettings SandboxSettings::defaults(bool admob) {
    SandboxSettings s;
    for (FormatBehaviour& f : s.formats) {
        // Replaces the member initialisers for every format, so the error pair always matches the
        // kit before any key is read.
        f.errorCode = admob ? 3 : 204;
        f.errorText = admob ? "No fill." : "No Fill";
    }
    return s;
}

SandboxSettings SandboxSettings::parse(std::string_view text, const std::string& source, bool admob) {
    toml::table root;
    try {
        root = toml::parse(text, source);
    } catch (const toml::parse_error& e) {
        // Rewraps the library's exception as source:line:column: description, so callers need to
        // catch just one type.
        std::ostringstream msg;
        msg << source << ":" << e.source().begin.line << ":" << e.source().begin.column << ": " << e.description();
        throw SandboxSettingsError(msg.str());
    }
    SandboxSettings s = defaults(admob);
    const std::string kit = admob ? "admob" : "max";
    const toml::node* sandbox = root.get("sandbox");
    // A configuration without sandbox settings is valid and gives the defaults, as does a missing
    // kit table below.
    if (sandbox == nullptr) return s;
    if (!sandbox->is_table()) throw SandboxSettingsError(source + ": key \"sandbox\": expected a table");
    TableReader top(sandbox->as_table(), "sandbox", source);
    const toml::table* table = top.sub(kit);
    if (table == nullptr) return s;

    const std::string prefix = "sandbox." + kit;
    TableReader r(table, prefix, source);
    // The upper bound is the largest signed 64-bit value, because TOML integers are read as signed
    // although the seed is unsigned.
    r.integer("seed", s.seed, 0, std::numeric_limits<long long>::max());
    r.seconds("init_delay", s.initDelaySeconds);
    r.flag("init_fails", s.initFails);
    r.seconds("close_button_delay", s.closeButtonDelaySeconds);
    r.seconds("headless_close_after", s.headlessCloseAfterSeconds);
    r.seconds("banner_refresh", s.bannerRefreshSeconds);
    r.integer("banner_height", s.bannerHeightPixels, 1, 1000);
    // The index serves both as the enum value and as the slot in formats, so AdFormat must stay
    // numbered from 0 without gaps and kFormatCount must match it.
    for (std::size_t i = 0; i < kFormatCount; ++i) {
        const std::string_view key = formatKey(static_cast<AdFormat>(i), admob);
        const toml::table* ft = r.sub(key);
        if (ft == nullptr) continue;
        FormatBehaviour& f = s.formats[i];
        TableReader fr(ft, prefix + "." + std::string(key), source);
        fr.share("fill_rate", f.fillRate);
        fr.seconds("latency", f.latencySeconds);
        fr.integer("fail_next", f.failNext, 0, 1000000);
        fr.integer("error_code", f.errorCode, -1000000, 1000000);
        fr.text("error_text", f.errorText);
        fr.amount("revenue", f.revenue);
        fr.text("precision", f.precision);
    }
    return s;
}

// An empty file is not an error: its text is empty and parse() returns the defaults. The path
// given here becomes the source name in messages.
SandboxSettings SandboxSettings::load(const std::filesystem::path& file, bool admob) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SandboxSettingsError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), admob);
}

}  // namespace tw::adsandbox
